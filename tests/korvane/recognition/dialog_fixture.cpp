// The in-process dialog fixture: a drawing, the main dialog's window, prompt answers.
#include "dialog_fixture.h"

#include <korvane_text.h>

#include "arx_host.h"

// Starts every test from a reset host with a fresh document, the builder writing into its
// database, and a live dialog window.
void DialogFixture::SetUp() {
  arxhost::resetHost();
  // The selection prompts are the host's business; keep them off the test's output.
  arxhost::setCommandLineWriter([](std::string_view) {});
  AcApDocument* pDoc = arxhost::openDocument(new AcDbDatabase(), u"recognition.dxf");
  m_pDb = pDoc->database();
  m_pDrawing = std::make_unique<DrawingBuilder>(m_pDb);
  m_pDlg = new CKorvaneDlg();
  ASSERT_TRUE(m_pDlg->Create(IDD_KORVANE));
  // The columns that the dialog's initialisation gives the list, when it has not.
  CListCtrl& list = m_pDlg->m_listRebar;
  ASSERT_NE(list.m_hWnd, nullptr);
  const char16_t* const headings[] = {u"철근 ID", u"직경", u"길이", u"수량"};
  // Inserted only when the header is empty, so the columns are never doubled; Rows reads exactly
  // kRebarColumnCount columns.
  if (list.GetHeaderCtrl()->GetItemCount() == 0)
    for (int i = 0; i < kRebarColumnCount; ++i) list.InsertColumn(i, headings[i]);
}

// The window is destroyed before the dialog is deleted, and the builder is dropped before the host
// is reset, because it holds the database pointer.
void DialogFixture::TearDown() {
  // Every selection set a handler made is freed before it returns.
  EXPECT_EQ(arxhost::liveSelectionSets(), 0u);
  if (m_pDlg != nullptr) {
    m_pDlg->DestroyWindow();
    delete m_pDlg;
  }
  m_pDrawing.reset();
  arxhost::resetHost();
  arxhost::setCommandLineWriter(nullptr);
}

// The answer source lives on this stack frame, so it is detached again as soon as the handler
// returns.
void DialogFixture::Run(const std::vector<std::string>& answers, void (CKorvaneDlg::*handler)()) {
  arxhost::VectorAnswers source(answers);
  arxhost::setAnswerSource(&source);
  (m_pDlg->*handler)();
  arxhost::setAnswerSource(nullptr);
  // The dialog comes back on every road.
  EXPECT_FALSE(m_pDlg->IsIconic());
}

// The first field becomes the item and the rest go to later columns; a shorter row leaves its
// remaining columns empty.
void DialogFixture::SetRows(const std::vector<Row>& rows) {
  CListCtrl& list = m_pDlg->m_listRebar;
  list.DeleteAllItems();
  for (const Row& row : rows) {
    int item = list.InsertItem(list.GetItemCount(), row[0].c_str());
    for (size_t col = 1; col < row.size(); ++col)
      list.SetItemText(item, static_cast<int>(col), row[col].c_str());
  }
}

// Every row has kRebarColumnCount fields, read back as the list shows them.
std::vector<Row> DialogFixture::Rows() const {
  std::vector<Row> rows;
  const CListCtrl& list = m_pDlg->m_listRebar;
  for (int i = 0; i < list.GetItemCount(); ++i) {
    Row row;
    for (int col = 0; col < kRebarColumnCount; ++col)
      row.push_back(list.GetItemText(i, col).GetString());
    rows.push_back(row);
  }
  return rows;
}

// The header line is checked and left out, then the log is split on CRLF. "수행결과 메세지\r\nA\r\n\r\n"
// gives {"A", ""}. A last piece without CRLF fails the test but is still returned.
std::vector<std::u16string> DialogFixture::LogLines() const {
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

std::vector<AcGePoint3d> DialogFixture::Corners() const {
  std::vector<AcGePoint3d> corners;
  for (int i = 0; i < m_pDlg->m_arrAuxCorners.length(); ++i)
    corners.push_back(m_pDlg->m_arrAuxCorners[i]);
  return corners;
}

// Counts only AcDb2dPolyline entities and their subclasses in model space. It returns -1 when
// model space cannot be opened and skips entities that fail to open.
int DialogFixture::CountRectangles() const {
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

// UpdateData(FALSE) pushes the member into the dialog's controls, so the handlers read the same
// value.
void DialogFixture::SetAuxLines(bool on) {
  m_pDlg->m_bAuxLines = on;
  m_pDlg->UpdateData(FALSE);
}

void DialogFixture::SetTableType(int type) {
  m_pDlg->m_nTableType = type;
  m_pDlg->UpdateData(FALSE);
}

void DialogFixture::SetRounding(int mode) {
  m_pDlg->m_nUpDn = mode;
  m_pDlg->UpdateData(FALSE);
}

// Prints only x and y for gtest messages, since the tests build every point with z = 0.
std::ostream& operator<<(std::ostream& os, const AcGePoint3d& pt) {
  return os << "(" << pt.x << ", " << pt.y << ")";
}
