// The road of one request on the sample drawing: KORVANE, button 1008 over everything, button
// 1033 for the one-line texts, a general schedule at a free point, the dialog closed, the
// drawing saved and plotted. Each step is checked in what cadhost printed and wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_cadhost.h"

namespace {

const std::string kSample = std::string(KORVANE_SOURCE_DIR) + "/samples/beam-g1.dxf";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The list printouts of "DLG ROWS": runs of lines with four TAB-separated cells.
std::vector<std::vector<std::string>> RowBlocks(const std::string& out) {
  std::vector<std::vector<std::string>> blocks;
  bool inBlock = false;
  for (const std::string& line : Lines(out)) {
    const bool isRow = std::count(line.begin(), line.end(), '\t') == 3;
    if (isRow && !inBlock) blocks.emplace_back();
    if (isRow) blocks.back().push_back(line);
    inBlock = isRow;
  }
  return blocks;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class SampleRoad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run = new CadhostRun(runCadhost({
        "OPEN " + kSample,
        "APPLOAD " + libFolder() + "/korvane.arx",
        "KORVANE",
        "DLG SET 1015 50",
        "DLG CLICK 1008",
        "ALL",
        "",
        "DLG ROWS 1007",
        "DLG TEXT 1031",
        "DLG CLICK 1033",
        "ALL",
        "",
        "DLG ROWS 1007",
        "DLG COMBO 1038 0",
        "DLG CLICK 1011",
        "7500,1200",
        "DLG ROWS 1007",
        "SAVEAS out.dxf",
        "PLOT out.svg",
        "QUIT",
    }));
    folder = new std::string(lastRunFolder());
  }
  static void TearDownTestSuite() {
    delete run;
    delete folder;
  }
  static CadhostRun* run;
  static std::string* folder;
};
CadhostRun* SampleRoad::run = nullptr;
std::string* SampleRoad::folder = nullptr;

TEST_F(SampleRoad, ScriptRunsToItsEnd) { EXPECT_EQ(run->status, 0) << run->out << run->err; }

TEST_F(SampleRoad, RowsAfterEachRecognitionInSortedOrder) {
  auto blocks = RowBlocks(run->out);
  ASSERT_EQ(blocks.size(), 2u) << run->out;
  // Button 1008: the bubbles (the two A1 bubbles merged) and the mark blocks of the three
  // families, sorted as the general table sorts: diameters descending, marks ascending.
  EXPECT_EQ(blocks[0], (std::vector<std::string>{
                           "A1\tD22\t6.450\t6",
                           "A2\tD19\t6.300\t3",
                           "M1\tD16\t2.400\t8",
                           "M2\tD16\t3.250\t6",
                           "P1\tD13\t2.150\t16",
                           "T1\tD13\t1.850\t12",
                           "S1\tD10\t1.600\t30",
                       }));
  // Button 1033 adds the one-line texts and sorts again.
  EXPECT_EQ(blocks[1], (std::vector<std::string>{
                           "K1\tH13\t0.950\t24",
                           "A1\tD22\t6.450\t6",
                           "A2\tD19\t6.300\t3",
                           "M1\tD16\t2.400\t8",
                           "M2\tD16\t3.250\t6",
                           "F1\tD13\t1.200\t10",
                           "P1\tD13\t2.150\t16",
                           "T1\tD13\t1.850\t12",
                           "S1\tD10\t1.600\t30",
                       }));
}

TEST_F(SampleRoad, ResultLogHasTheLinesOfTheMarkBlocks) {
  // The MORDA block without a leader warns that no line was found and keeps its attributes;
  // the one with a leader takes the leader's length and count and says so.
  const std::string log =
      "수행결과 메세지\n"
      "== 주의 : 객체에 연결된 선을 발견할 수 없습니다.\n"
      "주의 : M2 객체가 MORDA 객체지만 입력된 L, N으로 적용\n";
  EXPECT_NE(run->out.find(log), std::string::npos) << run->out;
  EXPECT_EQ(run->out.find("객체 인식 오류"), std::string::npos) << "every mark is recognised";
}

TEST_F(SampleRoad, ScheduleAsksForItsPointAndClosesTheDialog) {
  EXPECT_NE(run->out.find(">> 입력할 포인터 선택 : "), std::string::npos) << run->out;
  // The last "DLG ROWS" finds no dialog: it closed after the schedule.
  EXPECT_FALSE(run->err.empty());
  EXPECT_EQ(RowBlocks(run->out).size(), 2u);
}

TEST_F(SampleRoad, SavedDrawingHoldsTheTableAtThePickedPoint) {
  const std::string saved = *folder + "/out.dxf";
  ASSERT_FALSE(Slurp(saved).empty());
  const std::string command = "/usr/bin/python3 " + std::string(KORVANE_TEST_DIR) +
                              "/check_schedule.py " + saved + " 7500 1200 50 > " + *folder +
                              "/check.txt 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(status, 0) << Slurp(*folder + "/check.txt");
}

TEST_F(SampleRoad, PlotIsWritten) {
  const std::string svg = Slurp(*folder + "/out.svg");
  ASSERT_FALSE(svg.empty());
  EXPECT_NE(svg.find("<svg"), std::string::npos);
}

}  // namespace
