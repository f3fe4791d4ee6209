// Reading the kept text of a drawing's file for what only the picture needs.
#include "file_styles.h"

#include <cmath>

#include <dbdatabase.h>
#include <dbstub.h>
#include <document.h>

namespace plot {

std::vector<dxf::Tag> tagsOf(const AcDbDatabase& db, AcDbObjectId id) {
  std::vector<dxf::Tag> tags;
  const dxf::Document* doc = dxf::documentOf(db);
  const AcDbStub* s = id.stub();
  if (!doc || !s || s->fileItem != 0 || s->rawOffset + size_t(s->rawLength) > doc->text.size())
    return tags;
  dxf::TagReader reader(std::string_view(doc->text).substr(s->rawOffset, s->rawLength));
  dxf::Tag t;
  try {
    while (reader.next(t)) tags.push_back(t);
  } catch (const dxf::FormatError&) {
    // The reader accepted this text once; a picture goes on with what it has.
  }
  return tags;
}

double realOf(const std::vector<dxf::Tag>& tags, int code, double fallback, size_t from) {
  for (size_t i = from; i < tags.size(); ++i)
    if (tags[i].code == code) {
      double v;
      return dxf::parseDouble(tags[i].value, v) && std::isfinite(v) ? v : fallback;
    }
  return fallback;
}

int intOf(const std::vector<dxf::Tag>& tags, int code, int fallback, size_t from) {
  for (size_t i = from; i < tags.size(); ++i)
    if (tags[i].code == code) {
      int64_t v;
      return dxf::parseInt(tags[i].value, v) && v >= INT32_MIN && v <= INT32_MAX ? int(v)
                                                                                 : fallback;
    }
  return fallback;
}

std::string_view textOf(const std::vector<dxf::Tag>& tags, int code, size_t from) {
  for (size_t i = from; i < tags.size(); ++i)
    if (tags[i].code == code) return dxf::trim(tags[i].value);
  return {};
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

namespace {

// A linetype record: its name (2) and its elements (49), each followed by the flags (74) that
// say whether a shape or text rides on it; those are drawn as their gap or dash alone.
void linetype(const std::vector<dxf::Tag>& rec, FileStyles& out) {
  std::string name = upper(textOf(rec, 2));
  if (name.empty()) return;
  std::vector<double> pattern;
  for (const dxf::Tag& t : rec) {
    double v;
    if (t.code == 49 && dxf::parseDouble(t.value, v) && std::isfinite(v)) pattern.push_back(v);
  }
  out.patterns[name] = std::move(pattern);
}

}  // namespace

// The header and the tables come before the blocks and entities; the scan stops there, so a
// large drawing costs no more than a small one.
FileStyles fileStylesOf(const AcDbDatabase& db) {
  FileStyles out;
  const dxf::Document* doc = dxf::documentOf(db);
  if (!doc) return out;
  dxf::TagReader reader(doc->text);
  dxf::Tag t;
  std::string_view section;
  bool nameNext = false;
  std::vector<dxf::Tag> rec;
  bool inLinetype = false;
  auto flush = [&] {
    if (inLinetype && !rec.empty()) linetype(rec, out);
    rec.clear();
  };
  try {
    while (reader.next(t)) {
      const std::string_view v = dxf::trim(t.value);
      if (nameNext) {
        nameNext = false;
        section = v;
        if (section == "BLOCKS" || section == "ENTITIES" || section == "OBJECTS") break;
        continue;
      }
      if (t.code == 0) {
        flush();
        inLinetype = section == "TABLES" && v == "LTYPE";
        if (v == "SECTION") nameNext = true;
        if (inLinetype) rec.push_back(t);
        continue;
      }
      if (section == "HEADER" && t.code == 9 && v == "$LTSCALE") {
        dxf::Tag value;
        double s;
        if (reader.next(value) && dxf::parseDouble(value.value, s) && std::isfinite(s) && s > 0)
          out.ltscale = s;
        continue;
      }
      if (inLinetype) rec.push_back(t);
    }
  } catch (const dxf::FormatError&) {
  }
  flush();
  return out;
}

}  // namespace plot
