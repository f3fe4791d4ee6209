/*
 * Restarts the process under xvfb-run when DISPLAY is unset, and the marker variable stops a
 * second restart.
 */
#include "virtual_display.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

void RunOnAVirtualDisplayIfNone(int argc, char** argv, const char* marker) {
  if (std::getenv("DISPLAY") || std::getenv(marker)) return;
  // Set before the exec so that the rerun inherits it and returns at once.
  setenv(marker, "1", 1);
  std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a")};
  for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execvp("xvfb-run", args.data());
}
