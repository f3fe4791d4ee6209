// Lines queued in memory, typed by the host's grammar for prompts and modal dialogs: the
// answers a test or a program hands the plug-in without a session.
//
//   std::deque<std::string> lines{"DLG SET 1015 50", "DLG CLICK 1"};
//   cadhost::QueuedLines answers(lines);
//   arxhost::setAnswerSource(&answers);
//   uidriver::SetDialogInput(&answers);
#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <arx_host.h>
#include <dialog_driver.h>

#include "status.h"

namespace cadhost {

class QueuedLines : public arxhost::AnswerSource, public uidriver::DialogInput {
 public:
  // Over a queue the caller owns and keeps alive: lines are taken from its front and given back
  // there.
  explicit QueuedLines(std::deque<std::string>& lines) : m_lines(lines) {}
  // Over lines of its own.
  explicit QueuedLines(std::vector<std::string> lines)
      : m_own(lines.begin(), lines.end()), m_lines(m_own) {}
  QueuedLines(const QueuedLines&) = delete;
  QueuedLines& operator=(const QueuedLines&) = delete;

  // Prompt answers are echoed after their prompts, as a script's are.
  arxhost::Answer nextAnswer(arxhost::Expect expect) override;
  std::optional<uidriver::DialogAnswer> nextDialogAnswer() override;
  void giveBackDialogAnswer(uidriver::DialogAnswer answer) override;

  // Lines taken so far (less those given back).
  size_t consumed() const { return m_consumed; }

 private:
  std::deque<std::string> m_own;
  std::deque<std::string>& m_lines;
  size_t m_consumed = 0;
};

// Runs a "DLG ..." line on the topmost dialog as the host does; an error (nothing run) when the
// line is not a well-formed dialog command.
Status runDialogLine(std::string_view line, std::ostream& out, std::ostream& err);

}  // namespace cadhost
