// Runs the real cadhost binary with a script and collects what it printed.
#pragma once

#include <string>
#include <vector>

struct CadhostRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Writes the lines to a script file in a fresh folder and runs
// `cadhost --registry <folder>/hkcu.reg [extra...] --script <file>` there.
CadhostRun runCadhost(const std::vector<std::string>& script,
                      const std::vector<std::string>& extra = {});
// The same with the arguments as shell text after --registry (redirections allowed); the
// lines are written to script.scr in the run's folder, which is the working folder.
CadhostRun runCadhostShell(const std::string& arguments, const std::vector<std::string>& script);
// The folder of the last run (script, registry file, outputs).
std::string lastRunFolder();
// Where the fixture modules and korvane.arx are built.
std::string libFolder();
