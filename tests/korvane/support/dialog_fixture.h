// A headless main dialog for tests: CKorvaneDlg created from template 106 with the rebar
// columns, a registry file of its own, and queued script lines that answer modal dialogs.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "list_rows.h"
#include "plugin/KorvaneDlg.h"
#include "queued_lines.h"

class DialogFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  CSortListCtrl& List() { return m_pDlg->m_listRebar; }
  // The text of a control of the main dialog.
  std::u16string ControlText(int nID) const;
  void SetControlText(int nID, const std::u16string& text);
  int ComboSelection(int nID) const;
  // The value's text under software\MirelIT\Korvane\Settings, or "<none>".
  std::u16string StoredText(const std::u16string& name) const;
  // Writes a REG_SZ value under software\MirelIT\Korvane\Settings.
  void Store(const std::u16string& name, const std::u16string& text) const;
  bool SettingsKeyExists() const;
  void WriteFreshRegistry();

  std::unique_ptr<CKorvaneDlg> m_pDlg;
  std::deque<std::string> m_lines;  // answers for modal dialogs and file dialogs
  cadhost::QueuedLines m_dialogAnswers{m_lines};
  std::ostringstream m_out, m_err;
  std::filesystem::path m_dir;  // a fresh folder for the test's files
};
