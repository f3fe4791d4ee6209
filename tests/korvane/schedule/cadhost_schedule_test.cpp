// The real cadhost with the real korvane.arx: rows typed into the manual-entry dialog, each
// table type drawn into a new drawing, saved as DXF and plotted as SVG; ezdxf reads the
// drawing back with the same entities, and one UNDO takes the whole table back.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "golden.h"
#include "run_cadhost.h"
#include "schedule/ScheduleLayout.h"

namespace {

struct TypedRow {
  const char* mark;
  const char* diameter;
  const char* length;
  const char* count;
};

std::u16string Wide(const char* utf8) { return std::u16string(utf8, utf8 + strlen(utf8)); }

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The model space of a saved drawing, as ezdxf reads it.
std::string DumpWithEzdxf(const std::string& dxf) {
  const std::string out = dxf + ".dump";
  const std::string cmd = "/usr/bin/python3 " + std::string(KORVANE_TEST_DIR) + "/dump_dxf.py " +
                          dxf + " > " + out + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << Slurp(out);
  return Slurp(out);
}

// A new drawing has only layer "0": every entity lies there with its own colour index.
std::string ExpectedInANewDrawing(int nType, const std::vector<TypedRow>& typed, SchedulePoint pt) {
  std::vector<ScheduleRow> rows;
  for (const TypedRow& r : typed)
    rows.push_back({{Wide(r.mark), Wide(r.diameter), Wide(r.length), Wide(r.count)}});
  ScheduleRecorder rec;
  DrawScheduleTable(nType, rows, ScheduleSettings{}, pt, rec);
  // A named string, not the literal: GCC 12 warns falsely (-Wrestrict) on the literal here.
  const std::u16string layerZero = u"0";
  for (SchedulePrimitive& p : rec.items) p.layer = layerZero;
  return DumpPrimitives(rec.items);
}

// Types the rows into the manual-entry dialog, draws the table at (100, 200), saves and plots
// it, takes it back with one UNDO and saves again; then checks all of it.
void DrawSaveReadBackPlotAndUndo(int nType, const std::vector<TypedRow>& rows) {
  std::vector<std::string> script = {"NEW", "APPLOAD " + libFolder() + "/korvane.arx", "KORVANE"};
  std::string listed;
  for (const TypedRow& r : rows) {
    script.insert(script.end(), {"DLG CLICK 1021", std::string("DLG SET 1019 ") + r.mark,
                                 std::string("DLG SET 1020 ") + r.diameter,
                                 std::string("DLG SET 1021 ") + r.length,
                                 std::string("DLG SET 1022 ") + r.count, "DLG CLICK 1"});
    listed += std::string(r.mark) + "\t" + r.diameter + "\t" + r.length + "\t" + r.count + "\n";
  }
  script.insert(script.end(), {"DLG ROWS 1007", "DLG COMBO 1038 " + std::to_string(nType),
                               "DLG CLICK 1011", "100,200", "SAVEAS table.dxf", "PLOT table.svg",
                               "UNDO", "SAVEAS undone.dxf", "QUIT"});
  const CadhostRun run = runCadhost(script);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find(listed + "\n>> 입력할 포인터 선택 : 100,200\n"), std::string::npos)
      << run.out;

  const std::string folder = lastRunFolder();
  EXPECT_EQ(CompareDumps(ExpectedInANewDrawing(nType, rows, {100, 200}),
                         DumpWithEzdxf(folder + "/table.dxf"), "table.dxf"),
            "");
  const std::string svg = Slurp(folder + "/table.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  const char* total = nType == TABLE_GENERAL ? "총         계" : "총   계";
  EXPECT_NE(svg.find(total), std::string::npos) << "the total label is plotted";
  EXPECT_EQ(DumpWithEzdxf(folder + "/undone.dxf"), "") << "one UNDO takes the table back";
}

class CadhostSchedule : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(CadhostSchedule, EmptyList) { DrawSaveReadBackPlotAndUndo(GetParam(), {}); }

TEST_P(CadhostSchedule, TypedRows) {
  DrawSaveReadBackPlotAndUndo(GetParam(), {{"A1", "D10", "10.000", "60"},
                                           {"A2", "D10", "5.000", "80"},
                                           {"B1", "H22", "2.5", "4"},
                                           {"C1", "HD13", "0.0006", "3EA"}});
}

INSTANTIATE_TEST_SUITE_P(Types, CadhostSchedule,
                         ::testing::Values(TABLE_GENERAL, TABLE_MAKER, TABLE_ARCHITECTURE));

// The check rectangles of recognised circles are drawn after the table's undo group: one UNDO
// takes the table back and leaves the drawing as it was, plus the rectangles.
TEST(CadhostScheduleUndo, KeepsTheCheckRectangles) {
  const std::string drawing =
      std::string(KORVANE_SOURCE_DIR) + "/tests/korvane/recognition/drawings/bubbles.dxf";
  const CadhostRun run = runCadhost(
      {"SAVEAS before.dxf", "KORVANE", "DLG CLICK 1008", "ALL", "", "DLG CHECK 1032 1",
       "DLG CLICK 1011", "0,-500", "SAVEAS drawn.dxf", "UNDO", "SAVEAS undone.dxf", "QUIT"},
      {"--load", libFolder() + "/korvane.arx", drawing});
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  const std::string folder = lastRunFolder();
  const std::string before = DumpWithEzdxf(folder + "/before.dxf");
  const std::string drawn = DumpWithEzdxf(folder + "/drawn.dxf");
  const std::string undone = DumpWithEzdxf(folder + "/undone.dxf");
  ASSERT_EQ(undone.compare(0, before.size(), before), 0) << undone;
  const std::string rectangles = undone.substr(before.size());
  ASSERT_FALSE(rectangles.empty()) << "the circles gave corner pairs";
  std::istringstream lines(rectangles);
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.rfind("RECT 0 256 ", 0), 0u) << line;
  // Drawn: the drawing, then the table, then the rectangles.
  ASSERT_GT(drawn.size(), undone.size());
  EXPECT_EQ(drawn.compare(0, before.size(), before), 0);
  EXPECT_EQ(drawn.compare(drawn.size() - rectangles.size(), rectangles.size(), rectangles), 0);
  EXPECT_NE(drawn.find("\"총         계\""), std::string::npos);
}
