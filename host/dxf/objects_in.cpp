// The DXF group codes of the modeled entities and objects, read into database objects.
#include "objects_in.h"

#include <cmath>
#include <memory>

#include <acutads.h>
#include <dbdict.h>
#include <dbents.h>
#include <dbsymtb.h>
#include <dbxrecrd.h>

#include "codec.h"

namespace dxf {

// Parses a real from the tag's text. A value that parses but is infinite or NaN is refused as
// well, so every coordinate, height and angle that the makers set is finite.
double number(const Tag& t) {
  double v;
  if (!parseDouble(t.value, v) || !std::isfinite(v))
    throw FormatError(t.line + 1,
                      "group " + std::to_string(t.code) + ": not a number: " + quoted(t.value));
  return v;
}

namespace {
// The width of the integers a group code holds, as the format gives it.
int integerBits(int code) {
  // Codes in these ranges are 16-bit. Any code not listed in either test, such as 160 to 169,
  // falls through to 64 bits, and integer() then makes no width check for it.
  if ((code >= 60 && code <= 79) || (code >= 170 && code <= 179) || (code >= 270 && code <= 289) ||
      (code >= 370 && code <= 389) || (code >= 400 && code <= 409) ||
      (code >= 1060 && code <= 1070))
    return 16;
  // Codes taken as 32-bit, for example 90, which describe() writes as a light-weight polyline's
  // vertex count, and 1071 in extended data.
  if ((code >= 90 && code <= 99) || (code >= 420 && code <= 429) || (code >= 440 && code <= 459) ||
      code == 1071)
    return 32;
  return 64;
}
}  // namespace

int64_t integer(const Tag& t) {
  int64_t v;
  if (!parseInt(t.value, v))
    throw FormatError(t.line + 1,
                      "group " + std::to_string(t.code) + ": not an integer: " + quoted(t.value));
  int bits = integerBits(t.code);
  // For 16 bits the accepted span is -32768 to 32767, since 1 << 15 is 32768. A 62 of 40000 is
  // refused here before integerIn sees it. A 64-bit value already fits the int64_t that parseInt
  // fills.
  if (bits < 64 && (v < -(int64_t{1} << (bits - 1)) || v >= (int64_t{1} << (bits - 1))))
    throw FormatError(t.line + 1, "group " + std::to_string(t.code) + ": " + std::to_string(v) +
                                      " is out of range for a " + std::to_string(bits) +
                                      "-bit integer");
  return v;
}

int64_t integerIn(const Tag& t, int64_t lowest, int64_t highest, const char* what) {
  int64_t v = integer(t);
  // Both bounds are inclusive, and they apply after the width check. A layer colour of 300 passes
  // the 16-bit test for code 62 but fails here against 256.
  if (v < lowest || v > highest)
    throw FormatError(t.line + 1, "group " + std::to_string(t.code) + ": " + what + " " +
                                      std::to_string(v) + " is out of range (" +
                                      std::to_string(lowest) + " to " + std::to_string(highest) +
                                      ")");
  return v;
}

// A justification code: only the values the text entity defines are accepted.
template <class Mode>
Mode justification(const Tag& t, int last) {
  // Values from 0 to last are cast straight to the enum, so the enum's numbering must match the
  // codes. With last set to kTextFit, a 72 above it or below 0 is refused.
  int64_t v = integer(t);
  if (v < 0 || v > last)
    throw FormatError(t.line + 1, "group " + std::to_string(t.code) +
                                      ": no such text justification: " + std::to_string(v));
  return static_cast<Mode>(v);
}

// Handles are hexadecimal text. The 64-bit value is what ctx.idOf and the Common fields key
// objects by.
uint64_t handleValue(const Tag& t) {
  uint64_t v;
  if (!parseHex(t.value, v))
    throw FormatError(t.line + 1,
                      "group " + std::to_string(t.code) + ": not a handle: " + quoted(t.value));
  return v;
}

// Scans from index 1, past the type tag at 0. It returns at the first 100 marker that is not
// AcDbEntity, which is where the class's own part begins. If no such marker comes before extended
// data, an embedded object or the end, it returns 1, and the maker then walks every tag.
size_t readCommon(const std::vector<Tag>& tags, Common& c, bool entity) {
  // Holds the open 102 group's name, empty outside a group. Inside a group only the extension
  // dictionary's 360 is taken, so a reactors group's 330 is never mistaken for the owner.
  std::string_view group;
  for (size_t i = 1; i < tags.size(); ++i) {
    const Tag& t = tags[i];
    if (t.code == 100 && trim(t.value) != "AcDbEntity") return i;  // the class's own part starts
    if (t.code >= 1000 || t.code == 101) break;  // extended data, an embedded object
    if (t.code == 102) {
      std::string_view v = trim(t.value);
      // A 102 that does not start with '{', such as the closing "}", ends the group.
      group = (!v.empty() && v[0] == '{') ? v : std::string_view();
      continue;
    }
    if (!group.empty()) {
      if (group == "{ACAD_XDICTIONARY" && t.code == 360) c.xdict = handleValue(t);
      continue;
    }
    // A handle or owner is taken only while the field is still zero, so the first one wins. For a
    // non-entity, every other code is skipped.
    if (t.code == 5 && c.handle == 0)
      c.handle = handleValue(t);
    else if (t.code == 330 && c.owner == 0)
      c.owner = handleValue(t);
    else if (!entity)
      continue;
    else if (t.code == 8) {
      // The layer refers to the tag's text and is not copied, so it is only usable while tags
      // lives.
      c.layer = t.value;
      c.hasLayer = true;
    } else if (t.code == 62) {
      // 0 by block, 256 by layer, 257 by entity; negative for an entity on a layer that is off.
      c.color = static_cast<int>(integerIn(t, -256, 257, "colour"));
    } else if (t.code == 67) {
      // Any non-zero value means paper space.
      c.paperSpace = integer(t) != 0;
    }
  }
  // Without subclass markers (R12) the common and the class's codes stand mixed.
  return 1;
}

namespace {
// DXF angles are in degrees and the setters take radians, so 90 becomes about 1.5708.
constexpr double kDeg = M_PI / 180.0;

// Decodes through ctx.codec, which must be set before any maker reads a string tag.
std::u16string text(const Tag& t, ReadContext& ctx) { return ctx.codec->decode(t.value); }

// Walks the tags of the class part, stopping at extended data and embedded objects.
template <class F>
void each(const std::vector<Tag>& tags, size_t body, F f) {
  // Starts at body. A 102 tag is skipped on its own, but the tags inside its group still reach f.
  // The walk stops at the first 101 or at any code of 1000 and above.
  for (size_t i = body; i < tags.size(); ++i) {
    if (tags[i].code >= 1000 || tags[i].code == 101 || tags[i].code == 102) {
      if (tags[i].code == 102) continue;
      break;
    }
    f(tags[i]);
  }
}

// Shared by TEXT, ATTRIB and ATTDEF. The vertical justification is read from 73 for text and from
// 74 for attributes, and the other of the two codes is ignored. Position and alignment are
// gathered during the walk and set only after it.
void readText(AcDbText* t, const std::vector<Tag>& tags, size_t body, ReadContext& ctx,
              bool attribute) {
  AcGePoint3d pos, align;
  // Only an 11 sets this flag. A 21 or 31 without an 11 fills align but is then ignored.
  bool hasAlign = false;
  each(tags, body, [&](const Tag& g) {
    switch (g.code) {
      case 10:
        pos.x = number(g);
        break;
      case 20:
        pos.y = number(g);
        break;
      case 30:
        pos.z = number(g);
        break;
      case 11:
        align.x = number(g);
        hasAlign = true;
        break;
      case 21:
        align.y = number(g);
        break;
      case 31:
        align.z = number(g);
        break;
      case 40:
        t->setHeight(number(g));
        break;
      case 1:
        t->setTextString(text(g, ctx).c_str());
        break;
      case 50:
        t->setRotation(number(g) * kDeg);
        break;
      case 41:
        t->setWidthFactor(number(g));
        break;
      case 51:
        t->setOblique(number(g) * kDeg);
        break;
      case 72:
        t->setHorizontalMode(justification<AcDb::TextHorzMode>(g, AcDb::kTextFit));
        break;
      case 73:
        if (!attribute) t->setVerticalMode(justification<AcDb::TextVertMode>(g, AcDb::kTextTop));
        break;
      case 74:
        if (attribute) t->setVerticalMode(justification<AcDb::TextVertMode>(g, AcDb::kTextTop));
        break;
      default:
        break;
    }
  });
  t->setPosition(pos);
  // Without an 11 the alignment point equals the position, so a text with only 10/20/30 gets the
  // same point for both.
  t->setAlignmentPoint(hasAlign ? align : pos);
}

// Maps one xrecord tag to an item by the value type that acutGroupCodeValueType gives its code. i
// is taken by reference because a point consumes up to three tags, and the caller's loop continues
// after the last tag used.
AcDbXrecordItem xrecordItem(const std::vector<Tag>& tags, size_t& i, ReadContext& ctx) {
  const Tag& t = tags[i];
  AcDbXrecordItem item;
  item.code = static_cast<short>(t.code);
  item.type = static_cast<short>(acutGroupCodeValueType(t.code));
  switch (item.type) {
    case RTSTR:
      item.text = text(t, ctx);
      break;
    case RTREAL:
      item.real[0] = number(t);
      break;
    case RTSHORT:
    case RTLONG:
    case RTINT64:
      item.integer = integer(t);
      break;
    case RTENAME:
      item.id = ctx.idOf(handleValue(t));
      break;
    case RT3DPOINT: {
      // A 10 takes a directly following 20 as y and then 30 as z. A 10 followed by 30 without a 20
      // takes x only, and the 30 becomes an item of its own.
      item.real[0] = number(t);
      // The y and z of a point follow under the code plus 10 and plus 20.
      for (int k = 1; k <= 2 && i + 1 < tags.size() && tags[i + 1].code == t.code + 10 * k; ++k)
        item.real[k] = number(tags[++i]);
      break;
    }
    default:
      // Any other value type is refused, which fails the whole read.
      throw FormatError(t.line,
                        "group code " + std::to_string(t.code) + " is not valid in an xrecord");
  }
  return item;
}
}  // namespace

// Picks the class by the exact type name. Each branch walks the class's tags with each(), sets the
// gathered values and gives up ownership with release(), so the unique_ptr deletes the object if
// number() or integer() throws midway.
AcDbObject* makeObject(std::string_view type, const std::vector<Tag>& tags, size_t body,
                       ReadContext& ctx) {
  if (type == "LINE") {
    std::unique_ptr<AcDbLine> e(new (acdbNoFail) AcDbLine);
    AcGePoint3d a, b;
    each(tags, body, [&](const Tag& g) {
      switch (g.code) {
        case 10:
          a.x = number(g);
          break;
        case 20:
          a.y = number(g);
          break;
        case 30:
          a.z = number(g);
          break;
        case 11:
          b.x = number(g);
          break;
        case 21:
          b.y = number(g);
          break;
        case 31:
          b.z = number(g);
          break;
        default:
          break;
      }
    });
    // Points are set after the walk, so a missing code leaves that coordinate at the point's
    // default.
    e->setStartPoint(a);
    e->setEndPoint(b);
    return e.release();
  }
  if (type == "CIRCLE") {
    std::unique_ptr<AcDbCircle> e(new (acdbNoFail) AcDbCircle);
    AcGePoint3d c;
    double r = 0;
    each(tags, body, [&](const Tag& g) {
      if (g.code == 10) c.x = number(g);
      if (g.code == 20) c.y = number(g);
      if (g.code == 30) c.z = number(g);
      if (g.code == 40) r = number(g);
    });
    e->setCenter(c);
    // A zero, negative or missing radius becomes 1e-12, so a 40 of -5 gives 1e-12.
    e->setRadius(r > 0 ? r : 1e-12);
    return e.release();
  }
  if (type == "TEXT") {
    std::unique_ptr<AcDbText> e(new (acdbNoFail) AcDbText);
    readText(e.get(), tags, body, ctx, false);
    return e.release();
  }
  if (type == "ATTRIB") {
    std::unique_ptr<AcDbAttribute> e(new (acdbNoFail) AcDbAttribute);
    readText(e.get(), tags, body, ctx, true);
    // A second pass over the same tags reads the attribute's own name and flags. Bit 1 of 70 is
    // the invisible flag, so 70 = 3 makes the attribute invisible.
    each(tags, body, [&](const Tag& g) {
      if (g.code == 2) e->setTag(text(g, ctx).c_str());
      if (g.code == 70) e->setInvisible(integer(g) & 1);
    });
    return e.release();
  }
  if (type == "ATTDEF") {
    std::unique_ptr<AcDbAttributeDefinition> e(new (acdbNoFail) AcDbAttributeDefinition);
    readText(e.get(), tags, body, ctx, true);
    each(tags, body, [&](const Tag& g) {
      if (g.code == 2) e->setTag(text(g, ctx).c_str());
      if (g.code == 3) e->setPrompt(text(g, ctx).c_str());
      if (g.code == 70) e->setInvisible(integer(g) & 1);
    });
    return e.release();
  }
  if (type == "MTEXT") {
    std::unique_ptr<AcDbMText> e(new (acdbNoFail) AcDbMText);
    AcGePoint3d p;
    // chunks collects the 3 pieces in order, and last keeps the final 1 piece. They are joined
    // with the 3s first and decoded once, so an escape split across two pieces is decoded whole.
    std::string chunks, last;
    // The direction starts along the x axis, (1, 0), which is used when no 11 or 21 comes.
    double dirX = 1, dirY = 0;
    bool hasRotation = false;
    each(tags, body, [&](const Tag& g) {
      switch (g.code) {
        case 10:
          p.x = number(g);
          break;
        case 20:
          p.y = number(g);
          break;
        case 30:
          p.z = number(g);
          break;
        case 40:
          e->setTextHeight(number(g));
          break;
        case 41:
          e->setWidth(number(g));
          break;
        case 71:
          e->setAttachment(static_cast<int>(integer(g)));
          break;
        case 3:
          chunks.append(g.value);
          break;
        case 1:
          last = std::string(g.value);
          break;
        case 50:
          e->setRotation(number(g) * kDeg);
          hasRotation = true;
          break;
        case 11:
          dirX = number(g);
          break;
        case 21:
          dirY = number(g);
          break;
        default:
          break;
      }
    });
    // An explicit 50 wins over the direction vector. Otherwise a direction of (0, 1) gives
    // atan2(1, 0) = π/2, a quarter turn.
    if (!hasRotation && (dirX != 1 || dirY != 0)) e->setRotation(std::atan2(dirY, dirX));
    e->setLocation(p);
    e->setContents(ctx.codec->decode(chunks + last).c_str());
    return e.release();
  }
  if (type == "INSERT") {
    std::unique_ptr<AcDbBlockReference> e(new (acdbNoFail) AcDbBlockReference);
    AcGePoint3d p;
    AcGeScale3d s;
    each(tags, body, [&](const Tag& g) {
      switch (g.code) {
        case 2:
          // The block is given by name, so the pair of reference and name is queued in
          // ctx.blockNames to be resolved once everything is read. blockNames must be set for any
          // INSERT.
          ctx.blockNames->emplace_back(e.get(), text(g, ctx));
          break;
        case 10:
          p.x = number(g);
          break;
        case 20:
          p.y = number(g);
          break;
        case 30:
          p.z = number(g);
          break;
        case 41:
          s.sx = number(g);
          break;
        case 42:
          s.sy = number(g);
          break;
        case 43:
          s.sz = number(g);
          break;
        case 50:
          e->setRotation(number(g) * kDeg);
          break;
        default:
          break;
      }
    });
    e->setPosition(p);
    // Scale is applied only when all three factors are non-zero. A 41 of 0 leaves the reference's
    // scale as it was constructed.
    if (s.sx != 0 && s.sy != 0 && s.sz != 0) e->setScaleFactors(s);
    return e.release();
  }
  if (type == "VERTEX") {
    AcGePoint3d p;
    double bulge = 0, sw = 0, ew = 0, tangent = 0;
    each(tags, body, [&](const Tag& g) {
      switch (g.code) {
        case 10:
          p.x = number(g);
          break;
        case 20:
          p.y = number(g);
          break;
        case 30:
          p.z = number(g);
          break;
        case 42:
          bulge = number(g);
          break;
        case 40:
          sw = number(g);
          break;
        case 41:
          ew = number(g);
          break;
        case 50:
          tangent = number(g) * kDeg;
          break;
        default:
          break;
      }
    });
    // Built only after the walk, from the position, bulge, start width, end width and tangent in
    // radians.
    return new (acdbNoFail) AcDb2dVertex(p, bulge, sw, ew, tangent);
  }
  if (type == "LWPOLYLINE") {
    std::unique_ptr<AcDbPolyline> e(new (acdbNoFail) AcDbPolyline);
    // n counts the vertices added so far. pt and bulge hold the vertex being read until the next
    // 10 or the end of the walk.
    unsigned n = 0;
    AcGePoint2d pt;
    bool pending = false;
    double bulge = 0;
    // Adds the pending vertex at index n, then resets the bulge so that a vertex without its own
    // 42 is straight.
    auto flush = [&]() {
      if (pending) e->addVertexAt(n++, pt, bulge);
      pending = false;
      bulge = 0;
    };
    each(tags, body, [&](const Tag& g) {
      switch (g.code) {
        case 10:
          // Each 10 starts a new vertex, so the previous one is flushed first; a vertex's 20 and
          // 42 must come after its 10. For example, 10 1, 20 2, 42 0.5, 10 3, 20 4 gives (1,2)
          // with bulge 0.5, then (3,4) with bulge 0.
          flush();
          pt.x = number(g);
          pending = true;
          break;
        case 20:
          pt.y = number(g);
          break;
        case 42:
          bulge = number(g);
          break;
        case 70:
          e->setClosed(integer(g) & 1);
          break;
        case 38:
          e->setElevation(number(g));
          break;
        default:
          break;
      }
    });
    // Adds the last vertex, which no later 10 flushed.
    flush();
    return e.release();
  }
  if (type == "DICTIONARY") {
    std::unique_ptr<AcDbDictionary> d(new (acdbNoFail) AcDbDictionary);
    // key holds the last 3 name. An entry is added only when a 350 or 360 follows the name, and
    // hasKey is cleared afterwards, so a second handle without a new name is dropped.
    std::u16string key;
    bool hasKey = false;
    each(tags, body, [&](const Tag& g) {
      if (g.code == 280)
        d->setHardOwner(integer(g) != 0);
      else if (g.code == 281)
        d->setMergeStyle(static_cast<int>(integer(g)));
      else if (g.code == 3) {
        key = text(g, ctx);
        hasKey = true;
      } else if ((g.code == 350 || g.code == 360) && hasKey) {
        // ctx.idOf gives an id even for a handle that has not been read yet, so an entry may point
        // forward in the file.
        d->addEntryUnchecked(key, ctx.idOf(handleValue(g)));
        hasKey = false;
      }
    });
    return d.release();
  }
  if (type == "XRECORD") {
    std::unique_ptr<AcDbXrecord> x(new (acdbNoFail) AcDbXrecord);
    std::vector<AcDbXrecordItem> items;
    // Skips the marker tags at body. A 280 merge style is read only when it is the first code
    // after them, and every tag after that becomes an item.
    size_t i = body;
    while (i < tags.size() && tags[i].code == 100) ++i;
    if (i < tags.size() && tags[i].code == 280)
      x->setMergeStyle(static_cast<int>(integer(tags[i++])));
    // Unlike the other branches, this loop does not use each(), so it runs to the last tag.
    // xrecordItem may move i past a point's y and z.
    for (; i < tags.size(); ++i) items.push_back(xrecordItem(tags, i, ctx));
    x->setItems(std::move(items));
    return x.release();
  }
  if (type == "LAYER") {
    std::unique_ptr<AcDbLayerTableRecord> l(new (acdbNoFail) AcDbLayerTableRecord);
    each(tags, body, [&](const Tag& g) {
      if (g.code == 2) l->setName(text(g, ctx).c_str());
      // Bit 1 of 70 is the frozen flag.
      if (g.code == 70) l->setIsFrozen(integer(g) & 1);
      if (g.code == 62) {
        // Negative: the layer is off; the colour is the magnitude.
        int64_t c = integerIn(g, -256, 256, "layer colour");
        l->setIsOff(c < 0);
        c = c < 0 ? -c : c;
        if (c >= 1 && c <= 255) l->setColorIndex(static_cast<Adesk::UInt16>(c));
      }
    });
    return l.release();
  }
  if (type == "BLOCK_RECORD") {
    std::unique_ptr<AcDbBlockTableRecord> b(new (acdbNoFail) AcDbBlockTableRecord);
    each(tags, body, [&](const Tag& g) {
      if (g.code == 2) b->setName(text(g, ctx).c_str());
    });
    return b.release();
  }
  // An unmodeled type allocates nothing.
  return nullptr;
}

}  // namespace dxf
