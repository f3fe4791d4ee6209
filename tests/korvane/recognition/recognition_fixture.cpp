// The recognition fixture: a drawing for the dialog, and answers for its selection prompts.
#include "recognition_fixture.h"

#include "arx_host.h"
#include "queued_lines.h"

void RecognitionFixture::SetUp() {
  arxhost::resetHost();
  // The selection prompts are the host's business; keep them off the test's output.
  arxhost::setCommandLineWriter([](std::string_view) {});
  // The drawing comes first: the dialog's initialisation reads the drawing it opens on.
  AcApDocument* pDoc = arxhost::openDocument(new AcDbDatabase(), u"recognition.dxf");
  m_pDb = pDoc->database();
  m_pDrawing = std::make_unique<DrawingBuilder>(m_pDb);
  DialogFixture::SetUp();
}

void RecognitionFixture::TearDown() {
  // Every selection set a handler made is freed before it returns.
  EXPECT_EQ(arxhost::liveSelectionSets(), 0u);
  DialogFixture::TearDown();
  m_pDrawing.reset();
  arxhost::resetHost();
  arxhost::setCommandLineWriter(nullptr);
}

void RecognitionFixture::Run(const std::vector<std::string>& answers,
                             void (CKorvaneDlg::*handler)()) {
  cadhost::QueuedLines source(answers);
  arxhost::setAnswerSource(&source);
  (m_pDlg.get()->*handler)();
  arxhost::setAnswerSource(nullptr);
  // The dialog comes back on every road.
  EXPECT_FALSE(m_pDlg->IsIconic());
}

std::vector<std::u16string> RecognitionFixture::LogLines() const {
  std::u16string log = m_pDlg->m_strResult.GetString();
  const std::u16string first = u"수행결과 메세지\r\n";
  EXPECT_EQ(log.substr(0, first.size()), first);
  std::vector<std::u16string> lines;
  size_t pos = first.size();
  while (pos < log.size()) {
    size_t end = log.find(u"\r\n", pos);
    EXPECT_NE(end, std::u16string::npos) << "every line ends in \\r\\n";
    if (end == std::u16string::npos) end = log.size();
    lines.push_back(log.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

std::vector<AcGePoint3d> RecognitionFixture::Corners() const {
  std::vector<AcGePoint3d> corners;
  for (int i = 0; i < m_pDlg->m_arrAuxCorners.length(); ++i)
    corners.push_back(m_pDlg->m_arrAuxCorners[i]);
  return corners;
}

int RecognitionFixture::CountRectangles() const {
  int count = 0;
  AcDbBlockTableRecord* pSpace = nullptr;
  if (acdbOpenObject(pSpace, m_pDb->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
  for (const AcDbObjectId& id : pSpace->entityIds()) {
    AcDbEntity* pEntity = nullptr;
    if (acdbOpenObject(pEntity, id, AcDb::kForRead) != Acad::eOk) continue;
    if (pEntity->isA()->isDerivedFrom(AcDb2dPolyline::desc())) ++count;
    pEntity->close();
  }
  pSpace->close();
  return count;
}

void RecognitionFixture::SetAuxLines(bool on) {
  m_pDlg->m_bAuxLines = on;
  m_pDlg->UpdateData(FALSE);
}

void RecognitionFixture::SetTableType(int type) {
  m_pDlg->m_nTableType = type;
  m_pDlg->UpdateData(FALSE);
}

void RecognitionFixture::SetRounding(int mode) {
  m_pDlg->m_nUpDn = mode;
  m_pDlg->UpdateData(FALSE);
}

std::ostream& operator<<(std::ostream& os, const AcGePoint3d& pt) {
  return os << "(" << pt.x << ", " << pt.y << ")";
}
