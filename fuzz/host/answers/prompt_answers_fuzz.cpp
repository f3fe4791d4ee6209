// Typed prompt answers, line by line, through the parsers and the editor's prompts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <answers.h>
#include <arxHeaders.h>
#include <arx_host.h>
#include <queued_lines.h>

namespace {

// Nothing is added when model space will not open; a line that fails to append is deleted, since
// model space does not hold it.
void appendLine(AcDbDatabase* db, double x1, double y1, double x2, double y2) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return;
  auto* line = new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0));
  if (ms->appendAcDbEntity(line) == Acad::eOk)
    line->close();
  else
    delete line;
  ms->close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> lines;
  std::string current;
  // Splits only on '\n', and the last piece is always kept, so empty input gives one empty line
  // and "a\n" gives "a" and "".
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      lines.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  lines.push_back(current);
  for (const auto& l : lines) {
    cadhost::classifyLine(l);
    (void)cadhost::parsePoint(l);
    (void)cadhost::parseSelectionLine(l);
    (void)cadhost::parseDialogCommand(l);
  }

  // Resetting gives each input a new host, free of the previous input's document and answer
  // source.
  arxhost::resetHost();
  arxhost::setCommandLineWriter([](std::string_view) {});
  AcApDocument* doc = arxhost::openDocument(new AcDbDatabase(), u"fuzz.dxf");
  // The two lines cross at (3, 3), so window and crossing selections have something to find.
  appendLine(doc->database(), 0, 0, 10, 10);
  appendLine(doc->database(), -5, 3, 5, 3);
  // The same lines then answer the prompts in order: the selection first, then the point, then the
  // keyword.
  cadhost::QueuedLines answers(lines);
  arxhost::setAnswerSource(&answers);
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) == RTNORM) {
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    ads_name ent;
    // Each name is fetched so that the whole set is walked before it is freed.
    for (Adesk::Int32 i = 0; i < n; ++i) acedSSName(ss, i, ent);
    acedSSFree(ss);
  }
  ads_point pt;
  acedGetPoint(nullptr, u"Point: ", pt);
  ACHAR word[8];
  acedInitGet(0, u"No Yes Longerword");
  acedGetKword(u"Word: ", word);
  arxhost::resetHost();
  return 0;
}
