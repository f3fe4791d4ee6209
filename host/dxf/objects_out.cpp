// Database objects as DXF group codes: whole for new objects, merged for changed ones.
#include "objects_out.h"

#include <charconv>
#include <cmath>

#include <acutads.h>
#include <dbdict.h>
#include <dbents.h>
#include <dbforeign.h>
#include <dbsymtb.h>
#include <dbxrecrd.h>

#include "tags.h"

namespace dxf {

// Writes upper-case hexadecimal without leading zeros, so 255 gives "FF". The buffer holds the 16
// digits of any 64-bit value.
std::string hex(uint64_t value) {
  char buf[20];
  auto r = std::to_chars(buf, buf + sizeof buf, value, 16);
  std::string s(buf, r.ptr);
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Uses the shortest round-trip form from to_chars. ".0" is appended only when the result has no
// '.', 'e' or 'n', so 5 becomes "5.0" while 1e+20 stays as it is. Zero, and also -0, is written as
// "0.0".
std::string real(double value) {
  if (value == 0) return "0.0";
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  std::string s(buf, r.ptr);
  if (s.find_first_of(".en") == std::string::npos) s += ".0";
  return s;
}

namespace {
// Converts radians to degrees, the inverse of the reader's factor, so π/2 is written as 90.
constexpr double kDeg = 180.0 / M_PI;

// Pairs the document, used for its text codec, with the description being filled. section()
// appends a part with its marker and the codes it owns, and merge() later replaces those codes in
// the tags that were read.
struct Builder {
  const Document& doc;
  OutObject& out;
  OutSection& section(const char* marker, std::set<int> owned) {
    out.sections.push_back({marker, {}, std::move(owned)});
    // Returns a reference into sections, which the next section() call may reallocate. Each
    // reference must be finished with before another section is added.
    return out.sections.back();
  }
  std::string text(const std::u16string_view s) const { return doc.codec->encode(s); }
};

void add(OutSection& s, int code, std::string value) { s.tags.push_back({code, std::move(value)}); }
// finite turns false once any real in the section is NaN or infinite and stays false. The value is
// written anyway.
void addReal(OutSection& s, int code, double v) {
  s.finite = s.finite && std::isfinite(v);
  add(s, code, real(v));
}
void addInt(OutSection& s, int code, int64_t v) { add(s, code, std::to_string(v)); }
// x goes under the given code and y and z under the code plus 10 and plus 20, so 10/20/30 or
// 11/21/31.
void addPoint(OutSection& s, int code, const AcGePoint3d& p) {
  addReal(s, code, p.x);
  addReal(s, code + 10, p.y);
  addReal(s, code + 20, p.z);
}

// A null id is written as handle "0".
std::string handleOf(AcDbObjectId id) { return id.isNull() ? "0" : hex(id.handle().value()); }

// Default values are left out: rotation 0, width factor 1, oblique 0, left justification and the
// default alignment. With secondMarker (TEXT only), a second AcDbText part owning just 73 carries
// the vertical mode; attributes write theirs as 74 in their own part.
void textPart(Builder& b, const AcDbText& t, bool secondMarker) {
  // The owned set lists codes even when they are not written, so on merge a value reset to its
  // default drops the old one; a rotation back to 0 removes the read 50.
  auto& s = b.section("AcDbText", {10, 20, 30, 40, 1, 50, 41, 51, 72, 11, 21, 31});
  addPoint(s, 10, t.position());
  addReal(s, 40, t.height());
  add(s, 1, b.text(t.textString()));
  if (t.rotation() != 0) addReal(s, 50, t.rotation() * kDeg);
  if (t.widthFactor() != 1) addReal(s, 41, t.widthFactor());
  if (t.oblique() != 0) addReal(s, 51, t.oblique() * kDeg);
  if (t.horizontalMode() != AcDb::kTextLeft) addInt(s, 72, t.horizontalMode());
  if (!t.isDefaultAlignment()) addPoint(s, 11, t.alignmentPoint());
  if (secondMarker) {
    auto& v = b.section("AcDbText", {73});
    if (t.verticalMode() != AcDb::kTextBase) addInt(v, 73, t.verticalMode());
  }
}

// Splits encoded text into chunks of at most 250 bytes without cutting a character or escape.
std::vector<std::string> chunks(const std::string& s) {
  // Repeatedly cuts 250 bytes ahead and backs up over UTF-8 continuation bytes (10xxxxxx) so that
  // no character is split. A 260-byte ASCII string gives pieces of 250 and 10 bytes.
  std::vector<std::string> out;
  size_t pos = 0;
  while (s.size() - pos > 250) {
    size_t cut = pos + 250;
    while (cut > pos && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    size_t esc = s.rfind('\\', cut - 1);
    // If a backslash lies within the 6 bytes before the cut, the cut moves onto it so the escape
    // starts the next piece.
    if (esc != std::string::npos && esc >= pos && cut - esc < 7) cut = esc;
    // If backing up reached pos, it falls back to a hard cut at 250 bytes.
    if (cut == pos) cut = pos + 250;
    out.push_back(s.substr(pos, cut - pos));
    pos = cut;
  }
  out.push_back(s.substr(pos));
  return out;
}
}  // namespace

// Clears and rebuilds the sections: an AcDbEntity part for any entity, then the parts of the first
// class that matches. Attribute and attribute definition are tested before text, since both are
// handled through textPart as AcDbText. Returns false when no type was set.
bool describe(const AcDbObject& obj, const Document& doc, OutObject& out) {
  Builder b{doc, out};
  out.sections.clear();
  if (auto* e = AcDbEntity::cast(&obj)) {
    out.entity = true;
    auto& s = b.section("AcDbEntity", {8, 62});
    add(s, 8, b.text(e->layer()));
    // By-layer colour 256 is left out, but 62 stays owned, so merging drops a stale 62.
    if (e->colorIndex() != 256) addInt(s, 62, e->colorIndex());
  }
  if (auto* line = AcDbLine::cast(&obj)) {
    out.type = "LINE";
    auto& s = b.section("AcDbLine", {10, 20, 30, 11, 21, 31});
    addPoint(s, 10, line->startPoint());
    addPoint(s, 11, line->endPoint());
  } else if (auto* c = AcDbCircle::cast(&obj)) {
    out.type = "CIRCLE";
    auto& s = b.section("AcDbCircle", {10, 20, 30, 40});
    addPoint(s, 10, c->center());
    addReal(s, 40, c->radius());
  } else if (auto* a = AcDbAttribute::cast(&obj)) {
    out.type = "ATTRIB";
    textPart(b, *a, false);
    auto& s = b.section("AcDbAttribute", {2, 70, 74});
    add(s, 2, b.text(a->tag()));
    addInt(s, 70, a->isInvisible() ? 1 : 0);
    if (a->verticalMode() != AcDb::kTextBase) addInt(s, 74, a->verticalMode());
  } else if (auto* d = AcDbAttributeDefinition::cast(&obj)) {
    out.type = "ATTDEF";
    textPart(b, *d, false);
    auto& s = b.section("AcDbAttributeDefinition", {3, 2, 70, 74});
    add(s, 3, b.text(d->prompt()));
    add(s, 2, b.text(d->tag()));
    addInt(s, 70, d->isInvisible() ? 1 : 0);
    if (d->verticalMode() != AcDb::kTextBase) addInt(s, 74, d->verticalMode());
  } else if (auto* t = AcDbText::cast(&obj)) {
    out.type = "TEXT";
    textPart(b, *t, true);
  } else if (auto* m = AcDbMText::cast(&obj)) {
    out.type = "MTEXT";
    auto& s = b.section("AcDbMText", {10, 20, 30, 40, 41, 71, 1, 3, 50});
    addPoint(s, 10, m->location());
    addReal(s, 40, m->textHeight());
    addReal(s, 41, m->width());
    addInt(s, 71, m->attachment());
    // Encodes the contents, then splits them. Every piece but the last goes under 3 and the last
    // under 1, matching how the reader joins them. 600 ASCII bytes give 250 and 250 under 3 and
    // 100 under 1.
    std::vector<std::string> parts = chunks(b.text(m->contents()));
    for (size_t i = 0; i + 1 < parts.size(); ++i) add(s, 3, parts[i]);
    add(s, 1, parts.back());
    if (m->rotation() != 0) addReal(s, 50, m->rotation() * kDeg);
  } else if (auto* r = AcDbBlockReference::cast(&obj)) {
    out.type = "INSERT";
    auto& s = b.section("AcDbBlockReference", {66, 2, 10, 20, 30, 41, 42, 43, 50});
    // The iterator only tells whether any attribute exists. When one does, 66 = 1 is written.
    AcDbObjectIterator* it = r->attributeIterator();
    bool attributes = !it->done();
    delete it;
    if (attributes) addInt(s, 66, 1);
    // The block name comes from the record through peek. When that gives no symbol table record, 2
    // is written empty.
    auto* btr = AcDbSymbolTableRecord::cast(AcDbDatabase::peek(r->blockTableRecord()));
    add(s, 2, btr ? b.text(btr->getName()) : std::string());
    addPoint(s, 10, r->position());
    AcGeScale3d sc = r->scaleFactors();
    // Scale factors of 1 are left out, but their codes stay owned.
    if (sc.sx != 1) addReal(s, 41, sc.sx);
    if (sc.sy != 1) addReal(s, 42, sc.sy);
    if (sc.sz != 1) addReal(s, 43, sc.sz);
    if (r->rotation() != 0) addReal(s, 50, r->rotation() * kDeg);
  } else if (auto* pl = AcDb2dPolyline::cast(&obj)) {
    out.type = "POLYLINE";
    auto& s = b.section("AcDb2dPolyline", {66, 10, 20, 30, 70});
    // Always writes 66 = 1. The point carries only the elevation, in z.
    addInt(s, 66, 1);
    addPoint(s, 10, AcGePoint3d(0, 0, pl->elevation()));
    addInt(s, 70, pl->isClosed() ? 1 : 0);
  } else if (auto* v = AcDb2dVertex::cast(&obj)) {
    out.type = "VERTEX";
    // An empty AcDbVertex part that owns nothing, so on merge the read part under that marker is
    // kept as it was.
    b.section("AcDbVertex", {});
    auto& s = b.section("AcDb2dVertex", {10, 20, 30, 42});
    addPoint(s, 10, v->position());
    if (v->bulge() != 0) addReal(s, 42, v->bulge());
    // 70 is written only for a new vertex and is not owned, so a changed vertex keeps the flags it
    // was read with.
    if (obj.isNewObject()) addInt(s, 70, 0);
  } else if (auto* lw = AcDbPolyline::cast(&obj)) {
    // Read-only here: a changed light-weight polyline keeps the geometry it was read with.
    out.type = "LWPOLYLINE";
    // Owns no codes, so merge keeps every read code; only a new polyline writes its count, flags,
    // elevation and vertices.
    auto& s = b.section("AcDbPolyline", {});
    if (obj.isNewObject()) {
      addInt(s, 90, lw->numVerts());
      addInt(s, 70, lw->isClosed() ? 1 : 0);
      if (lw->elevation() != 0) addReal(s, 38, lw->elevation());
      for (unsigned i = 0; i < lw->numVerts(); ++i) {
        AcGePoint2d p;
        double bulge = 0;
        lw->getPointAt(i, p);
        lw->getBulgeAt(i, bulge);
        addReal(s, 10, p.x);
        addReal(s, 20, p.y);
        if (bulge != 0) addReal(s, 42, bulge);
      }
    }
  } else if (auto* f = AcDbForeignEntity::cast(&obj)) {
    // Only the type is set. Beyond the entity part nothing is owned, so merge keeps the read tags.
    out.type = f->dxfType();
  } else if (auto* dict = AcDbDictionary::cast(&obj)) {
    out.type = "DICTIONARY";
    // Erased entries are skipped. The handle goes under 360 for a hard owner and under 350
    // otherwise; the reader accepts both.
    auto& s = b.section("AcDbDictionary", {280, 281, 3, 350, 360});
    if (dict->isHardOwner()) addInt(s, 280, 1);
    addInt(s, 281, dict->mergeStyle());
    for (const auto& entry : dict->entries()) {
      if (entry.second.isErased()) continue;
      add(s, 3, b.text(entry.first));
      add(s, dict->isHardOwner() ? 360 : 350, handleOf(entry.second));
    }
  } else if (auto* x = AcDbXrecord::cast(&obj)) {
    out.type = "XRECORD";
    // Owns every code from -5 to 1071, which is more than 1000 codes, so merge replaces the whole
    // read body, extended data included.
    std::set<int> all;
    for (int c = -5; c < 1072; ++c) all.insert(c);
    auto& s = b.section("AcDbXrecord", all);
    addInt(s, 280, x->mergeStyle());
    for (const auto& item : x->items()) {
      switch (item.type) {
        case RTSTR:
          add(s, item.code, b.text(item.text));
          break;
        case RTREAL:
          addReal(s, item.code, item.real[0]);
          break;
        case RTSHORT:
        case RTLONG:
        case RTINT64:
          addInt(s, item.code, item.integer);
          break;
        case RTENAME:
          add(s, item.code, handleOf(item.id));
          break;
        case RT3DPOINT:
          addPoint(s, item.code, AcGePoint3d(item.real[0], item.real[1], item.real[2]));
          break;
        default:
          break;
      }
    }
  } else if (auto* layer = AcDbLayerTableRecord::cast(&obj)) {
    out.type = "LAYER";
    b.section("AcDbSymbolTableRecord", {});
    auto& s = b.section("AcDbLayerTableRecord", {2, 62});
    add(s, 2, b.text(layer->getName()));
    // A new layer gets flags 0 and linetype Continuous. Neither code is owned, so a changed layer
    // keeps its read 70 and 6.
    if (obj.isNewObject()) addInt(s, 70, 0);
    // An off layer is written with a negative colour, so off with colour 7 gives -7, as the reader
    // expects.
    addInt(s, 62, layer->isOff() ? -layer->colorIndex() : layer->colorIndex());
    if (obj.isNewObject()) add(s, 6, "Continuous");
  } else if (AcDbBlockTableRecord::cast(&obj)) {
    // Has no parts, so its read tags are kept whole on merge.
    out.type = "BLOCK_RECORD";
  } else if (auto* fo = AcDbForeignObject::cast(&obj)) {
    out.type = fo->dxfType();
  }
  return !out.type.empty();
}

namespace {
// The header of a new object: type, handle, reactors (objects), extension dictionary, owner.
void header(const AcDbObject& obj, const Document& doc, const OutObject& desc,
            std::vector<OutTag>& out) {
  // The handle is written from R13 on, or in an R12 document that has handles, and R12 stops right
  // after it. For a non-entity with an owner, a reactors group naming that owner comes next, then
  // the group for a live extension dictionary, and last the owner 330.
  out.push_back({0, desc.type});
  if (doc.version >= R13 || doc.handles) out.push_back({5, hex(obj.handle().value())});
  if (doc.version < R13) return;
  if (!desc.entity && !obj.ownerId().isNull()) {
    out.push_back({102, "{ACAD_REACTORS"});
    out.push_back({330, handleOf(obj.ownerId())});
    out.push_back({102, "}"});
  }
  if (!obj.extensionDictionary().isNull() && !obj.extensionDictionary().isErased()) {
    out.push_back({102, "{ACAD_XDICTIONARY"});
    out.push_back({360, handleOf(obj.extensionDictionary())});
    out.push_back({102, "}"});
  }
  out.push_back({330, handleOf(obj.ownerId())});
}
}  // namespace

// Writes the header, then each section's tags, each part preceded by its 100 marker from R13 on.
// Every tag is written here, owned or not.
std::vector<OutTag> generate(const AcDbObject& obj, const Document& doc, const OutObject& desc) {
  std::vector<OutTag> out;
  header(obj, doc, desc, out);
  for (const auto& s : desc.sections) {
    if (doc.version >= R13) out.push_back({100, s.marker});
    out.insert(out.end(), s.tags.begin(), s.tags.end());
  }
  return out;
}

// Reparses the object's raw tags. The header is kept except for the extension dictionary group,
// which is rebuilt from the database. In each read part, the codes owned by the matching section
// are swapped for its fresh values, and codes it does not own stay in place.
std::vector<OutTag> merge(const AcDbObject& obj, const Document& doc, const OutObject& desc,
                          std::string_view raw) {
  struct RawTag {
    int code;
    std::string value;
  };
  std::vector<RawTag> tags;
  TagReader reader(raw);
  Tag t;
  while (reader.next(t)) tags.push_back({t.code, std::string(t.value)});

  // Header: everything before the first subclass marker; the extension dictionary group is
  // the database's.
  size_t firstMarker = 0;
  while (firstMarker < tags.size() && tags[firstMarker].code != 100) ++firstMarker;
  // Markers are used only from R13 on and when a 100 is present; otherwise the whole object is
  // treated as one body.
  bool markers = doc.version >= R13 && firstMarker < tags.size();
  std::vector<OutTag> out;
  size_t reactorsEnd = 0, handleAt = 0;
  std::string group;
  size_t headerEnd = markers ? firstMarker : tags.size();
  for (size_t i = 0; i < (markers ? firstMarker : tags.size()); ++i) {
    const RawTag& r = tags[i];
    if (r.code == 102) {
      std::string_view v = trim(r.value);
      if (!v.empty() && v[0] == '{')
        group = std::string(v);
      else if (v == "}") {
        bool wasXdict = group == "{ACAD_XDICTIONARY";
        // Records the out index just past the reactors group's closing "}", which is pushed below.
        if (group == "{ACAD_REACTORS") reactorsEnd = out.size() + 1;
        group.clear();
        if (wasXdict) continue;
      }
      // The tags of the extension dictionary group, braces included, are dropped here.
      if (group == "{ACAD_XDICTIONARY") continue;
    } else if (group == "{ACAD_XDICTIONARY") {
      continue;
    }
    // handleAt is one past the handle's index; zero means no handle was seen.
    if (r.code == 5 && !handleAt) handleAt = out.size() + 1;
    // Without markers, the header ends at the first tag after the type that is not 5, 102 or 330.
    if (!markers && i > 0 && r.code != 5 && r.code != 102 && r.code != 330) {
      // R12: the whole entity is one part; handled below.
      headerEnd = i;
      break;
    }
    out.push_back({r.code, r.value});
  }
  if (doc.version >= R13 && !obj.extensionDictionary().isNull() &&
      !obj.extensionDictionary().isErased()) {
    // The dictionary group goes after the reactors group, else after the handle, else at the end
    // of the header. For 0, 5, {ACAD_REACTORS, 330, }, 330, reactorsEnd is 5, so the group goes in
    // just before the owner 330.
    size_t at = reactorsEnd ? reactorsEnd : handleAt ? handleAt : out.size();
    std::vector<OutTag> x = {
        {102, "{ACAD_XDICTIONARY"}, {360, handleOf(obj.extensionDictionary())}, {102, "}"}};
    out.insert(out.begin() + static_cast<long>(at), x.begin(), x.end());
  }

  // Parts: each of the database's parts replaces the codes it owns in the read part of the same
  // marker (the n-th of that marker), at the place of the first one; without markers (R12) all
  // parts go into the one body.
  std::vector<std::pair<std::string, std::vector<RawTag>>> parts;
  size_t bodyStart = headerEnd;
  if (!markers) {
    parts.push_back({"", {}});
    for (size_t i = bodyStart; i < tags.size(); ++i) parts.back().second.push_back(tags[i]);
  } else {
    for (size_t i = firstMarker; i < tags.size(); ++i) {
      if (tags[i].code == 100) parts.push_back({std::string(trim(tags[i].value)), {}});
      parts.back().second.push_back(tags[i]);
    }
  }
  // With markers, each read part takes the first unused section with its marker, so a TEXT's
  // second AcDbText part gets the section that owns 73. Without markers, every section goes to the
  // one body.
  std::vector<bool> used(desc.sections.size(), false);
  for (auto& [marker, body] : parts) {
    std::vector<const OutSection*> mine;
    for (size_t k = 0; k < desc.sections.size(); ++k) {
      if (used[k]) continue;
      if (!markers || desc.sections[k].marker == marker) {
        mine.push_back(&desc.sections[k]);
        used[k] = true;
        if (markers) break;
      }
    }
    std::set<int> owned;
    std::vector<OutTag> fresh;
    // Only tags whose code the section owns become fresh, so a written but unowned tag such as a
    // new vertex's 70 is left out.
    for (const auto* s : mine) {
      owned.insert(s->owned.begin(), s->owned.end());
      for (const auto& tag : s->tags)
        if (s->owned.count(tag.code)) fresh.push_back(tag);
    }
    bool placed = false;
    for (const auto& r : body) {
      bool xdata = r.code >= 1000;
      // An owned read tag is dropped, and the fresh tags go in where the first one stood. Extended
      // data codes count as owned only when the set has at least 1000 codes, which only the
      // xrecord's set has.
      if (owned.count(r.code) && !(xdata && owned.size() < 1000)) {
        if (!placed) out.insert(out.end(), fresh.begin(), fresh.end());
        placed = true;
        continue;
      }
      // If no owned code came before extended data, or before a 102 group in an R12 body, the
      // fresh tags are placed ahead of it.
      if (!placed && (xdata || (r.code == 102 && !markers))) {
        out.insert(out.end(), fresh.begin(), fresh.end());
        placed = true;
      }
      out.push_back({r.code, r.value});
    }
    // A part in which none of its codes were read gets the fresh tags at its end.
    if (!placed) out.insert(out.end(), fresh.begin(), fresh.end());
  }
  return out;
}

}  // namespace dxf
