// A plot never writes a number that is not finite: it is refused naming the entity, or the
// picture when only the picture's arithmetic overflowed, and the old file stays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <limits>
#include <sstream>

#include <arx_db.h>
#include <dxf.h>
#include <objects_out.h>
#include <plot.h>

namespace {

// Opens the block record for write, appends the entity and closes both, returning the new id so a
// case can reopen the entity later. It uses EXPECT rather than ASSERT because gtest's ASSERT
// macros can only be used in functions that return void.
AcDbObjectId addTo(AcDbObjectId blockId, AcDbEntity* e) {
  AcDbBlockTableRecord* block = nullptr;
  EXPECT_EQ(Acad::eOk, acdbOpenObject(block, blockId, AcDb::kForWrite));
  AcDbObjectId id;
  EXPECT_EQ(Acad::eOk, block->appendAcDbEntity(id, e));
  e->close();
  block->close();
  return id;
}

template <class T>
void change(AcDbObjectId id, const std::function<void(T&)>& how) {
  // Opens the entity as type T for write, lets the callback change it, then closes it. A failed
  // ASSERT here returns only from this helper, so the calling case goes on.
  T* e = nullptr;
  ASSERT_EQ(Acad::eOk, acdbOpenObject(e, id, AcDb::kForWrite));
  how(*e);
  e->close();
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const double kNan = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(PlotFiniteTest, NumbersThatAreNotFiniteAreRefused) {
  struct Case {
    const char* name;
    // Fills model space; returns the handle the message names, or "" for the picture.
    std::function<std::string(AcDbDatabase&)> make;
  } cases[] = {
      {"a line whose end became nan",
       [](AcDbDatabase& db) {
         AcDbObjectId id =
             addTo(db.modelSpaceId(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
         // The nan is set after the line is appended and reopened, so the line enters the database
         // finite and only becomes not finite through a later change.
         change<AcDbLine>(id, [](AcDbLine& l) { l.setEndPoint(AcGePoint3d(1, kNan, 0)); });
         return dxf::hex(id.handle().value());
       }},
      {"a circle in a block, its radius infinite",
       [](AcDbDatabase& db) {
         AcDbBlockTable* table = nullptr;
         db.getSymbolTable(table, AcDb::kForWrite);
         auto* block = new AcDbBlockTableRecord;
         block->setName(u"MARK");
         AcDbObjectId blockId;
         table->add(blockId, block);
         block->close();
         table->close();
         AcDbObjectId circle =
             addTo(blockId, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 1));
         // The circle is reached only through this reference to MARK, so the refusal must name the
         // circle's handle inside the block, not the reference.
         addTo(db.modelSpaceId(), new AcDbBlockReference(AcGePoint3d(5, 5, 0), blockId));
         change<AcDbCircle>(
             circle, [](AcDbCircle& c) { c.setRadius(std::numeric_limits<double>::infinity()); });
         return dxf::hex(circle.handle().value());
       }},
      {"finite numbers whose picture overflows",
       [](AcDbDatabase& db) {
         // Both ends are finite, but the width 1e308 - (-1e308) = 2e308 is beyond the largest
         // double and becomes infinite. Only the picture's arithmetic fails, so the case returns
         // an empty handle.
         addTo(db.modelSpaceId(),
               new AcDbLine(AcGePoint3d(-1e308, 0, 0), AcGePoint3d(1e308, 1, 0)));
         return std::string();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh drawing set as the working database, and the working database is
    // cleared again at the end of the loop body.
    std::unique_ptr<AcDbDatabase> db = dxf::newDrawing();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    const std::string handle = c.make(*db);
    // The process id in the name keeps test runs that happen at the same time from sharing one
    // file.
    const std::string path = std::string(KORVANE_BINARY_DIR) + "/tests/host/plot/finite_" +
                             std::to_string(getpid()) + ".svg";
    // The file is written with "old" first, so the later read can show that the refused plot left
    // it untouched.
    std::ofstream(path) << "old";
    cadhost::Status plotted = plot::writeSvg(*db, path);
    EXPECT_FALSE(plotted);
    const std::string expected =
        handle.empty() ? path + ": the picture of model space has a number that is not finite"
                       : path + ": entity " + handle + " holds a number that is not finite";
    // rfind(expected, 0) returns 0 only when the message starts with expected; the rest of the
    // message may add more, such as "nothing was written".
    EXPECT_EQ(0u, plotted.message().rfind(expected, 0)) << plotted.message();
    EXPECT_NE(std::string::npos, plotted.message().find("nothing was written"));
    EXPECT_EQ("old", readText(path));
    std::remove(path.c_str());
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
}
