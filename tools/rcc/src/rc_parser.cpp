// Parsing the statements of a resource script into dialogs, init data and strings.
#include <algorithm>
#include <map>

#include "commctrl.h"
#include "rc_parser.h"

namespace rcc {
namespace {

// One keyword control statement: its window class, the style bits it adds to WS_CHILD |
// WS_VISIBLE, and whether it starts with a text before the id.
struct Statement {
  const char16_t* className;
  uint32_t style;  // besides WS_CHILD | WS_VISIBLE
  bool hasText;
};

// Keywords ControlStatement looks up; a statement not here, CONTROL or ICON is refused.
const std::map<std::string, Statement> kStatements = {
    {"DEFPUSHBUTTON", {u"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, true}},
    {"PUSHBUTTON", {u"Button", BS_PUSHBUTTON | WS_TABSTOP, true}},
    {"CHECKBOX", {u"Button", BS_CHECKBOX | WS_TABSTOP, true}},
    {"AUTOCHECKBOX", {u"Button", BS_AUTOCHECKBOX | WS_TABSTOP, true}},
    {"STATE3", {u"Button", BS_3STATE | WS_TABSTOP, true}},
    {"AUTO3STATE", {u"Button", BS_AUTO3STATE | WS_TABSTOP, true}},
    {"RADIOBUTTON", {u"Button", BS_RADIOBUTTON, true}},
    {"AUTORADIOBUTTON", {u"Button", BS_AUTORADIOBUTTON, true}},
    {"GROUPBOX", {u"Button", BS_GROUPBOX, true}},
    {"LTEXT", {u"Static", SS_LEFT | WS_GROUP, true}},
    {"CTEXT", {u"Static", SS_CENTER | WS_GROUP, true}},
    {"RTEXT", {u"Static", SS_RIGHT | WS_GROUP, true}},
    {"EDITTEXT", {u"Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, false}},
    {"COMBOBOX", {u"ComboBox", CBS_SIMPLE | WS_TABSTOP, false}},
};

// Class names CONTROL may give as words, as the platform's compiler knows them.
const std::map<std::string, std::u16string> kClassWords = {
    {"BUTTON", u"Button"}, {"EDIT", u"Edit"}, {"STATIC", u"Static"}, {"COMBOBOX", u"ComboBox"}};

// The classes the USER model implements; any other is refused here rather than at run time.
const char16_t* const kKnownClasses[] = {u"Button", u"Edit", u"Static", u"ComboBox",
                                         u"SysListView32"};

// Matches cls against kKnownClasses ignoring ASCII case and returns the table's spelling, so
// "button" or "BUTTON" becomes "Button"; any other class throws at the control's location.
std::u16string Canonical(const std::u16string& cls, const Location& at) {
  auto lower = [](std::u16string s) {
    for (auto& c : s)
      if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    return s;
  };
  for (const char16_t* known : kKnownClasses)
    if (lower(known) == lower(cls)) return known;
  throw Error(at, "control class not supported by the window model");
}

// Walks the Source's tokens once with pos_, adding dialogs and strings to script_ as they appear.
// DLGINIT entries are held in init_ and attached only in Run after every statement is read, so a
// DLGINIT may come before or after its dialog. Run moves script_ out, so a Parser serves one call.
class Parser {
 public:
  explicit Parser(const Source& source) : src_(source), t_(source.Tokens()) {}

  Script Run() {
    // Each pass consumes a whole statement; Resource throws on anything it cannot read, so the
    // loop cannot stall.
    while (pos_ < t_.size()) {
      if (Word("LANGUAGE")) {
        language_ = Language();
      } else if (Word("STRINGTABLE")) {
        StringTable();
      } else {
        Resource();
      }
    }
    // Several DLGINIT blocks with one id add to the same list; initAt_ keeps the last one's
    // location for the error below.
    for (auto& [id, entries] : init_) {
      auto dlg = std::find_if(script_.dialogs.begin(), script_.dialogs.end(),
                              [&](const Dialog& d) { return d.id == id; });
      if (dlg == script_.dialogs.end())
        throw Error(initAt_[id], "DLGINIT for no dialog " + std::to_string(id));
      dlg->init = entries;
    }
    return std::move(script_);
  }

 private:
  const Token& Peek(size_t ahead = 0) const {
    // A default-constructed Token stands for the end, so lookahead past the last token needs no
    // bounds check.
    static const Token end;
    return pos_ + ahead < t_.size() ? t_[pos_ + ahead] : end;
  }
  // Location of the current token, else of the last token, else an empty Location for a script
  // with no tokens.
  Location At() const {
    if (pos_ < t_.size()) return t_[pos_].at;
    return t_.empty() ? Location{} : t_.back().at;
  }
  bool IsWord(const char* w, size_t ahead = 0) const {
    return Peek(ahead).kind == Token::Identifier && Peek(ahead).text == w;
  }
  bool IsPunct(const char* p) const { return Peek().kind == Token::Punct && Peek().text == p; }
  bool Word(const char* w) {
    if (!IsWord(w)) return false;
    ++pos_;
    return true;
  }
  bool Punct(const char* p) {
    if (!IsPunct(p)) return false;
    ++pos_;
    return true;
  }
  void Expect(const char* p) {
    if (!Punct(p)) throw Error(At(), std::string("'") + p + "' expected");
  }
  // BEGIN/END and braces are interchangeable everywhere, including when nested in one block.
  bool Begin() { return Word("BEGIN") || Punct("{"); }
  bool End() { return Word("END") || Punct("}"); }
  void ExpectBegin() {
    if (!Begin()) throw Error(At(), "BEGIN expected");
  }

  int64_t Number() {
    if (pos_ >= t_.size()) throw Error(At(), "number expected");
    // Evaluate moves pos_ past a whole expression, so an operand such as IDC_BASE + 2 is one
    // number.
    return src_.Evaluate(t_, pos_);
  }
  // Truncates the 64-bit value to int.
  int Int() { return int(Number()); }
  std::u16string String() {
    if (Peek().kind != Token::String) throw Error(At(), "string expected");
    return t_[pos_++].str;
  }
  uint16_t Language() {
    int primary = Int();
    Expect(",");
    int sub = Int();
    // The sub-language sits above bit 10: LANG_KOREAN (0x12) with SUBLANG_KOREAN (0x01) gives
    // 0x0412.
    return uint16_t((sub << 10) | primary);
  }

  // Terms joined by '|'; "NOT term" clears its bits from what is there so far.
  uint32_t Style(uint32_t value) {
    // EvaluateTerm stops before '|', so this loop owns '|' and can apply NOT per term. NOT clears
    // only the bits gathered so far: "NOT WS_BORDER | WS_BORDER" leaves WS_BORDER set.
    do {
      const bool negate = Word("NOT");
      uint32_t term = uint32_t(src_.EvaluateTerm(t_, pos_));
      value = negate ? (value & ~term) : (value | term);
    } while (Punct("|"));
    return value;
  }

  // Text of a control: a string, or a resource number/name (an icon) as "#n".
  std::u16string TextOrOrdinal() {
    if (Peek().kind == Token::String) return String();
    // A number or defined name is kept as text: 101 becomes "#101".
    int64_t n = Number();
    std::string s = "#" + std::to_string(n);
    return std::u16string(s.begin(), s.end());
  }

  // A resource is a name (number or identifier) followed by its type word, checked at Peek(1)
  // before anything is consumed so errors point at the name.
  void Resource() {
    const Location at = At();
    if (Peek().kind != Token::Identifier && Peek().kind != Token::Number)
      throw Error(at, "resource name expected");
    if (Peek(1).kind != Token::Identifier) throw Error(at, "resource type expected after the name");
    const std::string type = Peek(1).text;
    if (type == "DIALOG" || type == "DIALOGEX") {
      // ResourceId consumes the name and the ++pos_ after it the type word.
      int id = ResourceId();
      ++pos_;
      DialogResource(id, type == "DIALOGEX", at);
    } else if (type == "DLGINIT") {
      int id = ResourceId();
      ++pos_;
      DlgInit(id, at);
    } else if (type == "ICON" || type == "BITMAP" || type == "CURSOR") {
      // Skips name and type; the file name string after them is required but unused.
      pos_ += 2;
      String();
    } else if (type == "TEXTINCLUDE" || type == "DESIGNINFO" || type == "GUIDELINES") {
      pos_ += 2;
      while (pos_ < t_.size() && !IsWord("BEGIN") && !IsPunct("{")) ++pos_;
      SkipBlock();
    } else {
      throw Error(at, "resource type " + type + " is not supported");
    }
  }

  // A number is taken as it is; a name must be a #define visible so far whose whole body
  // evaluates, for example from an included resource.h.
  int ResourceId() {
    const Token& name = Peek();
    if (name.kind == Token::Number) return int(t_[pos_++].number);
    std::optional<int64_t> v = src_.Value(name.text);
    if (!v)
      throw Error(name.at,
                  "resource name " + name.text + " is not a number (is resource.h included?)");
    ++pos_;
    return int(*v);
  }

  void SkipBlock() {
    ExpectBegin();
    // depth counts BEGIN/{ against END/}; running out of tokens first is an error rather than a
    // silent end.
    for (int depth = 1; depth > 0;) {
      if (pos_ >= t_.size()) throw Error(At(), "END expected");
      if (Begin())
        ++depth;
      else if (End())
        --depth;
      else
        ++pos_;
    }
  }

  // Reads the coordinates, then option statements in any order until a word it does not know, then
  // the control block. The duplicate-id check runs after the controls, using the location where
  // the resource began.
  void DialogResource(int id, bool extended, const Location& at) {
    Dialog d;
    d.id = id;
    d.language = language_;
    d.x = Int();
    Expect(",");
    d.y = Int();
    Expect(",");
    d.cx = Int();
    Expect(",");
    d.cy = Int();
    // DIALOGEX may add a help id after the size; it is read and dropped.
    if (extended && Punct(",")) Int();  // help id
    bool styled = false;
    for (;;) {
      if (Word("STYLE")) {
        d.style = Style(0);
        styled = true;
      } else if (Word("EXSTYLE")) {
        d.exStyle = Style(0);
      } else if (Word("CAPTION")) {
        d.caption = String();
      } else if (Word("FONT")) {
        d.pointSize = Int();
        Expect(",");
        d.fontName = String();
        if (Punct(",")) d.weight = Int();
        if (Punct(",")) d.italic = Int();
        if (Punct(",")) d.charset = Int();
      } else if (Word("LANGUAGE")) {
        // LANGUAGE inside a dialog changes only this dialog; language_ keeps the top-level value
        // for later resources.
        d.language = Language();
      } else if (Word("CHARACTERISTICS") || Word("VERSION")) {
        Int();
      } else if (IsWord("MENU") || IsWord("CLASS")) {
        throw Error(At(), Peek().text + " of a dialog is not supported");
      } else {
        break;
      }
    }
    // Without STYLE a dialog gets WS_POPUP | WS_BORDER | WS_SYSMENU; DS_SETFONT is added whenever
    // FONT named a face, even after an explicit STYLE.
    if (!styled) d.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    if (!d.fontName.empty()) d.style |= DS_SETFONT;
    ExpectBegin();
    while (!End()) {
      if (pos_ >= t_.size()) throw Error(At(), "END expected");
      d.controls.push_back(ControlStatement());
    }
    if (std::any_of(script_.dialogs.begin(), script_.dialogs.end(),
                    [&](const Dialog& o) { return o.id == id; }))
      throw Error(at, "dialog " + std::to_string(id) + " is defined twice");
    script_.dialogs.push_back(std::move(d));
  }

  // Three forms: CONTROL with an explicit class, ICON with an optional size, and the keywords in
  // kStatements.
  Control ControlStatement() {
    const Location at = At();
    if (Peek().kind != Token::Identifier) throw Error(at, "control statement expected");
    const std::string word = t_[pos_++].text;
    Control c;
    // Every control starts from these bits; the script's style adds to them and NOT can take
    // WS_VISIBLE away.
    constexpr uint32_t kBase = WS_CHILD | WS_VISIBLE;
    if (word == "CONTROL") {
      // CONTROL puts its style before the position, unlike the keyword statements, whose optional
      // style follows it.
      c.text = TextOrOrdinal();
      Expect(",");
      c.id = Int();
      Expect(",");
      if (Peek().kind == Token::String) {
        c.className = Canonical(String(), at);
      } else if (Peek().kind == Token::Identifier && kClassWords.count(Peek().text)) {
        c.className = kClassWords.at(t_[pos_++].text);
      } else {
        throw Error(At(), "control class expected");
      }
      Expect(",");
      c.style = Style(kBase);
      Expect(",");
      Position(c, true);
      if (Punct(",")) c.exStyle = Style(0);
      if (Punct(",")) Int();  // help id
      return c;
    }
    if (word == "ICON") {
      c.className = u"Static";
      c.text = TextOrOrdinal();
      Expect(",");
      c.id = Int();
      Expect(",");
      Position(c, false);
      c.style = kBase | SS_ICON;
      // An icon's own style is added to kBase | SS_ICON, not in place of it.
      if (Punct(",")) c.style = Style(c.style);
      if (Punct(",")) c.exStyle = Style(0);
      return c;
    }
    auto statement = kStatements.find(word);
    if (statement == kStatements.end())
      throw Error(at, "control statement " + word + " is not supported");
    c.className = statement->second.className;
    if (statement->second.hasText) {
      c.text = TextOrOrdinal();
      Expect(",");
    }
    c.id = Int();
    Expect(",");
    Position(c, true);
    // For example, EDITTEXT IDC_NAME, 10, 10, 80, 12, ES_AUTOHSCROLL gives WS_CHILD | WS_VISIBLE |
    // ES_LEFT | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL.
    c.style = kBase | statement->second.style;
    if (Punct(",")) c.style = Style(c.style);
    if (Punct(",")) c.exStyle = Style(0);
    if (Punct(",")) Int();  // help id
    return c;
  }

  // x, y[, cx, cy]: the size is optional only for icons.
  void Position(Control& c, bool sized) {
    // For an icon the size is read only when a comma follows y; otherwise cx and cy stay 0.
    c.x = Int();
    Expect(",");
    c.y = Int();
    if (sized || IsPunct(",")) {
      Expect(",");
      c.cx = Int();
      Expect(",");
      c.cy = Int();
    }
  }

  // Each item is "control id, message, text" with an optional trailing comma; entries go to init_
  // and reach their dialog in Run.
  void DlgInit(int id, const Location& at) {
    ExpectBegin();
    std::vector<InitEntry>& entries = init_[id];
    initAt_[id] = at;
    while (!End()) {
      if (pos_ >= t_.size()) throw Error(At(), "END expected");
      InitEntry e;
      e.controlId = Int();
      Expect(",");
      const Location msgAt = At();
      e.message = uint32_t(Number());
      // A message number of 0x403 is stored as CB_ADDSTRING, so either spelling passes the check
      // below.
      if (e.message == 0x403) e.message = CB_ADDSTRING;
      if (e.message != CB_ADDSTRING) throw Error(msgAt, "only CB_ADDSTRING init data is supported");
      Expect(",");
      e.text = String();
      Punct(",");
      entries.push_back(std::move(e));
    }
  }

  void StringTable() {
    // Options before BEGIN: LANGUAGE is read and dropped, since string entries keep no language,
    // and other bare words are skipped. A number or the end of input throws, so the loop always
    // ends.
    while (!IsWord("BEGIN") && !IsPunct("{")) {
      if (Word("LANGUAGE"))
        Language();
      else if (Word("CHARACTERISTICS") || Word("VERSION"))
        Int();
      else if (pos_ < t_.size() && Peek().kind == Token::Identifier)
        ++pos_;  // memory flags of old scripts: DISCARDABLE ...
      else
        throw Error(At(), "BEGIN expected");
    }
    ExpectBegin();
    // Each entry is an id, an optional comma and a string; ids must be unique across all string
    // tables of the script.
    while (!End()) {
      if (pos_ >= t_.size()) throw Error(At(), "END expected");
      StringEntry e;
      const Location at = At();
      e.id = Int();
      Punct(",");
      e.text = String();
      if (std::any_of(script_.strings.begin(), script_.strings.end(),
                      [&](const StringEntry& o) { return o.id == e.id; }))
        throw Error(at, "string " + std::to_string(e.id) + " is defined twice");
      script_.strings.push_back(std::move(e));
    }
  }

  // Both refer into the Source, which must outlive the Parser; t_ is its token list.
  const Source& src_;
  const std::vector<Token>& t_;
  size_t pos_ = 0;
  // Set by the last top-level LANGUAGE and copied into each dialog read after it.
  uint16_t language_ = 0;
  Script script_;
  // Keyed by dialog id; several DLGINIT blocks with one id share one list.
  std::map<int, std::vector<InitEntry>> init_;
  std::map<int, Location> initAt_;
};

}  // namespace

// Builds a Parser over the already preprocessed tokens and runs it once.
Script Parse(const Source& source) { return Parser(source).Run(); }

}  // namespace rcc
