// What our resource compiler reads out of a resource script: dialogs with their controls,
// dialog init data and string tables, with texts already in UTF-16.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rcc {

struct Location {
  std::string file;
  int line = 0;
};

// A fault in the script, named by file and line.
class Error : public std::runtime_error {
 public:
  Error(const Location& at, const std::string& what)
      : std::runtime_error(at.file + ":" + std::to_string(at.line) + ": " + what) {}
};

struct Control {
  std::u16string className;  // "Button", "Edit", "Static", "ComboBox", "SysListView32" ...
  std::u16string text;
  int id = -1;
  int x = 0, y = 0, cx = 0, cy = 0;
  uint32_t style = 0;
  uint32_t exStyle = 0;
};

struct InitEntry {
  int controlId = 0;
  uint32_t message = 0;
  std::u16string text;
};

struct Dialog {
  int id = 0;
  uint16_t language = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  std::u16string caption;
  std::u16string fontName;
  int pointSize = 0, weight = 0, italic = 0, charset = 1;
  std::vector<Control> controls;
  std::vector<InitEntry> init;  // from the DLGINIT resource of the same id
};

struct StringEntry {
  int id = 0;
  std::u16string text;
};

struct Script {
  std::vector<Dialog> dialogs;
  std::vector<StringEntry> strings;
};

}  // namespace rcc
