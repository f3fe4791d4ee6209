// The shared headless main dialog over an open drawing, for running the recognition handlers
// in-process with answers for their selection prompts.
//
//   Run({"ALL", ""}, &CKorvaneDlg::OnAddObjects);
//   EXPECT_EQ(Rows(), (std::vector<Row>{{u"A1", u"H13", u"1.250", u"20"}}));
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "drawing_builder.h"

class RecognitionFixture : public DialogFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Answers the selection prompt with the lines (then the end of the input) and runs handler.
  void Run(const std::vector<std::string>& answers, void (CKorvaneDlg::*handler)());
  // OnAddObjects with every entity of the drawing selected.
  void AddAll() { Run({"ALL", ""}, &CKorvaneDlg::OnAddObjects); }
  void AddAllArchitecture() { Run({"ALL", ""}, &CKorvaneDlg::OnAddArchitectureObjects); }

  void SetRows(const std::vector<Row>& rows) { ::SetRows(List(), rows); }
  std::vector<Row> Rows() const { return ::Rows(m_pDlg->m_listRebar); }
  // The result log after its first line, split at "\r\n".
  std::vector<std::u16string> LogLines() const;
  std::vector<AcGePoint3d> Corners() const;
  // Check rectangles (closed 2D polylines) appended to model space so far.
  int CountRectangles() const;
  // The check box and the two combo boxes that the handlers read through UpdateData(TRUE).
  void SetAuxLines(bool on);
  void SetTableType(int type);
  void SetRounding(int mode);

  AcDbDatabase* m_pDb = nullptr;
  std::unique_ptr<DrawingBuilder> m_pDrawing;
};

// Prints a point as (x, y) for failure messages.
std::ostream& operator<<(std::ostream& os, const AcGePoint3d& pt);
