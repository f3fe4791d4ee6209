// Drawings made by ezdxf (an independent reader and writer) in a folder of the test's own, and
// what ezdxf sees in a drawing we wrote.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <arx_db.h>
#include <dxf.h>

namespace dxftest {

// Runs a shell command; returns its standard output, and the exit status in `status`.
std::string run(const std::string& command, int* status = nullptr);
// A fresh folder under the build tree, removed at exit.
std::string scratchDir();
// The folder with r12.dxf, r2000_korean.dxf and r2018.dxf, made once per process.
const std::string& ezdxfDrawings();
// dump_drawing.py's view of a drawing: "AUDIT n", "VERSION ...", one line per entity.
std::string ezdxfDump(const std::string& path);
std::string readText(const std::string& path);
void writeText(const std::string& path, const std::string& text);

// writeString's text; an empty text and a test failure when the drawing is refused.
std::string textOf(const AcDbDatabase& db);
// dxf::readFile / dxf::readString with the refusal's message in `error` (null when refused).
std::unique_ptr<AcDbDatabase> readDrawing(const std::string& path, std::string& error);
std::unique_ptr<AcDbDatabase> readDrawingText(const std::string& text, const std::string& name,
                                              std::string& error);

// Appends an entity to model space of the database and closes it.
AcDbObjectId addToModelSpace(AcDbDatabase& db, AcDbEntity* entity);
// Every unerased entity of model space whose class is T, opened for nothing (peeked).
template <class T>
std::vector<const T*> entitiesOf(const AcDbDatabase& db) {
  std::vector<const T*> out;
  auto* ms = AcDbBlockTableRecord::cast(AcDbDatabase::peek(db.modelSpaceId()));
  for (const auto& id : ms->entityIds())
    if (!id.isErased())
      if (auto* e = T::cast(AcDbDatabase::peek(id))) out.push_back(e);
  return out;
}

}  // namespace dxftest
