// Which file holds HKEY_CURRENT_USER: the host's `--registry FILE`, else the default
// $XDG_CONFIG_HOME/cadhost/hkcu.reg (~/.config/cadhost/hkcu.reg without XDG_CONFIG_HOME).
//
//   KorvaneSetRegistryFile("/tmp/test.reg");   // before the first registry call
#pragma once

#include <string>

// Process-wide; path in UTF-8, null or empty restores the default. Takes effect at the next
// registry or profile call; open key handles stay valid and now refer to the new file.
void KorvaneSetRegistryFile(const char* path);
// The file in use now.
std::string KorvaneRegistryFile();
// True once the registry file could not be read (or parsed) or written in this process; the
// message was printed on standard error.
bool KorvaneRegistryFileFailed();
// The folder where a private profile named without a folder lies: that of the registry file.
std::string KorvaneProfileFolder();
// How many times this process has read and parsed the registry file: once for as long as the
// file stays as it was, again after it changed or was written. For tests and benchmarks.
long KorvaneRegistryFileParses();
