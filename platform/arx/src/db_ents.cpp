// Setters of the simple entities: each refuses a change the open state does not allow.
#include "db_util.h"
#include "dbents.h"

// Each use defines a setter that passes the write check (returning its error otherwise) and stores
// the value unchecked; non-finite numbers are looked for when an entity is appended and by
// firstNonFiniteEntity, not here.
#define ARXDB_SET(CLASS, NAME, TYPE, MEMBER) \
  Acad::ErrorStatus CLASS::NAME(TYPE v) {    \
    ARXDB_WRITE_GUARD();                     \
    MEMBER = v;                              \
    return Acad::eOk;                        \
  }

ARXDB_SET(AcDbLine, setStartPoint, const AcGePoint3d&, m_start)
ARXDB_SET(AcDbLine, setEndPoint, const AcGePoint3d&, m_end)

AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style,
                   double height, double rotation)
    : m_position(position),
      m_height(height),
      m_rotation(rotation),
      m_text(arxdb::view(text)),
      m_style(style) {}

ARXDB_SET(AcDbText, setPosition, const AcGePoint3d&, m_position)
ARXDB_SET(AcDbText, setAlignmentPoint, const AcGePoint3d&, m_alignment)
ARXDB_SET(AcDbText, setHorizontalMode, AcDb::TextHorzMode, m_horz)
ARXDB_SET(AcDbText, setVerticalMode, AcDb::TextVertMode, m_vert)
ARXDB_SET(AcDbText, setHeight, double, m_height)
ARXDB_SET(AcDbText, setRotation, double, m_rotation)
ARXDB_SET(AcDbText, setWidthFactor, double, m_widthFactor)
ARXDB_SET(AcDbText, setOblique, double, m_oblique)
ARXDB_SET(AcDbText, setTextStyle, AcDbObjectId, m_style)

Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text) {
  ARXDB_WRITE_GUARD();
  m_text = arxdb::view(text);
  return Acad::eOk;
}

// AcDbText gets the position, text and style; the attribute itself keeps only the tag.
AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                             AcDbObjectId style)
    : AcDbText(position, text, style), m_tag(arxdb::view(tag)) {}

Acad::ErrorStatus AcDbAttribute::setTag(const ACHAR* tag) {
  ARXDB_WRITE_GUARD();
  m_tag = arxdb::view(tag);
  return Acad::eOk;
}
ARXDB_SET(AcDbAttribute, setInvisible, bool, m_invisible)

Acad::ErrorStatus AcDbAttributeDefinition::setTag(const ACHAR* tag) {
  ARXDB_WRITE_GUARD();
  m_tag = arxdb::view(tag);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const ACHAR* prompt) {
  ARXDB_WRITE_GUARD();
  m_prompt = arxdb::view(prompt);
  return Acad::eOk;
}
ARXDB_SET(AcDbAttributeDefinition, setInvisible, bool, m_invisible)

ARXDB_SET(AcDbMText, setLocation, const AcGePoint3d&, m_location)
ARXDB_SET(AcDbMText, setTextHeight, double, m_height)
ARXDB_SET(AcDbMText, setWidth, double, m_width)
ARXDB_SET(AcDbMText, setRotation, double, m_rotation)
ARXDB_SET(AcDbMText, setAttachment, int, m_attachment)
Acad::ErrorStatus AcDbMText::setContents(const ACHAR* text) {
  ARXDB_WRITE_GUARD();
  m_contents = arxdb::view(text);
  return Acad::eOk;
}

ARXDB_SET(AcDbCircle, setCenter, const AcGePoint3d&, m_center)
Acad::ErrorStatus AcDbCircle::setRadius(double r) {
  // !(r > 0) refuses zero, negatives and NaN, since every comparison with NaN is false; an
  // infinite radius passes this test. It runs before the write check, so a bad radius gives
  // eInvalidInput even when not open for write.
  if (!(r > 0)) return Acad::eInvalidInput;
  ARXDB_WRITE_GUARD();
  m_radius = r;
  return Acad::eOk;
}

ARXDB_SET(AcDb2dVertex, setPosition, const AcGePoint3d&, m_position)
ARXDB_SET(AcDb2dVertex, setBulge, double, m_bulge)

Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge,
                                            double, double) {
  // index may equal the vertex count, which appends: with 3 vertices, 3 appends and 4 gives
  // eInvalidIndex. The two width arguments are ignored.
  if (index > m_points.size()) return Acad::eInvalidIndex;
  ARXDB_WRITE_GUARD();
  // Points and bulges are inserted at the same index so both vectors keep equal length and index i
  // of each describes the same vertex.
  m_points.insert(m_points.begin() + index, pt);
  m_bulges.insert(m_bulges.begin() + index, bulge);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& pt) const {
  if (index >= m_points.size()) return Acad::eInvalidIndex;
  pt = m_points[index];
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& pt) const {
  if (index >= m_points.size()) return Acad::eInvalidIndex;
  // The 2d point gets the polyline's elevation as z.
  pt.set(m_points[index].x, m_points[index].y, m_elevation);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  // Checked against the bulges, which addVertexAt keeps as long as the points.
  if (index >= m_bulges.size()) return Acad::eInvalidIndex;
  bulge = m_bulges[index];
  return Acad::eOk;
}
// Only the flag changes; no vertex is added or removed.
ARXDB_SET(AcDbPolyline, setClosed, bool, m_closed)
ARXDB_SET(AcDbPolyline, setElevation, double, m_elevation)
