// Reading a resource script: the preprocessor (#include, #define, #if/#ifdef ...), the tokens
// of the script and the integer expressions of both.
//
// Headers (.h) give only their directives, so the platform's winuser.h and the plug-in's
// resource.h supply the style names and ids; every other included file is script text.
// A #define is evaluated when it is used; one that is not an integer expression (a cast, a
// function-like macro) is simply unusable. The script must be UTF-8 (#pragma code_page(65001)
// is accepted, any other code page refused).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rc_model.h"

namespace rcc {

struct Token {
  enum Kind { Identifier, Number, String, Punct, End } kind = End;
  std::string text;    // identifier or punctuation as written
  int64_t number = 0;  // Number
  std::u16string str;  // String, decoded
  Location at;
};

// Splits one line of text into tokens. Throws Error on a bad string or character.
std::vector<Token> Tokenize(const std::string& line, const Location& at);

class Source {
 public:
  explicit Source(std::vector<std::string> includeDirs);

  // Reads the script and everything it includes. Throws Error.
  void Load(const std::string& path);
  const std::vector<Token>& Tokens() const { return tokens_; }

  // The value of a name: a macro of the script or its headers, or one of the language names
  // (LANG_KOREAN ...). Nothing when unknown or not an integer.
  std::optional<int64_t> Value(const std::string& name) const;
  bool IsDefined(const std::string& name) const { return macros_.count(name) != 0; }

  // Evaluates an integer expression starting at pos (| & + - * << >> ~ ! parentheses), and
  // leaves pos after it. Throws Error, naming `at`, when it is not one.
  int64_t Evaluate(const std::vector<Token>& tokens, size_t& pos) const;
  // The same without '|' at the top level: one term of a style ("NOT" terms are the caller's).
  int64_t EvaluateTerm(const std::vector<Token>& tokens, size_t& pos) const;

 private:
  void LoadFile(const std::string& path, bool scriptText, int depth);
  std::string FindInclude(const std::string& name, const std::string& fromDir, bool angled) const;
  bool EvaluateCondition(const std::vector<Token>& tokens, const Location& at) const;

  std::vector<std::string> includeDirs_;
  std::map<std::string, std::string> macros_;
  std::map<std::string, Location> macroAt_;
  std::vector<Token> tokens_;
  mutable std::vector<std::string> evaluating_;
};

}  // namespace rcc
