// Running cadhost as a child process for the tests.
#include "run_cadhost.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
// Every runCadhostShell call overwrites this, so lastRunFolder only knows the most recent run.
std::string g_folder;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Each embedded quote becomes '\'' (close, escaped quote, reopen): it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
}  // namespace

std::string libFolder() { return std::string(KORVANE_BINARY_DIR) + "/lib"; }
std::string lastRunFolder() { return g_folder; }

CadhostRun runCadhostShell(const std::string& arguments, const std::vector<std::string>& script) {
  char tmpl[] = "/tmp/cadhost_test_XXXXXX";
  // mkdtemp rewrites the XXXXXX in place, so tmpl must be a writable array.
  g_folder = mkdtemp(tmpl);
  std::ofstream(g_folder + "/script.scr") << [&] {
    std::string all;
    for (const auto& l : script) all += l + "\n";
    return all;
  }();
  // The command cds into the folder first so that hkcu.reg, script.scr and the output files
  // resolve there. arguments is spliced in unquoted, which lets callers pass redirections.
  std::string cmd = "cd " + quote(g_folder) + " && " +
                    quote(std::string(KORVANE_BINARY_DIR) + "/bin/cadhost") +
                    " --registry hkcu.reg " + arguments + " >out.txt 2>err.txt";
  int raw = std::system(cmd.c_str());
  CadhostRun run;
  // Gives -1 when the shell did not exit normally, for example after being killed by a signal.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = slurp(g_folder + "/out.txt");
  run.err = slurp(g_folder + "/err.txt");
  return run;
}

CadhostRun runCadhost(const std::vector<std::string>& script,
                      const std::vector<std::string>& extra) {
  std::string arguments;
  for (const auto& e : extra) arguments += quote(e) + " ";
  // Each extra argument is quoted, and its trailing space separates it from --script.
  return runCadhostShell(arguments + "--script script.scr", script);
}
