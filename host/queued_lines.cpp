// Lines in memory as typed answers.
#include "queued_lines.h"

#include "answers.h"

namespace cadhost {

arxhost::Answer QueuedLines::nextAnswer(arxhost::Expect expect) {
  // An empty queue answers with a default Answer.
  if (m_lines.empty()) return arxhost::Answer{};
  std::string line = std::move(m_lines.front());
  m_lines.pop_front();
  ++m_consumed;
  arxhost::Answer answer = answerOf(line, expect);
  // Every answer is echoed, since no person typed it.
  answer.echo = cutInput(line);
  return answer;
}

std::optional<uidriver::DialogAnswer> QueuedLines::nextDialogAnswer() {
  if (m_lines.empty()) return std::nullopt;
  std::string line = std::move(m_lines.front());
  m_lines.pop_front();
  ++m_consumed;
  return dialogAnswerOf(std::move(line));
}

void QueuedLines::giveBackDialogAnswer(uidriver::DialogAnswer answer) {
  // The line goes back to the front, so the next dialog answer reads it again, and the count drops
  // by one.
  m_lines.push_front(std::move(answer.line));
  --m_consumed;
}

Status runDialogLine(std::string_view line, std::ostream& out, std::ostream& err) {
  Result<uidriver::DialogCommand> command = parseDialogCommand(line);
  if (!command) return command.status();
  uidriver::RunDialogCommand(command.value(), out, err);
  return Status();
}

}  // namespace cadhost
