// Parsing of cadhost's command-line options.
#include "options.h"

namespace cadhost {

const char* usageText() {
  return "usage: cadhost [--gui] [--registry FILE] [--load MODULE]... [--script FILE] [DRAWING]\n";
}

OptionsParse parseOptions(const std::vector<std::string>& args) {
  OptionsParse result;
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        result.error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--gui") {
      o.gui = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--registry") {
      const std::string* v = value("a file");
      if (!v) return result;
      o.registry = *v;
    } else if (a == "--load") {
      const std::string* v = value("a module");
      if (!v) return result;
      o.modules.push_back(*v);
    } else if (a == "--script") {
      const std::string* v = value("a file");
      if (!v) return result;
      if (!o.script.empty()) {
        result.error = "--script given twice";
        return result;
      }
      o.script = *v;
    } else if (a.size() > 1 && a[0] == '-') {
      result.error = "unknown option " + a;
      return result;
    } else {
      if (!o.drawing.empty()) {
        result.error = "only one drawing can be given: " + o.drawing + ", " + a;
        return result;
      }
      o.drawing = a;
    }
  }
  result.options = o;
  return result;
}

}  // namespace cadhost
