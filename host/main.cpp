// cadhost: the stand-in CAD host. Opens drawings, loads application modules and runs commands
// from a script or the terminal.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <korvane_registry.h>

#include "gui/gui.h"
#include "host_services.h"
#include "input.h"
#include "options.h"
#include "session.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  cadhost::OptionsParse parsed = cadhost::parseOptions(args);
  if (!parsed.options) {
    std::cerr << "cadhost: " << parsed.error << "\n" << cadhost::usageText();
    return 1;
  }
  const cadhost::Options& options = *parsed.options;
  if (options.help) {
    std::cout << cadhost::usageText();
    return 0;
  }
  // Without --registry the platform's default file holds HKEY_CURRENT_USER.
  if (!options.registry.empty()) KorvaneSetRegistryFile(options.registry.c_str());

  std::string error;

  std::unique_ptr<cadhost::LineReader> reader;
  if (!options.script.empty()) {
    reader = cadhost::StreamLineReader::openFile(options.script, error);
    if (!reader) {
      std::cerr << "cadhost: --script: " << error << "\n";
      return 1;
    }
  } else if (!options.gui) {
    reader =
        std::make_unique<cadhost::StreamLineReader>(stdin, "standard input", false, isatty(0) != 0);
  }
  // With --gui the lines come from the main window, after those of a script.
  if (options.gui) {
    reader = cadhost::gui::start(argc, argv, std::move(reader), error);
    if (!reader) {
      std::cerr << "cadhost: --gui: " << error << "\n";
      return 1;
    }
  }

  cadhost::Session session(*reader);
  if (!session.openDrawing(options.drawing)) return session.exitStatus();
  for (const std::string& module : options.modules) {
    if (!session.execute("APPLOAD " + module)) return session.exitStatus();
  }
  int status = session.run();
  // A registry file that could not be read or written was reported as it happened; the run
  // fails as for any other file.
  return KorvaneRegistryFileFailed() ? 1 : status;
}
