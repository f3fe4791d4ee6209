// Writing the compiled resources as a C++ source that registers them for its module.
#include "rc_emit.h"

#include <cstdio>
#include <sstream>

namespace rcc {
namespace {

// A UTF-16 literal that survives any compiler's source charset: ASCII as itself, everything
// else as \u escapes (\U for pairs of surrogates), control characters in octal.
std::string Literal(const std::u16string& s) {
  std::string out = "u\"";
  char buf[16];
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    if (c == u'"' || c == u'\\') {
      out += '\\';
      out += char(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else if (c < 0x20 || c == 0x7F) {
      std::snprintf(buf, sizeof buf, "\\%03o", unsigned(c));
      out += buf;
    } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
               s[i + 1] < 0xE000) {
      unsigned cp = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      std::snprintf(buf, sizeof buf, "\\U%08X", cp);
      out += buf;
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      out += "\\uFFFD";  // a lone surrogate cannot be written as an escape
    } else {
      std::snprintf(buf, sizeof buf, "\\u%04X", unsigned(c));
      out += buf;
    }
  }
  return out + "\"";
}

std::string Hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08Xu", v);
  return buf;
}

}  // namespace

std::string Emit(const Script& script, const std::string& sourceName) {
  std::ostringstream o;
  o << "// Resources compiled by rcc from " << sourceName << "; generated, do not edit.\n"
    << "#include \"user_templates.h\"\n\nnamespace {\n\n";
  for (const Dialog& d : script.dialogs) {
    const std::string n = std::to_string(d.id);
    o << "const DialogItemTemplate kItems" << n << "[] = {\n";
    for (const Control& c : d.controls)
      o << "    {" << Hex(c.style) << ", " << Hex(c.exStyle) << ", " << c.x << ", " << c.y << ", "
        << c.cx << ", " << c.cy << ", " << c.id << ", " << Literal(c.className) << ", "
        << Literal(c.text) << "},\n";
    if (d.controls.empty()) o << "    {0, 0, 0, 0, 0, 0, 0, u\"\", u\"\"},\n";
    o << "};\n";
    o << "const DialogInitEntry kInit" << n << "[] = {\n";
    for (const InitEntry& e : d.init)
      o << "    {" << e.controlId << ", " << e.message << ", " << Literal(e.text) << "},\n";
    if (d.init.empty()) o << "    {0, 0, u\"\"},\n";
    o << "};\n";
    o << "const DialogTemplate kDialog" << n << " = {" << d.id << ", " << d.language << ", "
      << Hex(d.style) << ", " << Hex(d.exStyle) << ", " << d.x << ", " << d.y << ", " << d.cx
      << ", " << d.cy << ", " << Literal(d.caption) << ", " << Literal(d.fontName) << ", "
      << d.pointSize << ", " << d.weight << ", " << d.italic << ", " << d.charset << ", kItems" << n
      << ", " << d.controls.size() << ", kInit" << n << ", " << d.init.size() << "};\n\n";
  }
  o << "const DialogTemplate* const kDialogs[] = {";
  for (const Dialog& d : script.dialogs) o << "&kDialog" << d.id << ", ";
  if (script.dialogs.empty()) o << "nullptr";
  o << "};\n";
  o << "const StringResource kStrings[] = {\n";
  for (const StringEntry& s : script.strings)
    o << "    {" << s.id << ", " << Literal(s.text) << "},\n";
  if (script.strings.empty()) o << "    {0, u\"\"},\n";
  o << "};\n";
  o << "const ModuleResources kResources = {kDialogs, " << script.dialogs.size() << ", kStrings, "
    << script.strings.size() << "};\n\n";
  o << "// Registered under the instance handle of the module this source is linked into.\n"
    << "struct Registration {\n"
    << "  HINSTANCE instance = user::ModuleOfAddress(&kResources);\n"
    << "  Registration() { user::RegisterModuleResources(instance, &kResources); }\n"
    << "  ~Registration() { user::UnregisterModuleResources(instance, &kResources); }\n"
    << "} const registration;\n\n"
    << "}  // namespace\n";
  return o.str();
}

}  // namespace rcc
