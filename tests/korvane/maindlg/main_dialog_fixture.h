// The plug-in loaded into a test host: a drawing, a registry file of its own, the headless
// backend, and "KORVANE" run as the host runs it. The dialog is driven as a person would,
// through the host's dialog commands.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <arx_host.h>
#include <queued_lines.h>

#include "plugin/EntryPoint.h"
#include "plugin/KorvaneDlg.h"

class MainDialog : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens a drawing as the current document; with xrecListItems, its named-object dictionary
  // gets an entry "XRECLIST" whose data items are reals 1.0, 2.0 ... with the last one given.
  void OpenDrawing(int xrecDataItems = 0, double lastValue = 0.0);
  // Appends a circle to model space of the current drawing.
  void AddCircle(double x, double y, double radius);
  // Runs the command as the host does for a typed "KORVANE".
  void RunKorvane();
  // Runs "DLG ..." on the topmost dialog; returns what it printed.
  std::string Dlg(const std::string& command);
  // Prompt answers for the handlers that the next Dlg calls run.
  void Answer(std::vector<std::string> lines);

  HWND Dialog() const;  // the main dialog's window, null when it is closed
  HWND Item(int nID) const;
  std::u16string Text(int nID) const;
  bool Enabled(int nID) const;

  // The value's text under software\MirelIT\Korvane\Settings, or "<none>".
  std::u16string StoredText(const std::u16string& name) const;
  void Store(const std::u16string& name, const std::u16string& text) const;

  std::deque<std::string> m_lines;  // answers for modal dialogs
  cadhost::QueuedLines m_dialogAnswers{m_lines};
  std::unique_ptr<cadhost::QueuedLines> m_answers;
  std::ostringstream m_out, m_err;
  std::string m_commandLine;
  std::filesystem::path m_dir;
  CWnd m_frame;
  AcApDocument* m_pDoc = nullptr;
  int m_appId = 0;
};

// The four column texts of each row of the main dialog's list.
std::vector<std::vector<std::u16string>> ListRows(HWND hwndList);
std::string Utf8(const std::u16string& text);
