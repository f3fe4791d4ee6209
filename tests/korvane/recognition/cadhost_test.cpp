// Recognition through the real cadhost binary on the drawings of make_drawings.py: the rows
// after the sort, the result log, and the corner pairs drawn as check rectangles by a schedule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_cadhost.h"

namespace {

std::string Drawing(const std::string& name) {
  return std::string(KORVANE_TEST_DIR) + "/drawings/" + name;
}

// The lines of the output that hold a TAB: the rows that DLG ROWS printed.
std::vector<std::string> RowLines(const std::string& out) {
  std::vector<std::string> rows;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.find('\t') != std::string::npos) rows.push_back(line);
  return rows;
}

// The result log as DLG TEXT printed it: from its first line to the end of the output.
std::vector<std::string> LogLines(const std::string& out) {
  std::vector<std::string> lines;
  size_t start = out.rfind("수행결과 메세지");
  if (start == std::string::npos) return lines;
  std::istringstream in(out.substr(start));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

CadhostRun Recognize(const std::string& drawing, const std::string& button,
                     const std::vector<std::string>& before = {}) {
  std::vector<std::string> script = {"KORVANE"};
  script.insert(script.end(), before.begin(), before.end());
  script.insert(script.end(),
                {"DLG CLICK " + button, "ALL", "", "DLG ROWS 1007", "DLG TEXT 1031", "QUIT"});
  return runCadhost(script, {"--load", libFolder() + "/korvane.arx", Drawing(drawing)});
}

TEST(RecognitionThroughCadhost, CircleBubbles) {
  CadhostRun run = Recognize("bubbles.dxf", "1008");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(LogLines(run.out), (std::vector<std::string>{
                                   "수행결과 메세지",
                                   "== 주의 : 객체에 연결된 선을 발견할 수 없습니다.",
                                   "객체 인식 오류 (일반) : ,,,",
                                   "객체 인식 오류 (일반) : E1,,2.000000,4",
                               }))
      << run.out;
  EXPECT_EQ(RowLines(run.out),
            (std::vector<std::string>{"A1\tH13\t1.250\t20", "B1-2\tD13\t0.005\t3"}))
      << run.out;
}

TEST(RecognitionThroughCadhost, MarkBlocks) {
  CadhostRun run = Recognize("blocks.dxf", "1008");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(LogLines(run.out), (std::vector<std::string>{
                                   "수행결과 메세지",
                                   "객체 인식 오류 (TESCA) : A4,,1.250000,8",
                                   "== 주의 : 객체에 연결된 선을 발견할 수 없습니다.",
                                   "주의 : M1 객체가 MORDA 객체지만 입력된 L, N으로 적용",
                                   "== 주의 : 객체에 연결된 선을 발견할 수 없습니다.",
                                   "객체 인식 오류 (MORDA) : M2,D22,12.500,",
                                   "== 주의 : 객체에 연결된 선을 발견할 수 없습니다.",
                                   "객체 인식 오류 (PELVIK) : -2,A1,1.00,3",
                                   "객체 인식 오류 (PELVIK) : ,Z1,D25,1.00",
                               }))
      << run.out;
  EXPECT_EQ(RowLines(run.out), (std::vector<std::string>{"M1\tD19\t3.000\t10", "A3\tD16\t1.250\t8",
                                                         "A1-2\tD13\t3.500\t4", "B1\tD10\t2.000\t5",
                                                         "M3\tD10\t0.900\t2"}))
      << run.out;
}

TEST(RecognitionThroughCadhost, OneLineTextsWithTheArchitectureSort) {
  CadhostRun run = Recognize("texts.dxf", "1033", {"DLG COMBO 1038 2"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(LogLines(run.out), (std::vector<std::string>{"수행결과 메세지"})) << run.out;
  EXPECT_EQ(RowLines(run.out),
            (std::vector<std::string>{"철근1\tD10\t0.900\t4", "A1\tD13\t1.234\t5",
                                      "C1\tH22\t2.500\t7", "A1\tHD13\t1.200\t10"}))
      << run.out;
}

TEST(RecognitionThroughCadhost, CancelledSelectionKeepsEverything) {
  CadhostRun run = runCadhost(
      {"KORVANE", "DLG CLICK 1008", "*CANCEL*", "DLG ROWS 1007", "DLG TEXT 1031", "QUIT"},
      {"--load", libFolder() + "/korvane.arx", Drawing("bubbles.dxf")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(RowLines(run.out).empty()) << run.out;
  EXPECT_EQ(LogLines(run.out), (std::vector<std::string>{"수행결과 메세지"})) << run.out;
}

// The corner pairs of every search window become closed rectangles on layer "0" after the
// schedule (which keeps the layer's colour, since the layer exists); an independent reader finds
// them in the saved drawing.
TEST(RecognitionThroughCadhost, CornerPairsDrawnAsCheckRectanglesAfterASchedule) {
  CadhostRun run = runCadhost({"KORVANE", "DLG CLICK 1008", "ALL", "", "DLG CHECK 1032 1",
                               "DLG CLICK 1011", "0,-500", "SAVEAS checked.dxf", "QUIT"},
                              {"--load", libFolder() + "/korvane.arx", Drawing("bubbles.dxf")});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string folder = lastRunFolder();
  std::string script = folder + "/rectangles.py";
  std::ofstream(script) << R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    if e.dxftype() in ("POLYLINE", "LWPOLYLINE") and e.dxf.layer == "0":
        pts = [(round(p[0], 6), round(p[1], 6)) for p in e.points()]
        xs = sorted({p[0] for p in pts}); ys = sorted({p[1] for p in pts})
        print("%g,%g %g,%g" % (xs[0], ys[0], xs[-1], ys[-1]))
)";
  std::string command = "/usr/bin/python3 '" + script + "' '" + folder + "/checked.dxf' > '" +
                        folder + "/rectangles.txt'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(folder + "/rectangles.txt");
  std::vector<std::string> rectangles;
  for (std::string line; std::getline(in, line);) rectangles.push_back(line);
  // Bubble A1 (both windows), B1-2 (both), C1 gave its window back, E1 kept its circle window,
  // the second A1 (both).
  EXPECT_EQ(rectangles,
            (std::vector<std::string>{"-5,-5 5,5", "5,0 40,5", "-5,45 5,55", "5,50 40,55",
                                      "-5,145 5,155", "95,-5 105,5", "105,0 140,5"}));
}

}  // namespace
