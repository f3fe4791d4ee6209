// Builds drawings for recognition tests and benchmarks straight into a database's model space.
//
//   DrawingBuilder d(db);
//   d.Bubble(0, 0, {u"A1"}, {u"H13", u"L=1,250", u"N=12"});   // circle, mark, leader and texts
//   d.Insert(0, 50, {{u"RB_NO", u"A3"}, {u"RB_DIA", u"D16"}});  // attributes stacked downwards
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "stdafx.h"

class DrawingBuilder {
 public:
  explicit DrawingBuilder(AcDbDatabase* pDb);

  AcDbObjectId Circle(double cx, double cy, double r);
  AcDbObjectId Text(const std::u16string& text, double x, double y, double height = 1.0);
  AcDbObjectId Line(double x1, double y1, double x2, double y2);
  AcDbObjectId MText(const std::u16string& text, double x, double y);

  // A circle of radius 5 with its mark texts inside and, unless leader is null, a line to
  // x + 40 with the leader texts above it, left to right.
  void Bubble(double cx, double cy, const std::vector<std::u16string>& marks,
              const std::vector<std::u16string>* leader);
  void Bubble(double cx, double cy, const std::vector<std::u16string>& marks,
              const std::vector<std::u16string>& leader) {
    Bubble(cx, cy, marks, &leader);
  }

  struct Attribute {
    std::u16string tag, text;
  };
  // A block reference at (x, y) whose attributes stand from y + step * (n - 1) down to y.
  AcDbObjectId Insert(double x, double y, const std::vector<Attribute>& attributes,
                      double step = 2.0);
  // A block reference with attributes at the given positions.
  AcDbObjectId InsertAt(double x, double y,
                        const std::vector<std::pair<Attribute, AcGePoint3d>>& attributes);
  // A line from x + 1 to x + length at height y, and texts above it from x + 10, 8 apart.
  void BlockLeader(double x, double y, const std::vector<std::u16string>& texts,
                   double length = 30);

 private:
  AcDbObjectId Append(AcDbEntity* pEntity);
  AcDbDatabase* m_pDb;
  AcDbObjectId m_block;
};
