// Reading a text DXF file into a database, keeping everything else as it was read.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <unordered_map>

#include <dbdict.h>
#include <dbents.h>
#include <dbforeign.h>
#include <dbsymtb.h>
#include <korvane_text.h>

#include "document.h"
#include "dxf.h"
#include "objects_in.h"

namespace dxf {
namespace {

// Marks an object that came from the file (or stands for raw text) as not new.
constexpr int32_t kRepresentedElsewhere = -2;

// Offsets into the text are kept in 32 bits.
constexpr uint64_t kMaxFileSize = (uint64_t{1} << 32) - 1;

std::string hexHandle(uint64_t h) {
  std::ostringstream out;
  out << std::hex << std::uppercase << h;
  return out.str();
}

std::string utf8(std::u16string_view s) { return korvane::text::Utf16ToUtf8(s); }

class Reader {
 public:
  Reader(Document& doc, AcDbDatabase& db, const std::string& name,
         const std::vector<size_t>& removed)
      : m_doc(doc), m_db(db), m_tr(doc.text), m_name(name), m_removed(removed) {
    m_mark = doc.text.data();
    m_doc.codec = std::make_unique<TextCodec>(false, "ANSI_1252");
    m_ctx.codec = m_doc.codec.get();
    m_ctx.idOf = [this](uint64_t h) { return idOf(h); };
    m_ctx.blockNames = &m_blockNames;
  }
  void run();

 private:
  bool next(Tag& t) {
    if (!m_tr.next(t)) return false;
    if ((t.code == 5 || t.code == 105) && !m_inXrecord && !m_inHeader) {
      uint64_t h;
      if (parseHex(t.value, h)) {
        if (h > m_maxHandle) m_maxHandle = h;
        if (h) {
          if (!m_handles.empty() && h <= m_handles.back().handle) m_handlesAscending = false;
          m_handles.push_back({h, t.line});
        }
      }
    }
    if (m_checkUtf8 && !isValidUtf8(t.value)) {
      warn(t.line + 1, "invalid UTF-8; the bytes are kept as they are and written back unchanged");
      m_checkUtf8 = false;  // once per file
    }
    return true;
  }
  // A note on standard error that does not refuse the file.
  void warn(size_t line, const std::string& what) {
    std::cerr << m_name << ":" << fileLine(m_removed, line) << ": " << what << "\n";
  }
  Tag expect(const char* where) {
    Tag t;
    if (!next(t))
      throw FormatError(m_tr.line(), std::string("the file ends inside ") + where + " (no EOF)");
    return t;
  }
  // The tags of one entity or object: `first` and every pair up to the next group 0.
  void collect(const Tag& first, std::vector<Tag>& out) {
    out.clear();
    out.push_back(first);
    Tag t;
    while (true) {
      if (!next(t))
        throw FormatError(m_tr.line(),
                          "the file ends inside " + quoted(trim(first.value)) + " (no EOF)");
      if (t.code == 0) {
        m_tr.unread(t);
        return;
      }
      out.push_back(t);
    }
  }
  void flushTo(const char* p) {
    if (p > m_mark) m_doc.items.push_back({Item::kRaw, std::string_view(m_mark, p - m_mark)});
    m_mark = p;
  }
  void pushItem(Item::Kind kind, AcDbStub* stub, const char* begin, const char* end) {
    flushTo(begin);
    if (kind == Item::kObjects) {
      // Objects that follow each other share one item: a drawing has hundreds of thousands.
      if (m_doc.items.empty() || m_doc.items.back().kind != Item::kObjects)
        m_doc.items.push_back({Item::kObjects, {}, nullptr, m_doc.order.size(), 0});
      m_doc.order.push_back(stub);
      ++m_doc.items.back().count;
      m_mark = end;
      return;
    }
    m_doc.items.push_back({kind, std::string_view(begin, end - begin), stub});
    m_mark = end;
  }
  static bool is(const Tag& t, int code, std::string_view value) {
    return t.code == code && trim(t.value) == value;
  }

  // Most references name the owner of the object before (model space for every entity of the
  // section): the last answer is kept. Ids never move, so it stays true.
  AcDbObjectId idOf(uint64_t h) {
    if (!h) return AcDbObjectId();
    if (h != m_lastReference.first) {
      AcDbObjectId id;
      m_db.getAcDbObjectId(id, true, AcDbHandle(h));
      m_lastReference = {h, id};
    }
    return m_lastReference.second;
  }
  // `line`: where the object that needs a handle stands, for the refusal when none is left.
  uint64_t newHandle(size_t line);
  AcDbObjectId add(AcDbObject* obj, uint64_t handle, size_t line, std::string_view raw);
  void setCommon(AcDbObject* obj, const Common& c, AcDbObjectId owner);

  void header();
  void tables();
  void blocks();
  void entities();
  void objects();
  void skipSection(std::string_view name);
  // Refuses a tag that opens or ends a section where `what` (an entity, a table record) is due:
  // the section or table before it has no end.
  void noEnd(const Tag& t, const char* endName, const std::string& of);
  void checkHandlesOnce();
  bool firstRepeatByMarks();
  void checkBlockNesting();
  void entity(const Tag& first, AcDbBlockTableRecord* block);
  void subEntities(AcDbEntity* owner, const char* subType, size_t ownerLine);
  void finish();
  std::string lineOf(size_t line) const { return std::to_string(fileLine(m_removed, line)); }

  AcDbBlockTableRecord* blockNamed(std::u16string_view name);
  AcDbBlockTableRecord* space(bool paper);

  Document& m_doc;
  AcDbDatabase& m_db;
  TagReader m_tr;
  ReadContext m_ctx;
  const char* m_mark;
  std::vector<Tag> m_tags;
  std::vector<std::pair<AcDbObject*, std::u16string>> m_blockNames;
  uint64_t m_maxHandle = 0;
  uint64_t m_nextFree = 0;
  bool m_inXrecord = false;
  long m_codePageAt = -1;
  bool m_hasCodePage = false;
  bool m_sawObjects = false;
  bool m_sawEntities = false;
  AcDbObjectId m_blockTable, m_layerTable, m_nod;
  const std::string& m_name;
  const std::vector<size_t>& m_removed;
  bool m_checkUtf8 = false;
  bool m_inHeader = false;  // $HANDSEED's group 5 is no object's handle
  size_t m_codePageLine = 0;
  struct HandleAt {
    uint64_t handle;
    size_t line;
  };
  std::vector<HandleAt> m_handles;  // every handle the file gives an object, checked at the end
  bool m_handlesAscending = true;   // as a writer gives them out: no handle can repeat
  std::unordered_map<AcDbStub*, size_t> m_blockLines;  // where each block definition starts
  std::pair<uint64_t, AcDbObjectId> m_lastReference{0, AcDbObjectId()};
};

// Objects without a handle (R12 files written without handles) get one above every handle in
// the file, which is scanned for them the first time one is needed.
uint64_t Reader::newHandle(size_t line) {
  if (m_nextFree == 0) {
    uint64_t maxSeen = m_maxHandle;
    try {
      TagReader scan(m_doc.text);
      Tag t;
      while (scan.next(t)) {
        uint64_t h;
        if ((t.code == 5 || t.code == 105) && parseHex(t.value, h) && h > maxSeen) maxSeen = h;
      }
    } catch (const FormatError&) {
      // The main pass reports it.
    }
    m_nextFree = maxSeen == UINT64_MAX ? 0 : std::max<uint64_t>(maxSeen + 1, m_doc.readHandseed);
  }
  AcDbObjectId id;
  while (m_nextFree != 0 && m_db.getAcDbObjectId(id, false, AcDbHandle(m_nextFree)) == Acad::eOk)
    ++m_nextFree;  // wraps to 0 past the last handle
  if (m_nextFree == 0) throw FormatError(line, "no handle is left for an object that has none");
  uint64_t h = m_nextFree;
  m_nextFree = h == UINT64_MAX ? 0 : h + 1;
  return h;
}

AcDbObjectId Reader::add(AcDbObject* obj, uint64_t handle, size_t line, std::string_view raw) {
  std::unique_ptr<AcDbObject> owned(obj);  // until the database takes it
  if (!handle) handle = newHandle(line ? line : m_tr.line());
  AcDbObjectId id;
  if (m_db.addObjectWithHandle(obj, AcDbHandle(handle), id) != Acad::eOk)
    throw FormatError(line, "handle " + hexHandle(handle) + " is used twice");
  owned.release();
  if (raw.empty()) {
    id.stub()->fileItem = kRepresentedElsewhere;
  } else {
    id.stub()->fileItem = 0;
    id.stub()->rawOffset = static_cast<uint32_t>(raw.data() - m_doc.text.data());
    id.stub()->rawLength = static_cast<uint32_t>(raw.size());
  }
  return id;
}

void Reader::setCommon(AcDbObject* obj, const Common& c, AcDbObjectId owner) {
  obj->setOwnerId(owner);
  if (c.xdict) obj->setExtensionDictionaryId(idOf(c.xdict));
  if (auto* e = AcDbEntity::cast(obj)) {
    e->setLayerNameUnchecked(c.hasLayer ? m_doc.codec->decode(trim(c.layer)).c_str() : u"0");
    e->setColorIndexUnchecked(
        static_cast<Adesk::UInt16>(c.color >= 0 && c.color <= 256 ? c.color : 256));
  }
}

void Reader::run() {
  std::string_view text = m_doc.text;
  if (text.rfind("AutoCAD Binary DXF", 0) == 0)
    throw FormatError(1, "binary DXF is not supported; save the drawing as text DXF");
  if (text.size() >= 6 && text.rfind("AC10", 0) == 0)
    throw FormatError(1, "this is a DWG file, not a DXF file");
  if (text.substr(0, 4096).find('\0') != std::string_view::npos)
    throw FormatError(1, "not a text DXF file (binary data)");
  m_doc.eol = text.substr(0, text.find('\n')).find('\r') != std::string_view::npos ? "\r\n" : "\n";
  bool sawEof = false;
  Tag t;
  while (!sawEof && next(t)) {
    if (is(t, 0, "EOF")) {
      sawEof = true;
      if (!m_sawEntities) pushItem(Item::kEntitiesSection, nullptr, t.begin, t.begin);
      if (!m_sawObjects && m_doc.version >= R13)
        pushItem(Item::kObjectsSection, nullptr, t.begin, t.begin);
      break;
    }
    if (!is(t, 0, "SECTION"))
      throw FormatError(t.line, "SECTION or EOF expected, found group " + std::to_string(t.code) +
                                    " " + quoted(trim(t.value)));
    Tag name = expect("a SECTION");
    if (name.code != 2) throw FormatError(name.line, "the SECTION has no name (group 2)");
    std::string_view n = trim(name.value);
    // New entities need an ENTITIES section before the OBJECTS section.
    if (n == "OBJECTS" && !m_sawEntities) {
      pushItem(Item::kEntitiesSection, nullptr, t.begin, t.begin);
      m_sawEntities = true;
    }
    if (n == "HEADER")
      header();
    else if (n == "TABLES")
      tables();
    else if (n == "BLOCKS")
      blocks();
    else if (n == "ENTITIES")
      entities();
    else if (n == "OBJECTS")
      objects();
    else
      skipSection(n);
  }
  if (!sawEof) throw FormatError(m_tr.line(), "the file has no EOF");
  flushTo(m_doc.text.data() + m_doc.text.size());
  checkHandlesOnce();
  finish();
  checkBlockNesting();
}

void Reader::noEnd(const Tag& t, const char* endName, const std::string& of) {
  if (t.code != 0) return;
  std::string_view v = trim(t.value);
  bool inner = std::string_view(endName) != "ENDSEC";  // a table or a block in its section
  if (v == "SECTION" || v == "EOF" || (inner && (v == "ENDSEC" || v == "TABLE" || v == "BLOCK")))
    throw FormatError(t.line, of + " has no " + endName + " (" + std::string(v) + " follows)");
}

void Reader::skipSection(std::string_view name) {
  std::string of = "the section " + quoted(name);
  while (true) {
    Tag t = expect("a SECTION");
    if (is(t, 0, "ENDSEC")) return;
    noEnd(t, "ENDSEC", of);
  }
}

// Handles are mostly dense from 1 up: then a mark per handle finds the first that comes again
// without a sort. False when the handles are too sparse for it.
bool Reader::firstRepeatByMarks() {
  if (m_maxHandle / 4 > m_handles.size()) return false;
  std::vector<bool> seen(m_maxHandle + 1);
  for (const HandleAt& h : m_handles) {
    if (seen[h.handle])
      throw FormatError(h.line, "handle " + hexHandle(h.handle) + " is used twice");
    seen[h.handle] = true;
  }
  return true;
}

// A handle that two objects claim would make references ambiguous and the saved file invalid.
void Reader::checkHandlesOnce() {
  if (!m_handlesAscending && !firstRepeatByMarks()) {
    std::sort(m_handles.begin(), m_handles.end(), [](const HandleAt& a, const HandleAt& b) {
      return a.handle != b.handle ? a.handle < b.handle : a.line < b.line;
    });
    const HandleAt* first = nullptr;
    for (size_t i = 1; i < m_handles.size(); ++i)
      if (m_handles[i].handle == m_handles[i - 1].handle &&
          (!first || m_handles[i].line < first->line))
        first = &m_handles[i];
    if (first)
      throw FormatError(first->line, "handle " + hexHandle(first->handle) + " is used twice");
  }
  m_handles.clear();
  m_handles.shrink_to_fit();
}

// A block that inserts itself, directly or through other blocks, has no finite picture: it is
// refused here, so that nothing downstream meets the cycle.
void Reader::checkBlockNesting() {
  auto* table = static_cast<AcDbBlockTable*>(m_blockTable.stub()->object);
  enum Mark : char { kNew, kOnPath, kDone };
  std::unordered_map<const AcDbStub*, Mark> marks;
  struct Frame {
    const AcDbBlockTableRecord* block;
    size_t next;
  };
  auto refAt = [](const AcDbBlockTableRecord* b, size_t i) -> const AcDbStub* {
    auto* ref = AcDbBlockReference::cast(AcDbDatabase::peek(b->entityIds()[i]));
    return ref ? ref->blockTableRecord().stub() : nullptr;
  };
  for (const auto& rootId : table->recordIds()) {
    auto* root = AcDbBlockTableRecord::cast(AcDbDatabase::peek(rootId));
    if (!root || marks[root->stub()] != kNew) continue;
    std::vector<Frame> path{{root, 0}};
    marks[root->stub()] = kOnPath;
    while (!path.empty()) {
      Frame& f = path.back();
      if (f.next == f.block->entityIds().size()) {
        marks[f.block->stub()] = kDone;
        path.pop_back();
        continue;
      }
      const AcDbStub* target = refAt(f.block, f.next++);
      auto* inner = target ? AcDbBlockTableRecord::cast(target->object) : nullptr;
      if (!inner) continue;
      Mark& m = marks[target];
      if (m == kOnPath) {
        auto at = m_blockLines.find(const_cast<AcDbStub*>(target));
        throw FormatError(at == m_blockLines.end() ? 1 : at->second,
                          "the block " + quoted(utf8(inner->getName())) + " inserts itself");
      }
      if (m == kNew) {
        m = kOnPath;
        path.push_back({inner, 0});
      }
    }
  }
}

void Reader::header() {
  m_inHeader = true;
  Tag t = expect("the HEADER");
  while (!is(t, 0, "ENDSEC")) {
    noEnd(t, "ENDSEC", "the HEADER section");
    if (t.code != 9)
      throw FormatError(
          t.line, "a header variable (group 9) expected, found group " + std::to_string(t.code));
    std::string_view name = trim(t.value);
    const char* begin = t.begin;
    const char* end = t.end;
    std::vector<Tag> values;
    while (true) {
      t = expect("the HEADER");
      if (t.code == 9 || t.code == 0) break;
      values.push_back(t);
      end = t.end;
    }
    std::string_view first = values.empty() ? std::string_view() : trim(values[0].value);
    if (name == "$ACADVER") {
      m_doc.acadver = std::string(first);
      int64_t v = 0;
      if (first.size() == 6 && first.substr(0, 2) == "AC" && parseInt(first.substr(2), v))
        m_doc.version = static_cast<int>(v);
      else
        throw FormatError(values.empty() ? t.line : values[0].line + 1,
                          "unknown $ACADVER " + quoted(first, 20));
      if (m_doc.version > R2018)
        throw FormatError(values[0].line + 1,
                          "DXF version " + m_doc.acadver + " is newer than R2018");
      flushTo(end);
      m_codePageAt = static_cast<long>(m_doc.items.size());
    } else if (name == "$DWGCODEPAGE") {
      m_doc.codePage = std::string(first);
      m_hasCodePage = true;
      m_codePageLine = values.empty() ? t.line : values[0].line + 1;
    } else if (name == "$HANDSEED") {
      if (!values.empty()) m_doc.readHandseed = handleValue(values[0]);
      pushItem(Item::kHandseed, nullptr, begin, end);
    } else if (name == "$CLAYER") {
      m_doc.readClayer = std::string(first);
      pushItem(Item::kClayer, nullptr, begin, end);
    } else if (name == "$HANDLING") {
      m_doc.handles = first != "0";
    }
  }
  if (m_doc.acadver.empty()) {
    m_doc.acadver = "AC1009";
    m_doc.version = R12;
  }
  if (m_doc.version < R12) m_doc.version = R12;
  if (!m_hasCodePage) {
    // $DWGCODEPAGE is always written; a drawing without one gets it after $ACADVER.
    m_doc.codePage = "ANSI_1252";
    flushTo(t.begin);
    long at = m_codePageAt >= 0 ? m_codePageAt : static_cast<long>(m_doc.items.size());
    m_doc.items.insert(m_doc.items.begin() + at, Item{Item::kCodePage, std::string_view()});
  }
  // From R2007 on texts are UTF-8 whatever $DWGCODEPAGE says; before, the code page reads them.
  if (m_doc.version < R2007 && m_hasCodePage) {
    CodePageKind kind = codePageKind(m_doc.codePage);
    if (kind == CodePageKind::kNotByteOriented)
      throw FormatError(m_codePageLine, "$DWGCODEPAGE " + quoted(m_doc.codePage) +
                                            " is not a byte-oriented code page");
    if (kind == CodePageKind::kUnknown)
      warn(m_codePageLine,
           "unknown $DWGCODEPAGE " + quoted(m_doc.codePage) + "; its texts are read as ANSI_1252");
  }
  m_doc.codec = std::make_unique<TextCodec>(m_doc.version >= R2007, m_doc.codePage);
  m_ctx.codec = m_doc.codec.get();
  m_ctx.subclassMarkers = m_doc.version >= R13;
  // A newline is no part of any UTF-8 character, so a text valid as a whole has no invalid value:
  // one pass over the rest spares the check of each value. Otherwise each value is checked, to
  // name the first bad line.
  m_checkUtf8 = m_doc.version >= R2007 &&
                !isValidUtf8(std::string_view(
                    m_tr.position(), m_doc.text.data() + m_doc.text.size() - m_tr.position()));
  m_inHeader = false;
}

void Reader::tables() {
  while (true) {
    Tag t = expect("TABLES");
    if (is(t, 0, "ENDSEC")) return;
    noEnd(t, "ENDSEC", "the TABLES section");
    if (!is(t, 0, "TABLE"))
      throw FormatError(t.line, "TABLE expected in TABLES, found " + quoted(trim(t.value)));
    collect(t, m_tags);
    std::string_view name;
    uint64_t handle = 0;
    for (size_t i = 1; i < m_tags.size(); ++i) {
      if (m_tags[i].code == 2 && name.empty()) name = trim(m_tags[i].value);
      if (m_tags[i].code == 5 && !handle) handle = handleValue(m_tags[i]);
    }
    AcDbSymbolTable* table = nullptr;
    if (name == "LAYER" && m_layerTable.isNull()) {
      table = new (acdbNoFail) AcDbLayerTable;
      m_layerTable = add(table, handle, t.line, {});
    } else if (name == "BLOCK_RECORD" && m_blockTable.isNull()) {
      table = new (acdbNoFail) AcDbBlockTable;
      m_blockTable = add(table, handle, t.line, {});
    }
    std::string recordType = name == "BLOCK_RECORD" ? "BLOCK_RECORD" : std::string(name);
    while (true) {
      Tag r = expect("a TABLE");
      if (is(r, 0, "ENDTAB")) {
        if (name == "LAYER") pushItem(Item::kLayersEnd, nullptr, r.begin, r.begin);
        break;
      }
      if (r.code != 0) throw FormatError(r.line, "a table record (group 0) expected");
      noEnd(r, "ENDTAB", "the table " + quoted(name));
      collect(r, m_tags);
      if (!table || trim(r.value) != recordType) continue;
      Common c;
      size_t body = readCommon(m_tags, c, false);
      AcDbObject* rec = makeObject(recordType, m_tags, body, m_ctx);
      if (!static_cast<AcDbSymbolTableRecord*>(rec)->getName()[0]) {
        delete rec;
        throw FormatError(r.line, "a " + quoted(recordType) + " record without a name");
      }
      setCommon(rec, c, table->objectId());
      AcDbObjectId id =
          add(rec, c.handle, r.line,
              std::string_view(m_tags.front().begin, m_tags.back().end - m_tags.front().begin));
      table->addRecordId(id);
      pushItem(Item::kObjects, id.stub(), m_tags.front().begin, m_tags.back().end);
    }
  }
}

AcDbBlockTableRecord* Reader::blockNamed(std::u16string_view name) {
  if (m_blockTable.isNull()) m_blockTable = add(new (acdbNoFail) AcDbBlockTable, 0, 0, {});
  auto* table = static_cast<AcDbBlockTable*>(m_blockTable.stub()->object);
  std::u16string n(name);
  AcDbObjectId id;
  if (table->getAt(n.c_str(), id) == Acad::eOk)
    return static_cast<AcDbBlockTableRecord*>(id.stub()->object);
  auto* btr = new (acdbNoFail) AcDbBlockTableRecord;
  btr->setName(n.c_str());
  btr->setOwnerId(m_blockTable);
  id = add(btr, 0, 0, {});
  table->addRecordId(id);
  return btr;
}

// R12 and some writers name the spaces $MODEL_SPACE / $PAPER_SPACE.
AcDbBlockTableRecord* Reader::space(bool paper) {
  return blockNamed(paper ? u"*Paper_Space" : u"*Model_Space");
}

void Reader::blocks() {
  while (true) {
    Tag t = expect("BLOCKS");
    if (is(t, 0, "ENDSEC")) return;
    noEnd(t, "ENDSEC", "the BLOCKS section");
    if (!is(t, 0, "BLOCK"))
      throw FormatError(t.line, "BLOCK expected in BLOCKS, found " + quoted(trim(t.value)));
    collect(t, m_tags);
    Common c;
    readCommon(m_tags, c, true);
    std::u16string name;
    AcGePoint3d base;
    for (size_t i = 1; i < m_tags.size(); ++i) {
      const Tag& g = m_tags[i];
      if (g.code == 2 && name.empty()) name = m_doc.codec->decode(trim(g.value));
      if (g.code == 10) base.x = number(g);
      if (g.code == 20) base.y = number(g);
      if (g.code == 30) base.z = number(g);
    }
    if (name == u"$MODEL_SPACE") name = u"*Model_Space";
    if (name == u"$PAPER_SPACE") name = u"*Paper_Space";
    AcDbBlockTableRecord* btr = nullptr;
    if (c.owner) btr = AcDbBlockTableRecord::cast(AcDbDatabase::peek(idOf(c.owner)));
    if (!btr) btr = blockNamed(name);
    m_blockLines[btr->stub()] = t.line;
    m_db.setAsRead(btr, [&] { btr->setOrigin(base); });
    AcDbStub* s = btr->stub();
    while (true) {
      Tag e = expect("a BLOCK");
      if (is(e, 0, "ENDBLK")) {
        pushItem(Item::kBlockEnd, s, e.begin, e.begin);
        collect(e, m_tags);
        break;
      }
      if (e.code != 0) throw FormatError(e.line, "an entity (group 0) expected in a BLOCK");
      noEnd(e, "ENDBLK", "the block " + quoted(utf8(name)));
      entity(e, btr);
    }
  }
}

void Reader::entities() {
  m_sawEntities = true;
  while (true) {
    Tag t = expect("ENTITIES");
    if (is(t, 0, "ENDSEC")) {
      pushItem(Item::kEntitiesEnd, nullptr, t.begin, t.begin);
      return;
    }
    if (t.code != 0) throw FormatError(t.line, "an entity (group 0) expected");
    noEnd(t, "ENDSEC", "the ENTITIES section");
    entity(t, nullptr);
  }
}

void Reader::entity(const Tag& first, AcDbBlockTableRecord* block) {
  collect(first, m_tags);
  std::string type(trim(first.value));
  Common c;
  size_t body = readCommon(m_tags, c, true);
  const char* begin = m_tags.front().begin;
  const char* end = m_tags.back().end;
  int flags = 0;
  bool follows = false;
  for (size_t i = body; i < m_tags.size(); ++i) {
    if (m_tags[i].code == 70 && (type == "POLYLINE")) flags = static_cast<int>(integer(m_tags[i]));
    if (m_tags[i].code == 66) follows = integer(m_tags[i]) != 0;
  }
  // The block first: making a space may refuse the file, and nothing is made yet to be freed.
  AcDbBlockTableRecord* btr = nullptr;
  if (c.owner) btr = AcDbBlockTableRecord::cast(AcDbDatabase::peek(idOf(c.owner)));
  if (!btr) btr = block ? block : space(c.paperSpace);
  AcDbObject* obj = nullptr;
  const char* subType = nullptr;
  if (type == "POLYLINE" && !(flags & (8 | 16 | 64))) {
    double elevation = 0;
    for (size_t i = body; i < m_tags.size(); ++i)
      if (m_tags[i].code == 30) elevation = number(m_tags[i]);
    auto* pl = new (acdbNoFail) AcDb2dPolyline;
    pl->setFromFile(AcDb::k2dSimplePoly, flags & 1, elevation);
    obj = pl;
    subType = "VERTEX";
  } else if (type == "POLYLINE") {
    // 3D polylines and meshes are kept whole, vertices and SEQEND included.
    while (true) {
      Tag n = expect("a POLYLINE");
      if (n.code != 0) throw FormatError(n.line, "an entity (group 0) expected");
      std::vector<Tag> sub;
      collect(n, sub);
      end = sub.back().end;
      if (is(n, 0, "SEQEND")) break;
      if (!is(n, 0, "VERTEX")) throw FormatError(n.line, "the POLYLINE is not closed by SEQEND");
    }
    obj = new (acdbNoFail) AcDbForeignEntity(type);
  } else {
    obj = makeObject(type, m_tags, body, m_ctx);
    if (!obj || !AcDbEntity::cast(obj)) {
      delete obj;
      obj = new (acdbNoFail) AcDbForeignEntity(type);
    }
    if (type == "INSERT" && follows) subType = "ATTRIB";
  }
  setCommon(obj, c, btr->objectId());
  AcDbObjectId id = add(obj, c.handle, first.line, std::string_view(begin, end - begin));
  btr->addEntityId(id);
  pushItem(Item::kObjects, id.stub(), begin, end);
  if (subType) subEntities(static_cast<AcDbEntity*>(obj), subType, first.line);
}

// The vertices of a polyline or the attributes of a block reference, up to their SEQEND.
void Reader::subEntities(AcDbEntity* owner, const char* subType, size_t ownerLine) {
  while (true) {
    Tag n = expect(subType);
    if (n.code != 0) throw FormatError(n.line, "an entity (group 0) expected");
    collect(n, m_tags);
    Common c;
    size_t body = readCommon(m_tags, c, true);
    std::string_view raw(m_tags.front().begin, m_tags.back().end - m_tags.front().begin);
    if (is(n, 0, "SEQEND")) {
      AcDbObjectId seqend = c.handle ? idOf(c.handle) : AcDbObjectId();
      if (auto* pl = AcDb2dPolyline::cast(owner)) pl->setSeqendId(seqend);
      if (auto* ref = AcDbBlockReference::cast(owner)) ref->setSeqendId(seqend);
      m_doc.seqends[owner->stub()] = raw;
      m_mark = m_tags.back().end;
      return;
    }
    if (!is(n, 0, subType))
      throw FormatError(n.line, quoted(trim(n.value), 20) + " where a " + subType +
                                    " or the SEQEND of the entity at line " + lineOf(ownerLine) +
                                    " was due");
    AcDbObject* sub = makeObject(subType, m_tags, body, m_ctx);
    setCommon(sub, c, owner->objectId());
    AcDbObjectId id = add(sub, c.handle, n.line, raw);
    if (auto* pl = AcDb2dPolyline::cast(owner)) pl->addVertexIdUnchecked(id);
    if (auto* ref = AcDbBlockReference::cast(owner)) ref->addAttributeIdUnchecked(id);
    m_mark = m_tags.back().end;
  }
}

void Reader::objects() {
  m_sawObjects = true;
  while (true) {
    Tag t = expect("OBJECTS");
    if (is(t, 0, "ENDSEC")) {
      pushItem(Item::kObjectsEnd, nullptr, t.begin, t.begin);
      return;
    }
    if (t.code != 0) throw FormatError(t.line, "an object (group 0) expected");
    noEnd(t, "ENDSEC", "the OBJECTS section");
    std::string type(trim(t.value));
    m_inXrecord = type == "XRECORD";
    collect(t, m_tags);
    m_inXrecord = false;
    Common c;
    size_t body = readCommon(m_tags, c, false);
    AcDbObject* obj = nullptr;
    if (type == "DICTIONARY" || type == "XRECORD") obj = makeObject(type, m_tags, body, m_ctx);
    if (!obj) obj = new (acdbNoFail) AcDbForeignObject(type);
    setCommon(obj, c, idOf(c.owner));
    AcDbObjectId id =
        add(obj, c.handle, t.line,
            std::string_view(m_tags.front().begin, m_tags.back().end - m_tags.front().begin));
    if (m_nod.isNull() && type == "DICTIONARY") m_nod = id;
    pushItem(Item::kObjects, id.stub(), m_tags.front().begin, m_tags.back().end);
  }
}

void Reader::finish() {
  space(false);
  space(true);
  if (m_layerTable.isNull()) m_layerTable = add(new (acdbNoFail) AcDbLayerTable, 0, 0, {});
  if (m_nod.isNull()) {
    uint64_t handle = newHandle(m_tr.line());
    auto* nod = new (acdbNoFail) AcDbDictionary;
    AcDbObjectId id;
    m_db.addObjectWithHandle(nod, AcDbHandle(handle), id);
    // A drawing with an OBJECTS section gets its dictionary written there; R12 has none.
    id.stub()->fileItem = m_doc.version >= R13 ? -1 : kRepresentedElsewhere;
    m_nod = id;
  }
  m_db.setTableIds(m_blockTable, m_layerTable, m_nod);
  auto* blockTable = static_cast<AcDbBlockTable*>(m_blockTable.stub()->object);
  for (auto& [obj, name] : m_blockNames) {
    AcDbObjectId id;
    blockTable->getAt(name.c_str(), id);
    auto* ref = static_cast<AcDbBlockReference*>(obj);
    m_db.setAsRead(ref, [&] { ref->setBlockTableRecord(id); });
  }
  auto* layers = static_cast<AcDbLayerTable*>(m_layerTable.stub()->object);
  AcDbObjectId clayer;
  if (layers->getAt(m_doc.codec->decode(m_doc.readClayer).c_str(), clayer) != Acad::eOk)
    layers->getAt(u"0", clayer);
  if (!clayer.isNull()) m_db.setClayer(clayer);
  // New handles start above the header's seed as well as above every handle read, as they always
  // have: drawings saved before keep their handles when saved again.
  uint64_t highest = std::max(m_maxHandle, m_doc.readHandseed);
  m_db.setHandseed(AcDbHandle(highest == UINT64_MAX ? UINT64_MAX : highest + 1));
}

}  // namespace

cadhost::Result<std::unique_ptr<AcDbDatabase>> readString(std::string text,
                                                          const std::string& name) {
  if (text.size() > kMaxFileSize)
    return cadhost::Status::Error(name + ": the file is larger than 4 GB");
  auto db = std::make_unique<AcDbDatabase>(false);
  auto doc = std::make_unique<Document>();
  doc->text = std::move(text);
  std::vector<size_t> removed = removeComments(doc->text);
  try {
    Reader reader(*doc, *db, name, removed);
    reader.run();
  } catch (const FormatError& e) {
    return cadhost::Status::Error(name + ":" + std::to_string(fileLine(removed, e.line)) + ": " +
                                  e.what());
  }
  db->setAttachment(std::move(doc));
  return db;
}

std::unique_ptr<AcDbDatabase> readString(std::string text, const std::string& name,
                                         std::string& error) {
  auto read = readString(std::move(text), name);
  if (!read) {
    error = read.message();
    return nullptr;
  }
  return std::move(read).value();
}

cadhost::Result<std::unique_ptr<AcDbDatabase>> readFile(const std::string& path) {
  // One read into a buffer of the file's size: the text is kept whole, so it is never copied. The
  // size is known before any memory is taken. What is not a regular file is refused before it is
  // opened: opening a FIFO would wait for a writer.
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return cadhost::Status::Error(path + ": is a directory");
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return cadhost::Status::Error(path + ": is not a regular file");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return cadhost::Status::Error(path + ": cannot open the file");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(f, std::fclose);
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode))
    return cadhost::Status::Error(path + ": cannot read the file");
  if (static_cast<uint64_t>(st.st_size) > kMaxFileSize)
    return cadhost::Status::Error(path + ": the file is larger than 4 GB");
  std::string text(static_cast<size_t>(st.st_size), '\0');
  size_t got = std::fread(text.data(), 1, text.size(), f);
  // A file that grew since it was measured is read no further than its measured size.
  if (got != text.size() || std::ferror(f))
    return cadhost::Status::Error(path + ": cannot read the file");
  closer.reset();
  return readString(std::move(text), path);
}

std::string versionOf(const AcDbDatabase& db) {
  Document* doc = documentOf(db);
  return doc ? doc->acadver : std::string();
}

}  // namespace dxf
