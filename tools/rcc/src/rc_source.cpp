// The preprocessor of resource scripts and the integer expressions of scripts and headers.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rc_source.h"

namespace rcc {
namespace {

namespace fs = std::filesystem;

// Language names a script names in LANGUAGE; the platform keeps them in winnt.h.
const std::map<std::string, int64_t> kLanguages = {
    {"LANG_NEUTRAL", 0x00},    {"LANG_ENGLISH", 0x09},       {"LANG_KOREAN", 0x12},
    {"SUBLANG_NEUTRAL", 0x00}, {"SUBLANG_DEFAULT", 0x01},    {"SUBLANG_SYS_DEFAULT", 0x02},
    {"SUBLANG_KOREAN", 0x01},  {"SUBLANG_ENGLISH_US", 0x01}, {"IDC_STATIC", -1},
};

// Removes comments (// and /* */, which may span lines) outside string literals, and joins
// lines that end in a backslash. Keeps each line's number.
std::vector<std::pair<std::string, int>> CleanLines(const std::string& text) {
  // Each result pairs a logical line with the number of the physical line it began on.
  std::vector<std::pair<std::string, int>> lines;
  std::string current;
  int lineNo = 1, startLine = 1;
  bool inBlock = false, inString = false;
  // The extra pass past the end acts as a final newline, so a last line without one is still kept.
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : '\n';
    if (c == '\n') {
      if (!inBlock && !current.empty() && current.back() == '\\') {
        current.pop_back();
      } else if (!inBlock) {
        // Drops the CR of a CRLF ending.
        if (!current.empty() && current.back() == '\r') current.pop_back();
        lines.emplace_back(current, startLine);
        current.clear();
        startLine = lineNo + 1;
      }
      // A string never spans lines here, so a stray quote cannot hide comments on the following
      // lines.
      inString = false;
      ++lineNo;
      if (inBlock) startLine = lineNo;
      continue;
    }
    if (inBlock) {
      if (c == '*' && i + 1 < text.size() && text[i + 1] == '/') {
        inBlock = false;
        ++i;
      }
      continue;
    }
    if (c == '"') inString = !inString;
    // Stops before the newline so it is still handled above and ends the line.
    if (!inString && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
      continue;
    }
    if (!inString && c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      inBlock = true;
      ++i;
      continue;
    }
    current += c;
  }
  return lines;
}

// Only spaces and tabs are trimmed; an all-blank line becomes empty.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// A header supplies #defines but no tokens; the choice is by extension only.
bool IsHeader(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".hh";
}

}  // namespace

Source::Source(std::vector<std::string> includeDirs) : includeDirs_(std::move(includeDirs)) {}

// A script path contributes tokens and macros, a header path only macros; depth 0 is the outermost
// file.
void Source::Load(const std::string& path) { LoadFile(path, !IsHeader(path), 0); }

std::string Source::FindInclude(const std::string& name, const std::string& fromDir,
                                bool angled) const {
  // Backslashes become '/' so script paths such as res\app.rc2 work with std::filesystem on any
  // host.
  std::string unixName = name;
  for (char& c : unixName)
    if (c == '\\') c = '/';
  // A quoted name is looked for beside the including file first, then in includeDirs_ in order; an
  // angled name only in includeDirs_. Empty when nowhere.
  if (!angled && fs::exists(fs::path(fromDir) / unixName))
    return (fs::path(fromDir) / unixName).string();
  for (const std::string& dir : includeDirs_)
    if (fs::exists(fs::path(dir) / unixName)) return (fs::path(dir) / unixName).string();
  return {};
}

void Source::LoadFile(const std::string& path, bool scriptText, int depth) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error(Location{path, 0}, "cannot read the file");
  // A limit on nesting, which also stops a file that includes itself.
  if (depth > 32) throw Error(Location{path, 0}, "includes nest too deep");
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  // A UTF-8 byte order mark is dropped so it cannot reach the first token.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  const std::string dir = fs::path(path).parent_path().string();

  // Each level: is this branch taken, and was any branch of the #if taken.
  struct Branch {
    // Already folds in the enclosing branch's state, so active() need look only at the top.
    bool active;
    // Set once any branch of this #if has been chosen, so later #elif and #else are skipped.
    bool taken;
  };
  std::vector<Branch> branches;
  auto active = [&] { return branches.empty() || branches.back().active; };
  for (const auto& [line, lineNo] : CleanLines(text)) {
    const Location at{path, lineNo};
    const std::string trimmed = Trim(line);
    if (trimmed.empty()) continue;
    if (trimmed[0] != '#') {
      if (scriptText && active())
        for (Token& t : Tokenize(trimmed, at)) tokens_.push_back(std::move(t));
      continue;
    }
    std::string rest = Trim(trimmed.substr(1));
    // The directive word ends at space, tab, '(', '<' or '"', so #include<x.h> and #if(X) split
    // correctly.
    size_t space = rest.find_first_of(" \t(<\"");
    const std::string directive = rest.substr(0, space);
    const std::string arg = space == std::string::npos ? std::string() : Trim(rest.substr(space));
    if (directive == "if" || directive == "ifdef" || directive == "ifndef") {
      bool value = false;
      // Inside an inactive branch the condition is not evaluated, since it may name things not
      // defined there; value stays false.
      if (active()) {
        if (directive == "if")
          value = EvaluateCondition(Tokenize(arg, at), at);
        else
          value = macros_.count(Trim(arg)) != 0 || kLanguages.count(Trim(arg)) != 0;
        if (directive == "ifndef") value = !value;
      }
      branches.push_back({active() && value, value});
    } else if (directive == "elif" || directive == "else") {
      if (branches.empty()) throw Error(at, "#" + directive + " without #if");
      Branch& b = branches.back();
      // An #elif condition is evaluated only when the enclosing branch is active. With #if 0,
      // #elif 1, #else, only the middle branch is taken.
      const bool outer = branches.size() < 2 || branches[branches.size() - 2].active;
      bool value =
          !b.taken && (directive == "else" || (outer && EvaluateCondition(Tokenize(arg, at), at)));
      b.active = outer && value;
      b.taken = b.taken || value;
    } else if (directive == "endif") {
      if (branches.empty()) throw Error(at, "#endif without #if");
      branches.pop_back();
    } else if (!active()) {
      continue;
    } else if (directive == "include") {
      if (arg.size() < 2 ||
          !((arg[0] == '"' && arg.back() == '"') || (arg[0] == '<' && arg.back() == '>')))
        throw Error(at, "bad #include");
      const std::string name = arg.substr(1, arg.size() - 2);
      const std::string found = FindInclude(name, dir, arg[0] == '<');
      if (found.empty()) {
        // The platform's resource headers only name IDC_STATIC and windows.h, which we know;
        // an angled name found in no include folder is a compiler's own header (<cstddef>).
        if (name == "afxres.h" || name == "winres.h" || arg[0] == '<') continue;
        throw Error(at, "cannot find include file " + name);
      }
      // Script text stays script text only while every file on the way is a script; anything under
      // a header adds macros only.
      LoadFile(found, scriptText && !IsHeader(found), depth + 1);
    } else if (directive == "define") {
      size_t end = arg.find_first_of(" \t(");
      const std::string name = arg.substr(0, end);
      if (name.empty()) throw Error(at, "bad #define");
      // Function-like macros are ignored; "#define X (1)" is not one, since the space comes before
      // the parenthesis.
      if (end != std::string::npos && arg[end] == '(') continue;  // function-like: not for us
      // The body is kept as trimmed text and evaluated only when Value asks; "#define X" stores an
      // empty body.
      macros_[name] = end == std::string::npos ? std::string() : Trim(arg.substr(end));
      macroAt_[name] = at;
    } else if (directive == "undef") {
      macros_.erase(Trim(arg));
    } else if (directive == "pragma") {
      if (arg.rfind("code_page", 0) == 0 && arg.find("65001") == std::string::npos &&
          arg.find("DEFAULT") == std::string::npos)
        throw Error(at, "only UTF-8 scripts are read (#pragma code_page(65001))");
    } else if (directive == "error") {
      throw Error(at, "#error " + arg);
    } else {
      throw Error(at, "unknown directive #" + directive);
    }
  }
  // Each file keeps its own branch stack, so an #if cannot be closed in another file.
  if (!branches.empty()) throw Error(Location{path, 0}, "#if without #endif");
}

// A language name gives its value unless a #define of the same name exists. A macro body is
// tokenized and evaluated in full; evaluating_ holds the names being evaluated, so "#define A B"
// with "#define B A" gives no value instead of endless recursion.
std::optional<int64_t> Source::Value(const std::string& name) const {
  if (auto lang = kLanguages.find(name); lang != kLanguages.end() && !macros_.count(name))
    return lang->second;
  auto it = macros_.find(name);
  if (it == macros_.end()) return std::nullopt;
  for (const std::string& e : evaluating_)
    if (e == name) return std::nullopt;  // a macro that names itself
  evaluating_.push_back(name);
  std::optional<int64_t> value;
  // Any error in the body is swallowed into no value; the caller chooses the message.
  try {
    std::vector<Token> body = Tokenize(it->second, macroAt_.at(name));
    size_t pos = 0;
    int64_t v = Evaluate(body, pos);
    // The whole body must be used: "#define V 1 2" has no value.
    if (pos == body.size()) value = v;
  } catch (const Error&) {
  }
  evaluating_.pop_back();
  return value;
}

bool Source::EvaluateCondition(const std::vector<Token>& tokens, const Location& at) const {
  // defined(X) and defined X become 1 or 0 first; unknown names count as 0, as in C.
  std::vector<Token> expanded;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token t = tokens[i];
    if (t.kind == Token::Identifier && t.text == "defined") {
      size_t j = i + 1;
      // Accepts both defined(X) and defined X; i then moves past the name and, with parentheses,
      // one more token.
      bool paren = j < tokens.size() && tokens[j].text == "(";
      if (paren) ++j;
      if (j >= tokens.size() || tokens[j].kind != Token::Identifier)
        throw Error(at, "bad defined()");
      t.kind = Token::Number;
      t.number = (macros_.count(tokens[j].text) || kLanguages.count(tokens[j].text)) ? 1 : 0;
      i = j + (paren ? 1 : 0);
    } else if (t.kind == Token::Identifier && !Value(t.text)) {
      t.kind = Token::Number;
      t.number = 0;
    }
    expanded.push_back(t);
  }
  size_t pos = 0;
  int64_t v = Evaluate(expanded, pos);
  // Tokens left after the expression make the condition an error rather than being ignored.
  if (pos != expanded.size()) throw Error(at, "bad #if expression");
  return v != 0;
}

namespace {

// Recursive descent from Or, the lowest precedence, through And, Shift, Sum, Product and Unary to
// Primary. pos is the caller's index, so the caller sees how far the expression went; there are no
// comparisons or && and ||.
struct Evaluator {
  const Source& source;
  const std::vector<Token>& t;
  size_t& pos;

  bool Is(const char* p) const {
    return pos < t.size() && t[pos].kind == Token::Punct && t[pos].text == p;
  }
  // At the end it points at the last token; callers reach it only after a token was read.
  const Location& At() const { return t[pos < t.size() ? pos : t.size() - 1].at; }

  int64_t Primary() {
    if (pos >= t.size()) throw Error(t.empty() ? Location{} : t.back().at, "expression expected");
    const Token& tok = t[pos];
    if (tok.kind == Token::Number) {
      ++pos;
      return tok.number;
    }
    if (tok.kind == Token::Identifier) {
      std::optional<int64_t> v = source.Value(tok.text);
      // Tells a macro whose body is no integer expression apart from a name never defined.
      if (!v)
        throw Error(tok.at, source.IsDefined(tok.text) ? tok.text + " is not an integer expression"
                                                       : "unknown name " + tok.text);
      ++pos;
      return *v;
    }
    if (Is("(")) {
      ++pos;
      int64_t v = Or();
      if (!Is(")")) throw Error(At(), "')' expected");
      ++pos;
      return v;
    }
    throw Error(tok.at, "expression expected at '" +
                            (tok.kind == Token::String ? std::string("\"...\"") : tok.text) + "'");
  }
  int64_t Unary() {
    // The comma operator advances past the sign before the operand is read.
    if (Is("-")) return ++pos, -Unary();
    if (Is("+")) return ++pos, Unary();
    // ~ works in 32 bits and widens without sign: ~0 is 4294967295, not -1, which suits style
    // masks.
    if (Is("~")) return ++pos, int64_t(~uint32_t(Unary()));
    if (Is("!")) return ++pos, int64_t(!Unary());
    return Primary();
  }
  int64_t Product() {
    int64_t v = Unary();
    while (Is("*") || Is("/")) {
      bool div = Is("/");
      ++pos;
      int64_t r = Unary();
      // A zero divisor is refused; other division truncates toward zero.
      if (div && r == 0) throw Error(At(), "division by zero");
      v = div ? v / r : v * r;
    }
    return v;
  }
  int64_t Sum() {
    int64_t v = Product();
    while (Is("+") || Is("-")) v = Is("+") ? (++pos, v + Product()) : (++pos, v - Product());
    return v;
  }
  int64_t Shift() {
    int64_t v = Sum();
    while (Is("<<") || Is(">>")) {
      bool left = Is("<<");
      ++pos;
      // The count is masked to 0..63 and a left shift is done unsigned: 1 << 64 gives 1.
      int64_t r = Sum() & 63;
      v = left ? int64_t(uint64_t(v) << r) : (v >> r);
    }
    return v;
  }
  int64_t And() {
    int64_t v = Shift();
    while (Is("&")) v = (++pos, v & Shift());
    return v;
  }
  int64_t Or() {
    int64_t v = And();
    while (Is("|")) v = (++pos, v | And());
    return v;
  }
};

}  // namespace

int64_t Source::Evaluate(const std::vector<Token>& tokens, size_t& pos) const {
  Evaluator e{*this, tokens, pos};
  // A full expression with '|' at the top, used for numbers, ids and conditions.
  return e.Or();
}

int64_t Source::EvaluateTerm(const std::vector<Token>& tokens, size_t& pos) const {
  Evaluator e{*this, tokens, pos};
  // Stops before '|', leaving it to Parser::Style so NOT can act on single terms.
  return e.And();
}

}  // namespace rcc
