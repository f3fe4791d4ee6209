// cadhost: the stand-in CAD host. Opens drawings, loads application modules and runs commands
// from a script or the terminal.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <headless.h>
#include <korvane_registry.h>

#include "gui_module.h"
#include "input.h"
#include "options.h"
#include "session.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  cadhost::Result<cadhost::Options> parsed = cadhost::parseOptions(args);
  if (!parsed) {
    std::cerr << "cadhost: " << parsed.message() << "\n" << cadhost::usageText();
    return 1;
  }
  const cadhost::Options& options = parsed.value();
  // Without --registry the platform's default file holds HKEY_CURRENT_USER.
  if (!options.registry.empty()) KorvaneSetRegistryFile(options.registry.c_str());
  if (options.help) {
    std::cout << cadhost::helpText(KorvaneRegistryFile());
    return 0;
  }

  std::unique_ptr<cadhost::LineReader> reader;
  if (!options.script.empty()) {
    auto script = cadhost::StreamLineReader::openFile(options.script);
    if (!script) {
      std::cerr << "cadhost: --script: " << script.message() << "\n";
      return 1;
    }
    reader = std::move(script).value();
  } else if (!options.gui) {
    reader = std::make_unique<cadhost::StreamLineReader>(stdin, "<stdin>", false, isatty(0) != 0);
  }
  // With --gui the lines come from the main window, after those of a script; the window module
  // installs its backend. Without it, windows live in memory.
  if (options.gui) {
    auto windows = cadhost::startGui(argc, argv, std::move(reader));
    if (!windows) {
      std::cerr << "cadhost: --gui: " << windows.message() << "\n";
      return 1;
    }
    reader = std::move(windows).value();
  } else {
    headless::Install();
  }

  cadhost::Session session(*reader);
  if (!session.openDrawing(options.drawing)) return session.exitStatus();
  for (const std::string& module : options.modules) {
    if (!session.execute("APPLOAD " + module)) return session.exitStatus();
  }
  int status = session.run(arxhost::ClosedDatabase::kLeftToExit);
  // A registry file that could not be read or written was reported as it happened; the run
  // fails as for any other file.
  return KorvaneRegistryFileFailed() ? 1 : status;
}
