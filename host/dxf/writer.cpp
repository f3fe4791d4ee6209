// Writing a database back as DXF: untouched text as read, changed and new objects from the
// database, new objects at the places the file keeps for them; a file is streamed to the
// system's one file writer.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include <dbents.h>
#include <dbsymtb.h>

#include "atomic_file.h"
#include "document.h"
#include "dxf.h"
#include "objects_out.h"
#include "tags.h"

namespace dxf {
namespace {

// The text goes to a sink piece by piece (a file is written as it is made, never held whole),
// or, without a sink, stays in one string.
using Sink = std::function<cadhost::Status(std::string_view)>;

class Writer {
 public:
  Writer(const AcDbDatabase& db, const Document& doc) : m_db(db), m_doc(doc) {}
  // Refuses, before anything is written, a drawing whose new objects have no place in the file
  // or whose objects hold a number that is not finite.
  cadhost::Status check();
  // Writes the whole text to the sink (after check()); the first failure of the sink.
  cadhost::Status run(const Sink& sink);
  // The text when run without a sink.
  std::string text() && { return std::move(m_out); }

 private:
  static constexpr size_t kChunk = 1 << 16;
  void put(std::string_view bytes) {
    m_out.append(bytes);
    if (m_sink && m_out.size() >= kChunk) flush();
  }
  void flush() {
    if (m_sink && m_status && !m_out.empty()) m_status = m_sink(m_out);
    if (m_sink) m_out.clear();
  }
  void tag(int code, std::string_view value) {
    // Right-aligned in three columns ("  0", " 10", "330"), as the host writes group codes.
    char buf[8];
    const char* end = std::to_chars(std::begin(buf), std::end(buf), code).ptr;
    const size_t digits = static_cast<size_t>(end - buf);
    if (digits < 3) put(std::string_view("   ", 3 - digits));
    put(std::string_view(buf, digits));
    put(m_doc.eol);
    put(value);
    put(m_doc.eol);
  }
  void tags(const std::vector<OutTag>& list) {
    for (const auto& t : list) tag(t.code, t.value);
  }
  void object(AcDbStub* s);
  void seqend(AcDbStub* owner);
  void classify(const std::vector<AcDbObjectId>& ids);
  bool hasNewObjects() const {
    return !m_newSpaceEntities.empty() || !m_newLayers.empty() || !m_newObjects.empty() ||
           !m_newBlockEntities.empty();
  }
  static bool sameTags(const std::vector<OutTag>& made, std::string_view raw);

  const AcDbDatabase& m_db;
  const Document& m_doc;
  Sink m_sink;
  cadhost::Status m_status;
  std::string m_out;
  std::vector<AcDbStub*> m_newSpaceEntities, m_newLayers, m_newObjects;
  std::map<AcDbStub*, std::vector<AcDbStub*>> m_newBlockEntities;
  bool m_anyNew = false;
};

bool isSpaceName(const ACHAR* name) {
  std::u16string n(name);
  for (auto& c : n)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return n == u"*MODEL_SPACE" || n == u"*PAPER_SPACE";
}

// New objects by the place they are written: entities of the two spaces in ENTITIES, entities of
// blocks before their ENDBLK, layers before the LAYER table's end, other objects in OBJECTS.
// Vertices and attributes go with their owner.
void Writer::classify(const std::vector<AcDbObjectId>& ids) {
  for (const AcDbObjectId& id : ids) {
    AcDbStub* s = id.stub();
    if (!s->object || s->erased || s->fileItem != -1) continue;
    const AcDbObject* obj = s->object;
    if (AcDbEntity::cast(obj)) {
      auto* btr = AcDbBlockTableRecord::cast(AcDbDatabase::peek(obj->ownerId()));
      if (!btr) continue;
      if (isSpaceName(btr->getName()))
        m_newSpaceEntities.push_back(s);
      else
        m_newBlockEntities[btr->stub()].push_back(s);
    } else if (AcDbLayerTableRecord::cast(obj)) {
      m_newLayers.push_back(s);
    } else if (!AcDbSymbolTable::cast(obj) && !AcDbSymbolTableRecord::cast(obj)) {
      m_newObjects.push_back(s);
    }
  }
}

bool Writer::sameTags(const std::vector<OutTag>& made, std::string_view raw) {
  TagReader reader(raw);
  Tag t;
  size_t i = 0;
  while (reader.next(t)) {
    if (i >= made.size() || made[i].code != t.code || trim(made[i].value) != trim(t.value))
      return false;
    ++i;
  }
  return i == made.size();
}

void Writer::object(AcDbStub* s) {
  if (!s || !s->object || s->erased) return;
  const AcDbObject& obj = *s->object;
  std::string_view raw = s->fileItem >= 0
                             ? std::string_view(m_doc.text).substr(s->rawOffset, s->rawLength)
                             : std::string_view();
  OutObject desc;
  bool asRead = s->fileItem >= 0 && !s->modified;
  if (asRead) {
    put(raw);
  } else if (!describe(obj, m_doc, desc)) {
    if (!raw.empty()) put(raw);  // nothing the database could add to it
  } else if (!raw.empty()) {
    std::vector<OutTag> made = merge(obj, m_doc, desc, raw);
    if (sameTags(made, raw))
      put(raw);
    else
      tags(made);
  } else {
    tags(generate(obj, m_doc, desc));
  }
  std::vector<AcDbObjectId> owned;
  obj.ownedSubobjects(owned);
  for (const auto& id : owned) object(id.stub());
  // A SEQEND closes the vertices of a polyline, and the attributes of a block reference that has
  // any or was written as read with its SEQEND.
  bool attributes = false;
  if (AcDbBlockReference::cast(&obj)) {
    for (const auto& id : owned) attributes = attributes || !id.isErased();
    attributes = attributes || (asRead && m_doc.seqends.count(s));
  }
  if (AcDb2dPolyline::cast(&obj) || attributes) seqend(s);
}

void Writer::seqend(AcDbStub* owner) {
  auto it = m_doc.seqends.find(owner);
  if (it != m_doc.seqends.end()) {
    put(it->second);
    return;
  }
  const AcDbObject& obj = *owner->object;
  AcDbObjectId id;
  if (auto* pl = AcDb2dPolyline::cast(&obj)) id = pl->seqendId();
  if (auto* ref = AcDbBlockReference::cast(&obj)) id = ref->seqendId();
  tag(0, "SEQEND");
  if (m_doc.version >= R13 || m_doc.handles) tag(5, hex(id.handle().value()));
  if (m_doc.version >= R13) {
    tag(330, hex(owner->handle));
    tag(100, "AcDbEntity");
  }
  tag(8, m_doc.codec->encode(static_cast<const AcDbEntity&>(obj).layer()));
}

cadhost::Status Writer::check() {
  std::vector<AcDbObjectId> ids = m_db.allIds();
  classify(ids);
  m_anyNew = hasNewObjects();
  for (const AcDbObjectId& id : ids) {
    const AcDbStub* s = id.stub();
    if (!s->object || s->erased || (s->fileItem >= 0 && !s->modified)) continue;
    OutObject desc;
    if (describe(*s->object, m_doc, desc) && !desc.finite())
      return cadhost::Status::Error(desc.type + " " + hex(s->handle) +
                                    " holds a number that is not finite (nan or infinity); "
                                    "nothing was written");
  }
  // What finds no place (an R12 file has no OBJECTS section, a drawing may lack a LAYER table,
  // blocks made here have no BLOCK yet) would be lost: refuse rather than drop it unseen.
  bool entities = false, layers = false, objects = false;
  std::set<AcDbStub*> blocks;
  for (const Item& item : m_doc.items) {
    entities = entities || item.kind == Item::kEntitiesEnd || item.kind == Item::kEntitiesSection;
    layers = layers || item.kind == Item::kLayersEnd;
    objects = objects || item.kind == Item::kObjectsEnd || item.kind == Item::kObjectsSection;
    if (item.kind == Item::kBlockEnd) blocks.insert(item.stub);
  }
  size_t lost = (entities ? 0 : m_newSpaceEntities.size()) + (layers ? 0 : m_newLayers.size()) +
                (objects ? 0 : m_newObjects.size());
  for (const auto& [block, list] : m_newBlockEntities)
    if (!blocks.count(block)) lost += list.size();
  if (lost)
    return cadhost::Status::Error(
        std::to_string(lost) + " new object(s) have no place in this " + m_doc.acadver +
        " drawing (dictionaries and xrecords need R13 or later; layers need a LAYER table; new "
        "blocks are not written); nothing was written");
  return {};
}

cadhost::Status Writer::run(const Sink& sink) {
  m_sink = sink;
  if (!m_sink) m_out.reserve(m_doc.text.size() + (1 << 16));
  for (const Item& item : m_doc.items) {
    switch (item.kind) {
      case Item::kRaw:
        put(item.raw);
        break;
      case Item::kObjects:
        for (size_t i = item.first; i < item.first + item.count; ++i) object(m_doc.order[i]);
        break;
      case Item::kHandseed: {
        // Objects that only the database holds (tables an R12 file lacks) take handles too, so
        // the seed is raised only when new objects are written.
        uint64_t seed = m_db.handseed().value();
        if (seed == m_doc.readHandseed || !m_anyNew) {
          put(item.raw);
        } else {
          tag(9, "$HANDSEED");
          tag(5, hex(seed));
        }
        break;
      }
      case Item::kClayer: {
        auto* rec = AcDbSymbolTableRecord::cast(AcDbDatabase::peek(m_db.clayer()));
        std::string name = rec ? m_doc.codec->encode(rec->getName()) : m_doc.readClayer;
        if (name == m_doc.readClayer) {
          put(item.raw);
        } else {
          tag(9, "$CLAYER");
          tag(8, name);
        }
        break;
      }
      case Item::kCodePage:
        tag(9, "$DWGCODEPAGE");
        tag(3, m_doc.codePage);
        break;
      // A file may repeat a section or a block: new objects go to the first place only.
      case Item::kEntitiesEnd:
        for (AcDbStub* s : m_newSpaceEntities) object(s);
        m_newSpaceEntities.clear();
        break;
      case Item::kBlockEnd: {
        auto it = m_newBlockEntities.find(item.stub);
        if (it != m_newBlockEntities.end()) {
          for (AcDbStub* s : it->second) object(s);
          m_newBlockEntities.erase(it);
        }
        break;
      }
      case Item::kLayersEnd:
        for (AcDbStub* s : m_newLayers) object(s);
        m_newLayers.clear();
        break;
      case Item::kObjectsEnd:
        for (AcDbStub* s : m_newObjects) object(s);
        m_newObjects.clear();
        break;
      case Item::kEntitiesSection:
        if (m_newSpaceEntities.empty()) break;
        tag(0, "SECTION");
        tag(2, "ENTITIES");
        for (AcDbStub* s : m_newSpaceEntities) object(s);
        m_newSpaceEntities.clear();
        tag(0, "ENDSEC");
        break;
      case Item::kObjectsSection:
        if (m_newObjects.empty()) break;
        tag(0, "SECTION");
        tag(2, "OBJECTS");
        for (AcDbStub* s : m_newObjects) object(s);
        m_newObjects.clear();
        tag(0, "ENDSEC");
        break;
    }
  }
  flush();
  return m_status;
}

}  // namespace

cadhost::Result<std::string> writeString(const AcDbDatabase& db) {
  const Document* doc = documentOf(db);
  if (!doc)
    return cadhost::Status::Error(
        "the drawing has no DXF form (it was neither read from a file nor made by NEW)");
  Writer writer(db, *doc);
  if (cadhost::Status s = writer.check(); !s) return s;
  if (cadhost::Status s = writer.run(nullptr); !s) return s;
  return std::move(writer).text();
}

// Everything that could refuse the drawing is asked before the file is opened, so a refused
// save leaves even a file written in place untouched.
cadhost::Status writeFile(const AcDbDatabase& db, const std::string& path) {
  const Document* doc = documentOf(db);
  if (!doc)
    return cadhost::Status::Error(
        path + ": the drawing has no DXF form (it was neither read from a file nor made by NEW)");
  Writer writer(db, *doc);
  if (cadhost::Status s = writer.check(); !s)
    return cadhost::Status::Error(path + ": " + s.message());
  FileOut out;
  cadhost::Status s = out.open(path);
  if (s) s = writer.run([&out](std::string_view bytes) { return out.write(bytes); });
  if (s) s = out.commit();
  return s;
}

}  // namespace dxf
