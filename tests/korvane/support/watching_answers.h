// Prompt answers from a list that note, at each prompt, whether the dialog was minimised then:
// the handlers that prompt in the drawing hide the dialog while they wait.
//
//   WatchingAnswers answers(pDlg, {"ALL", ""});
//   arxhost::setAnswerSource(&answers);
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arx_host.h"
#include "stdafx.h"

class WatchingAnswers : public arxhost::AnswerSource {
 public:
  WatchingAnswers(CWnd* pDlg, std::vector<std::string> lines)
      : m_pDlg(pDlg), m_lines(std::move(lines)) {}
  std::optional<std::string> nextAnswer() override {
    minimisedAtPrompt = m_pDlg->IsIconic() != FALSE;
    iconicAtPrompts.push_back(minimisedAtPrompt);
    if (m_next >= m_lines.size()) return std::nullopt;
    return m_lines[m_next++];
  }
  bool minimisedAtPrompt = false;     // at the latest prompt
  std::vector<bool> iconicAtPrompts;  // at every prompt, in order

 private:
  CWnd* m_pDlg;
  std::vector<std::string> m_lines;
  size_t m_next = 0;
};
