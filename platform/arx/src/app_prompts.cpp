// Prompts for points and keywords, answered by the host's answer source.
#include <optional>
#include <string>
#include <vector>

#include <korvane_text.h>

#include "aced.h"
#include "app_internal.h"
#include "arx_host.h"

namespace arxhost::internal {
namespace {

// Questions are answered from this source; when none is set, each question gets a
// default-constructed Answer.
AnswerSource* g_source = nullptr;

// Settings from acedInitGet that govern only the next get call; takeInitGet hands them over and
// clears them.
struct InitGet {
  int bits = 0;
  std::vector<std::u16string> keywords;
};
InitGet g_initGet;
// The keyword matched by the latest acedGetPoint, read back by acedGetInput; it stays until the
// next match or resetEditor.
std::u16string g_lastKeyword;

// Moving the settings out and assigning a fresh InitGet leaves the global empty, so one
// acedInitGet applies to exactly one following get call.
InitGet takeInitGet() {
  InitGet taken = std::move(g_initGet);
  g_initGet = InitGet{};
  return taken;
}

// Shows the prompt and takes one answer; the end of the input shows as Esc does.
Answer ask(const ACHAR* prompt, Expect expect) {
  if (prompt) printWide(prompt);
  Answer answer = g_source ? g_source->nextAnswer(expect) : Answer{};
  if (answer.kind == Answer::Kind::kEnd) {
    // A prompt such as "Pick: " leaves the line open, so atLineStart is false and "\n*Cancel*\n"
    // puts the cancel mark on its own line.
    print(atLineStart() ? "*Cancel*\n" : "\n*Cancel*\n");
    return answer;
  }
  // The echo gets its own newline so that later output starts on a fresh line.
  if (answer.echo) print(*answer.echo + "\n");
  return answer;
}

// Only ASCII a to z are shifted by 32; every other character passes unchanged.
std::u16string upper(std::u16string s) {
  for (auto& c : s)
    if (c >= u'a' && c <= u'z') c -= 32;
  return s;
}

// A keyword is answered by any prefix of it (letter case ignored) that is at least as long as
// its leading capital letters; the first keyword of the list that takes the answer wins.
const std::u16string* matchKeyword(const std::vector<std::u16string>& keywords,
                                   const std::u16string& answer) {
  std::u16string a = upper(answer);
  // An empty answer never matches, even a keyword list with no capitals.
  if (a.empty()) return nullptr;
  for (const auto& k : keywords) {
    size_t capitals = 0;
    while (capitals < k.size() && k[capitals] >= u'A' && k[capitals] <= u'Z') ++capitals;
    // Example: for "LType" capitals is 2, so "lt" and "ltyp" match while "l" is too short and
    // "ltypes" is longer than the keyword; for "exit" one letter is enough.
    size_t needed = capitals == 0 ? 1 : capitals;
    if (a.size() >= needed && a.size() <= k.size() && upper(k.substr(0, a.size())) == a) return &k;
  }
  return nullptr;
}

// Spaces, tabs and commas all separate words, and runs of them give no empty words, so "A,,B"
// yields two words; a null list yields none.
std::vector<std::u16string> splitKeywords(const ACHAR* kwl) {
  std::vector<std::u16string> words;
  if (!kwl) return words;
  std::u16string current;
  for (const ACHAR* p = kwl; *p; ++p) {
    if (*p == u' ' || *p == u'\t' || *p == u',') {
      if (!current.empty()) words.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(*p);
    }
  }
  if (!current.empty()) words.push_back(std::move(current));
  return words;
}

}  // namespace

void resetEditor() {
  g_source = nullptr;
  g_initGet = InitGet{};
  g_lastKeyword.clear();
}

Answer askLine(const ACHAR* prompt, Expect expect) { return ask(prompt, expect); }

}  // namespace arxhost::internal

namespace arxhost {
void setAnswerSource(AnswerSource* source) { internal::g_source = source; }
AnswerSource* answerSource() { return internal::g_source; }
}  // namespace arxhost

using namespace arxhost::internal;
using arxhost::Answer;
using arxhost::Expect;

// Replaces any settings still pending from an earlier call; the list is split into words now and
// matched later.
int acedInitGet(int val, const ACHAR* kwl) {
  g_initGet.bits = val;
  g_initGet.keywords = splitKeywords(kwl);
  return RTNORM;
}

// The base point is ignored; the loop asks again after "Invalid point." for an Enter refused by
// RSG_NONULL and for text that matches no keyword.
int acedGetPoint(const ads_point, const ACHAR* prompt, ads_point result) {
  InitGet init = takeInitGet();
  while (true) {
    Answer answer = ask(prompt, Expect::kPoint);
    switch (answer.kind) {
      case Answer::Kind::kEnd:
      case Answer::Kind::kCancel:
        return RTCAN;
      case Answer::Kind::kEnter:
        if (init.bits & RSG_NONULL) break;
        return RTNONE;
      case Answer::Kind::kPoint:
        // The answer is already consumed when a null result gives RTERROR.
        if (!result) return RTERROR;
        result[0] = answer.point[0];
        result[1] = answer.point[1];
        result[2] = answer.point[2];
        return RTNORM;
      default:
        if (const std::u16string* k =
                matchKeyword(init.keywords, korvane::text::Utf8ToUtf16(answer.text))) {
          // The matched keyword is kept for acedGetInput rather than returned here.
          g_lastKeyword = *k;
          return RTKWORD;
        }
        break;
    }
    print("Invalid point.\n");
  }
}

// The matched keyword is copied truncated to bufsize - 1 characters plus a terminator: with
// bufsize 3 and keyword "Line" the caller gets "Li".
int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufsize) {
  InitGet init = takeInitGet();
  while (true) {
    Answer answer = ask(prompt, Expect::kKeyword);
    switch (answer.kind) {
      case Answer::Kind::kEnd:
      case Answer::Kind::kCancel:
        return RTCAN;
      case Answer::Kind::kEnter:
        if (init.bits & RSG_NONULL) break;
        return RTNONE;
      default:
        if (const std::u16string* k =
                matchKeyword(init.keywords, korvane::text::Utf8ToUtf16(answer.text))) {
          if (!result || bufsize == 0) return RTERROR;
          size_t n = std::min(k->size(), bufsize - 1);
          std::copy(k->begin(), k->begin() + n, result);
          result[n] = 0;
          return RTNORM;
        }
        break;
    }
    print("Invalid option keyword.\n");
  }
}

// Gives the keyword kept by acedGetPoint, truncated like acedGetKword; with none kept it writes an
// empty string and still returns RTNORM.
int acedGetInput(ACHAR* result, size_t bufsize) {
  if (!result || bufsize == 0) return RTERROR;
  size_t n = std::min(g_lastKeyword.size(), bufsize - 1);
  std::copy(g_lastKeyword.begin(), g_lastKeyword.begin() + n, result);
  result[n] = 0;
  return RTNORM;
}
