// Parsing of cadhost's command-line options, and its help.
#include "options.h"

namespace cadhost {

// helpText opens with this same line, so the short usage and the full help cannot drift apart.
const char* usageText() {
  return "usage: cadhost [--gui] [--registry FILE] [--load MODULE]... [--script FILE] [DRAWING]\n";
}

const char* commandHelpText() {
  // Adjacent literals join into one static string, so the returned pointer stays valid for the
  // whole run and needs no freeing.
  return "Commands (any letter case):\n"
         "  OPEN file          open a DXF drawing\n"
         "  NEW                open a new, empty drawing\n"
         "  SAVEAS file        save the current drawing as DXF\n"
         "  CLOSE              close the current drawing\n"
         "  DOC n              make the n-th open drawing current\n"
         "  APPLOAD module     load an application module\n"
         "  UNDO               take back the last command\n"
         "  PLOT file.svg      plot model space as an SVG picture\n"
         "  HELP               this list\n"
         "  QUIT               close everything and end\n"
         "  and every command the loaded modules register (KORVANE ...).\n"
         "Dialog commands, on the topmost dialog:\n"
         "  DLG CLICK id       click a button\n"
         "  DLG SET id text    type the text into an edit\n"
         "  DLG CHECK id 0|1   set a check box\n"
         "  DLG COMBO id n     choose item n of a combo box\n"
         "  DLG SELECT id row...  select the rows of a list (replaces the selection)\n"
         "  DLG KEY ESC|ENTER|TAB  press a key\n"
         "  DLG CLOSE          click the close box\n"
         "  DLG ROWS id        print the rows of a list\n"
         "  DLG TEXT id        print the text of a control\n"
         "Answers to prompts: x,y or x,y,z for a point; ALL, W x1,y1 x2,y2, C x1,y1 x2,y2 or\n"
         "H handle... for a selection, ended by a blank line; a blank line is Enter,\n"
         "*CANCEL* is Esc. A file dialog takes the next line as the path.\n";
}

std::string helpText(const std::string& registryFile) {
  // The first operand is made a std::string so that every later + appends to a string rather than
  // adding two pointers; only the registry path varies between calls.
  return std::string(usageText()) +
         "\n"
         "Runs commands from a script or standard input, one command or answer a line.\n"
         "\n"
         "Options:\n"
         "  --gui              show the drawing and the dialogs in real windows\n"
         "  --registry FILE    the file that holds HKEY_CURRENT_USER\n"
         "  --load MODULE      load an application module at start (may be repeated)\n"
         "  --script FILE      read the lines from FILE instead of standard input\n"
         "  -h, --help         print this help\n"
         "  DRAWING            the DXF drawing to open (default: a new drawing)\n"
         "\n" +
         commandHelpText() +
         "\n"
         "Registry file: " +
         registryFile +
         "\n"
         "  (default $XDG_CONFIG_HOME/cadhost/hkcu.reg, else ~/.config/cadhost/hkcu.reg)\n";
}

Result<Options> parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The check comes before the branches, so the ++i reads below never run past the end: a lone
    // final --script gives the error "--script needs a file".
    const bool takesValue = a == "--registry" || a == "--load" || a == "--script";
    if (takesValue && i + 1 >= args.size())
      return Status::Error(a + " needs " + (a == "--load" ? "a module" : "a file"));
    if (a == "--gui") {
      o.gui = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--registry") {
      // A repeated --registry is not refused; the last one wins, unlike --script below.
      o.registry = args[++i];
    } else if (a == "--load") {
      // The value is taken as it stands, even when it begins with a dash: --load --gui loads a
      // module named --gui.
      o.modules.push_back(args[++i]);
    } else if (a == "--script") {
      if (!o.script.empty()) return Status::Error("--script given twice");
      o.script = args[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      return Status::Error("unknown option " + a);
    } else {
      // A second positional argument is refused, and the message names both.
      if (!o.drawing.empty())
        return Status::Error("only one drawing can be given: " + o.drawing + ", " + a);
      o.drawing = a;
    }
  }
  // --help does not end the scan, so an error later in the arguments is still returned instead of
  // the options.
  return o;
}

}  // namespace cadhost
