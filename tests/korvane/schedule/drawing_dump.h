// Model space of a drawing in the dump form of golden.h, and a drawing fixture for the tests
// that run the real primitives on the drawing stand-in.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "arxHeaders.h"
#include "arx_host.h"
#include "queued_lines.h"
#include "schedule/ScheduleTypes.h"

// Every entity of model space in drawing order, as DumpPrimitives writes primitives; a closed
// 2D polyline of four vertices is written as the RECT it was made from. Anything that a
// primitive never makes (a z other than 0, an alignment point away from the position, an
// open polyline, other vertex counts, other entity kinds) is written out so that it shows.
std::string DumpModelSpace(AcDbDatabase* pDb);

// What the primitives should leave in a drawing whose layers are `layers` and whose current
// layer is `current`: on an existing layer an entity keeps the colour BYLAYER (256); on a
// missing one it lies on the current layer with the given colour index (256 when below 0).
std::vector<SchedulePrimitive> AsDrawn(std::vector<SchedulePrimitive> items,
                                       const std::set<std::u16string>& layers,
                                       const std::u16string& current);

// The layers of the tables, each with a colour of its own.
extern const std::vector<std::u16string> kTableLayers;

// A fresh host with one open drawing (layer "0" and, when asked, the table layers); the
// command line is captured in `output`.
class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void OpenDrawing(bool bWithTableLayers);
  void AddLayer(const std::u16string& name, int color);
  void Answer(std::vector<std::string> lines);
  AcDbDatabase* Db() const { return pDoc->database(); }
  std::set<std::u16string> Layers() const;
  size_t EntityCount() const;

  AcApDocument* pDoc = nullptr;
  std::string output;
  std::unique_ptr<cadhost::QueuedLines> answers;
};
