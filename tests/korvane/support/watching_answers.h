// Prompt answers from a list that note, at each prompt, whether the dialog was minimised then:
// the handlers that prompt in the drawing hide the dialog while they wait.
//
//   WatchingAnswers answers(pDlg, {"ALL", ""});
//   arxhost::setAnswerSource(&answers);
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "queued_lines.h"
#include "stdafx.h"

class WatchingAnswers : public cadhost::QueuedLines {
 public:
  WatchingAnswers(CWnd* pDlg, std::vector<std::string> lines)
      : QueuedLines(std::move(lines)), m_pDlg(pDlg) {}
  arxhost::Answer nextAnswer(arxhost::Expect expect) override {
    minimisedAtPrompt = m_pDlg->IsIconic() != FALSE;
    iconicAtPrompts.push_back(minimisedAtPrompt);
    return QueuedLines::nextAnswer(expect);
  }
  bool minimisedAtPrompt = false;     // at the latest prompt
  std::vector<bool> iconicAtPrompts;  // at every prompt, in order

 private:
  CWnd* m_pDlg;
};
