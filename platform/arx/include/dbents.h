// The entities the drawing database models: lines, single-line texts and attributes, multi-line
// texts, circles, block references, old-style 2D polylines with their vertices and light-weight
// polylines. Every setter needs the entity outside a database or open for write.
#pragma once

#include <string>
#include <vector>

#include "dbmain.h"

class AcDbAttribute;
class AcDb2dVertex;

class AcDbLine : public AcDbEntity {
 public:
  ACDB_DECLARE_MEMBERS(AcDbLine)
  AcDbLine() = default;
  AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}
  AcGePoint3d startPoint() const { return m_start; }
  AcGePoint3d endPoint() const { return m_end; }
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& pt);
  Acad::ErrorStatus setEndPoint(const AcGePoint3d& pt);

 private:
  AcGePoint3d m_start, m_end;
};

class AcDbText : public AcDbEntity {
 public:
  ACDB_DECLARE_MEMBERS(AcDbText)
  AcDbText() = default;
  AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId::kNull,
           double height = 0.0, double rotation = 0.0);

  AcGePoint3d position() const { return m_position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& pt);
  // The point that a non-left alignment places the text on.
  AcGePoint3d alignmentPoint() const { return m_alignment; }
  Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& pt);
  bool isDefaultAlignment() const { return m_horz == AcDb::kTextLeft && m_vert == AcDb::kTextBase; }
  AcDb::TextHorzMode horizontalMode() const { return m_horz; }
  Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode mode);
  AcDb::TextVertMode verticalMode() const { return m_vert; }
  Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode mode);
  double height() const { return m_height; }
  Acad::ErrorStatus setHeight(double h);
  double rotation() const { return m_rotation; }
  Acad::ErrorStatus setRotation(double r);
  double widthFactor() const { return m_widthFactor; }
  Acad::ErrorStatus setWidthFactor(double w);
  double oblique() const { return m_oblique; }
  Acad::ErrorStatus setOblique(double o);
  // The text; owned by the entity (do not free it), valid until the entity changes or closes.
  const ACHAR* textString() const { return m_text.c_str(); }
  const ACHAR* textStringConst() const { return m_text.c_str(); }
  Acad::ErrorStatus setTextString(const ACHAR* text);
  AcDbObjectId textStyle() const { return m_style; }
  Acad::ErrorStatus setTextStyle(AcDbObjectId style);

 private:
  AcGePoint3d m_position, m_alignment;
  AcDb::TextHorzMode m_horz = AcDb::kTextLeft;
  AcDb::TextVertMode m_vert = AcDb::kTextBase;
  double m_height = 0.0, m_rotation = 0.0, m_widthFactor = 1.0, m_oblique = 0.0;
  std::u16string m_text;
  AcDbObjectId m_style;
};

// An attribute of a block reference: a text with a tag.
class AcDbAttribute : public AcDbText {
 public:
  ACDB_DECLARE_MEMBERS(AcDbAttribute)
  AcDbAttribute() = default;
  AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                AcDbObjectId style = AcDbObjectId::kNull);
  // Owned by the attribute (do not free it).
  const ACHAR* tag() const { return m_tag.c_str(); }
  const ACHAR* tagConst() const { return m_tag.c_str(); }
  Acad::ErrorStatus setTag(const ACHAR* tag);
  bool isInvisible() const { return m_invisible; }
  Acad::ErrorStatus setInvisible(bool value);

 private:
  std::u16string m_tag;
  bool m_invisible = false;
};

// An attribute definition inside a block definition (DXF ATTDEF): tag, prompt and default text.
class AcDbAttributeDefinition : public AcDbText {
 public:
  ACDB_DECLARE_MEMBERS(AcDbAttributeDefinition)
  AcDbAttributeDefinition() = default;
  const ACHAR* tag() const { return m_tag.c_str(); }
  Acad::ErrorStatus setTag(const ACHAR* tag);
  const ACHAR* prompt() const { return m_prompt.c_str(); }
  Acad::ErrorStatus setPrompt(const ACHAR* prompt);
  bool isInvisible() const { return m_invisible; }
  Acad::ErrorStatus setInvisible(bool value);

 private:
  std::u16string m_tag, m_prompt;
  bool m_invisible = false;
};

// A multi-line text: a class of its own, not a kind of AcDbText.
class AcDbMText : public AcDbEntity {
 public:
  ACDB_DECLARE_MEMBERS(AcDbMText)
  AcDbMText() = default;
  AcGePoint3d location() const { return m_location; }
  Acad::ErrorStatus setLocation(const AcGePoint3d& pt);
  double textHeight() const { return m_height; }
  Acad::ErrorStatus setTextHeight(double h);
  double width() const { return m_width; }
  Acad::ErrorStatus setWidth(double w);
  double rotation() const { return m_rotation; }
  Acad::ErrorStatus setRotation(double r);
  // 1 top left ... 9 bottom right, as DXF group 71.
  int attachment() const { return m_attachment; }
  Acad::ErrorStatus setAttachment(int a);
  // The contents with their formatting codes, owned by the entity.
  const ACHAR* contents() const { return m_contents.c_str(); }
  Acad::ErrorStatus setContents(const ACHAR* text);

 private:
  AcGePoint3d m_location;
  double m_height = 1.0, m_width = 0.0, m_rotation = 0.0;
  int m_attachment = 1;
  std::u16string m_contents;
};

class AcDbCircle : public AcDbEntity {
 public:
  ACDB_DECLARE_MEMBERS(AcDbCircle)
  AcDbCircle() = default;
  AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
      : m_center(center), m_radius(radius) {}
  AcGePoint3d center() const { return m_center; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& pt);
  double radius() const { return m_radius; }
  Acad::ErrorStatus setRadius(double r);
  AcGeVector3d normal() const { return AcGeVector3d(0, 0, 1); }

 private:
  AcGePoint3d m_center;
  double m_radius = 0.0;
};

class AcDbBlockReference : public AcDbEntity {
 public:
  ACDB_DECLARE_MEMBERS(AcDbBlockReference)
  AcDbBlockReference() = default;
  AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord)
      : m_position(position), m_block(blockTableRecord) {}
  ~AcDbBlockReference() override;
  AcDbBlockReference(const AcDbBlockReference& o);
  AcDbBlockReference& operator=(const AcDbBlockReference& o);

  // The insertion point.
  AcGePoint3d position() const { return m_position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& pt);
  AcDbObjectId blockTableRecord() const { return m_block; }
  Acad::ErrorStatus setBlockTableRecord(AcDbObjectId id);
  AcGeScale3d scaleFactors() const { return m_scale; }
  Acad::ErrorStatus setScaleFactors(const AcGeScale3d& s);
  double rotation() const { return m_rotation; }
  Acad::ErrorStatus setRotation(double r);

  // The attributes in their order; the caller deletes the iterator. Attributes appended to a
  // block reference outside a database are listed once it has been added.
  AcDbObjectIterator* attributeIterator() const;
  // Makes the attribute the block reference's own. In a database the attribute is added to it and
  // left open for write for the caller to close, as the host does; outside one it waits.
  Acad::ErrorStatus appendAttribute(AcDbAttribute* pAttr);
  Acad::ErrorStatus appendAttribute(AcDbObjectId& id, AcDbAttribute* pAttr);

  void ownedSubobjects(std::vector<AcDbObjectId>& ids) const override;
  Acad::ErrorStatus subAddedToDatabase() override;
  // Attributes not yet in a database.
  const std::vector<AcDbAttribute*>& pendingAttributes() const { return m_pending; }
  // The host's side (the DXF reader): an attribute already in the database, and the handle kept
  // for the SEQEND that closes the attribute list in a drawing file.
  void addAttributeIdUnchecked(AcDbObjectId id) { m_attributes.push_back(id); }
  AcDbObjectId seqendId() const { return m_seqend; }
  void setSeqendId(AcDbObjectId id) { m_seqend = id; }

 protected:
  void subentSetLayer(const ACHAR* name) override;
  void subentSetColor(Adesk::UInt16 color) override;

 private:
  AcGePoint3d m_position;
  AcDbObjectId m_block;
  AcGeScale3d m_scale;
  double m_rotation = 0.0;
  std::vector<AcDbObjectId> m_attributes;
  std::vector<AcDbAttribute*> m_pending;
  AcDbObjectId m_seqend;
};

// A vertex of an old-style 2D polyline; its position is in the polyline's plane.
class AcDb2dVertex : public AcDbEntity {
 public:
  ACDB_DECLARE_MEMBERS(AcDb2dVertex)
  AcDb2dVertex() = default;
  AcDb2dVertex(const AcGePoint3d& position, double bulge = 0, double startWidth = 0,
               double endWidth = 0, double tangent = 0, Adesk::Int32 vertexIdentifier = 0)
      : m_position(position),
        m_bulge(bulge),
        m_startWidth(startWidth),
        m_endWidth(endWidth),
        m_tangent(tangent),
        m_id(vertexIdentifier) {}
  AcGePoint3d position() const { return m_position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& pt);
  double bulge() const { return m_bulge; }
  Acad::ErrorStatus setBulge(double b);
  double startWidth() const { return m_startWidth; }
  double endWidth() const { return m_endWidth; }
  double tangent() const { return m_tangent; }
  Adesk::Int32 vertexIdentifier() const { return m_id; }

 private:
  AcGePoint3d m_position;
  double m_bulge = 0, m_startWidth = 0, m_endWidth = 0, m_tangent = 0;
  Adesk::Int32 m_id = 0;
};

class AcDb2dPolyline : public AcDbEntity {
 public:
  ACDB_DECLARE_MEMBERS(AcDb2dPolyline)
  AcDb2dPolyline() = default;
  ~AcDb2dPolyline() override;
  AcDb2dPolyline(const AcDb2dPolyline& o);
  AcDb2dPolyline& operator=(const AcDb2dPolyline& o);

  // The polyline owns the vertex from here on, which takes the polyline's layer and colour. Outside
  // a database the vertex waits in the polyline (deleting the polyline deletes it); in one it is
  // added and left open for write for the caller to close, as the host does.
  Acad::ErrorStatus appendVertex(AcDb2dVertex* pVertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDb2dVertex* pVertex);
  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();
  bool isClosed() const { return m_closed; }
  AcDb::Poly2dType polyType() const { return m_type; }
  double elevation() const { return m_elevation; }
  Acad::ErrorStatus setElevation(double e);
  // The vertices in order (ids are null while the polyline is outside a database). Caller deletes.
  AcDbObjectIterator* vertexIterator() const;
  // Vertex positions in order, whether in a database or not.
  std::vector<AcGePoint3d> vertexPositions(std::vector<double>* bulges = nullptr) const;

  void ownedSubobjects(std::vector<AcDbObjectId>& ids) const override;
  Acad::ErrorStatus subAddedToDatabase() override;
  // The host's side (the DXF reader): a vertex already in the database, the type and closed flag
  // as read, and the handle kept for the SEQEND that ends the vertex list in a drawing file.
  void addVertexIdUnchecked(AcDbObjectId id) { m_vertices.push_back(id); }
  const std::vector<AcDb2dVertex*>& pendingVertices() const { return m_pending; }
  void setFromFile(AcDb::Poly2dType type, bool closed, double elevation) {
    m_type = type;
    m_closed = closed;
    m_elevation = elevation;
  }
  AcDbObjectId seqendId() const { return m_seqend; }
  void setSeqendId(AcDbObjectId id) { m_seqend = id; }
  // Vertices appended while the polyline is outside a database.
  size_t pendingVertexCount() const { return m_pending.size(); }

 protected:
  void subentSetLayer(const ACHAR* name) override;
  void subentSetColor(Adesk::UInt16 color) override;

 private:
  AcDb::Poly2dType m_type = AcDb::k2dSimplePoly;
  bool m_closed = false;
  double m_elevation = 0.0;
  std::vector<AcDbObjectId> m_vertices;
  std::vector<AcDb2dVertex*> m_pending;
  AcDbObjectId m_seqend;
};

// The light-weight polyline (DXF LWPOLYLINE).
class AcDbPolyline : public AcDbEntity {
 public:
  ACDB_DECLARE_MEMBERS(AcDbPolyline)
  AcDbPolyline() = default;
  unsigned int numVerts() const { return static_cast<unsigned>(m_points.size()); }
  Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge = 0,
                                double startWidth = -1, double endWidth = -1);
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& pt) const;
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;
  Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  bool isClosed() const { return m_closed; }
  Acad::ErrorStatus setClosed(bool closed);
  double elevation() const { return m_elevation; }
  Acad::ErrorStatus setElevation(double e);

 private:
  std::vector<AcGePoint2d> m_points;
  std::vector<double> m_bulges;
  bool m_closed = false;
  double m_elevation = 0.0;
};
