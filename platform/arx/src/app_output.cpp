// The command line: acutPrintf, alerts, the command prompt and the main frame window.
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>

#include <korvane_text.h>

#include "aced.h"
#include "app_internal.h"
#include "arx_host.h"

namespace arxhost::internal {
namespace {

std::function<void(std::string_view)> g_writer;
std::function<void()> g_promptHandler;
int g_promptCount = 0;
CWnd* g_mainFrame = nullptr;
bool g_atLineStart = true;

}  // namespace

bool atLineStart() { return g_atLineStart; }

void print(std::string_view utf8) {
  if (utf8.empty()) return;
  g_atLineStart = utf8.back() == '\n';
  if (g_writer) {
    g_writer(utf8);
    return;
  }
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

void printWide(std::u16string_view text) { print(korvane::text::Utf16ToUtf8(text)); }

void resetOutput() {
  g_writer = nullptr;
  g_promptHandler = nullptr;
  g_promptCount = 0;
  g_mainFrame = nullptr;
  g_atLineStart = true;
}

}  // namespace arxhost::internal

namespace arxhost {

void setCommandLineWriter(std::function<void(std::string_view)> writer) {
  internal::g_writer = std::move(writer);
}
void writeCommandLine(std::string_view utf8) { internal::print(utf8); }
void setCommandPromptHandler(std::function<void()> handler) {
  internal::g_promptHandler = std::move(handler);
}
int commandPromptCount() { return internal::g_promptCount; }
void setMainFrame(CWnd* frame) { internal::g_mainFrame = frame; }

}  // namespace arxhost

int acutPrintf(const ACHAR* format, ...) {
  if (!format) return 0;
  std::u16string text;
  va_list args;
  va_start(args, format);
  bool ok = korvane::text::AppendFormatV(text, format, args);
  va_end(args);
  if (!ok) {
    // A format the printf engine refuses is the caller's bug; say so rather than print half.
    std::fprintf(stderr, "acutPrintf: unsupported format \"%s\"\n",
                 korvane::text::Utf16ToUtf8(format).c_str());
    return 0;
  }
  arxhost::internal::printWide(text);
  return static_cast<int>(text.size());
}

// The host shows a box and waits for OK; without a person at a box the text goes to the command
// line's output as one line, and the call returns as if OK was pressed.
int acedAlert(const ACHAR* string) {
  std::u16string text = string ? string : u"";
  arxhost::internal::print(std::string(arxhost::internal::atLineStart() ? "" : "\n") + "[alert] " +
                           korvane::text::Utf16ToUtf8(text) + "\n");
  return RTNORM;
}

void acedPostCommandPrompt() {
  ++arxhost::internal::g_promptCount;
  if (arxhost::internal::g_promptHandler) arxhost::internal::g_promptHandler();
}

CWnd* acedGetAcadFrame() { return arxhost::internal::g_mainFrame; }
