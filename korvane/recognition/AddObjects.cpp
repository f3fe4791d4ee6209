// Button 1008: circle bubbles and mark blocks of the MORDA, PELVIK and TESCA families into rows.
#include <cmath>
#include <string>
#include <string_view>

#include "plugin/KorvaneDlg.h"
#include "recognition/NumberText.h"
#include "recognition/RecognitionSteps.h"

namespace {

constexpr const WCHAR* kErrorCircle = u"객체 인식 오류 (일반) : %s,%s,%s,%s\r\n";
constexpr const WCHAR* kErrorTesca = u"객체 인식 오류 (TESCA) : %s,%s,%s,%s\r\n";
constexpr const WCHAR* kErrorPelvik = u"객체 인식 오류 (PELVIK) : %s,%s,%s,%s\r\n";
constexpr const WCHAR* kErrorMorda = u"객체 인식 오류 (MORDA) : %s,%s,%s,%s\r\n";
constexpr const WCHAR* kNoteMorda = u"주의 : %s 객체가 MORDA 객체지만 입력된 L, N으로 적용\r\n";

enum class Family { kMorda, kPelvik, kTesca };

// A failed circle gives back its last corner pair: the leader window's when it found a line,
// else the circle window's.
void ReadCircle(CKorvaneDlg& dlg, AcDbCircle* pCircle, RebarMark& mark,
                recognition::RowIndex& index) {
  mark.Clear();
  dlg.ReadCircleMark(pCircle->center(), pCircle->radius(), mark);
  if (IsMarkAccepted(mark)) {
    dlg.AddOrMergeRow(mark, &index);
    return;
  }
  recognition::AppendRecordLine(dlg, kErrorCircle, mark);
  recognition::DropLastCornerPair(dlg);
}

// Half size of the block window: the height between the top and the bottom attribute.
double BlockHalfSize(CKorvaneDlg& dlg, AcDbBlockReference* pBlockRef) {
  AcGePoint3d ptTop = dlg.GetTopAttributePosition(pBlockRef);
  AcGePoint3d ptBottom = dlg.GetBottomAttributePosition(pBlockRef);
  return std::fabs(ptTop.y - ptBottom.y);
}

void ReadMorda(CKorvaneDlg& dlg, AcDbBlockReference* pBlockRef, RebarMark& mark) {
  RebarMark leader;
  leader.Clear();
  AcGePoint3d ptInsert = pBlockRef->position();
  double dHalfSize = BlockHalfSize(dlg, pBlockRef);
  int nLeader = dlg.ReadBlockLeader(pBlockRef, ptInsert, dHalfSize, leader, TRUE);

  mark.SetField(COL_MARK, recognition::View(dlg.GetAttributeText(pBlockRef, _T("RB_NO"))));
  mark.SetField(COL_DIAMETER, recognition::View(dlg.GetAttributeText(pBlockRef, _T("RB_DIA"))));
  // The length is read from the whole attribute text, so the error line shows its number; but
  // a text longer than the field makes the block incomplete, as every other long text does.
  CString strLength = dlg.GetAttributeText(pBlockRef, _T("RB_TLEN"));
  std::u16string_view tlen = recognition::View(strLength);
  double dMillimetres = recognition::ReadLeadingNumber(tlen);
  mark.SetField(COL_LENGTH, recognition::FormatNumber(
                                u"%.3f", dMillimetres / recognition::kMillimetresPerMetre));
  if (tlen.size() > static_cast<size_t>(RebarMark::kMaxFieldLength))
    mark.overlong[COL_LENGTH] = true;
  mark.SetField(COL_COUNT, recognition::View(dlg.GetAttributeText(pBlockRef, _T("RB_EA"))));

  if (nLeader == 1) {
    if (!leader.IsEmpty(COL_LENGTH)) mark.CopyField(COL_LENGTH, leader);
    if (!leader.IsEmpty(COL_COUNT)) mark.CopyField(COL_COUNT, leader);
    CString line;
    line.Format(kNoteMorda, mark[COL_MARK]);
    recognition::AppendResultLine(dlg, line);
  }
}

// Attributes fill mark, diameter, length and count in iteration order; "-" texts that come
// while the diameter is next are appended to the mark.
void ReadPelvik(AcDbBlockReference* pBlockRef, RebarMark& mark) {
  std::u16string fields[kRebarColumnCount];
  int nSlot = 0;
  recognition::WalkAttributes(pBlockRef, [&](AcDbAttribute* pAttr) {
    std::u16string text = recognition::TextOf(pAttr);
    if (nSlot == 1 && !text.empty() && text[0] == u'-')
      fields[COL_MARK] += text;
    else
      fields[nSlot++] = text;
    return nSlot < kRebarColumnCount;
  });
  for (int i = 0; i < nSlot; ++i) mark.SetField(i, fields[i]);
}

// An incomplete TESCA block that writes its error line gives back its last corner pair, as a
// circle does; MORDA and PELVIK blocks keep theirs.
void ReadBlockReference(CKorvaneDlg& dlg, AcDbBlockReference* pBlockRef, RebarMark& mark,
                        recognition::RowIndex& index) {
  mark.Clear();
  Family family;
  if (!dlg.GetAttributeText(pBlockRef, _T("RB_TYP")).IsEmpty()) {
    family = Family::kMorda;
    ReadMorda(dlg, pBlockRef, mark);
  } else if (dlg.GetAttributeText(pBlockRef, _T("RB_NO")).IsEmpty()) {
    family = Family::kPelvik;
    ReadPelvik(pBlockRef, mark);
  } else {
    family = Family::kTesca;
    AcGePoint3d ptInsert = pBlockRef->position();
    dlg.ReadBlockLeader(pBlockRef, ptInsert, BlockHalfSize(dlg, pBlockRef), mark, FALSE);
  }

  if (IsMarkAccepted(mark)) {
    dlg.AddOrMergeRow(mark, &index);
    return;
  }
  if (!mark.HasAnyField()) return;
  switch (family) {
    case Family::kMorda:
      recognition::AppendRecordLine(dlg, kErrorMorda, mark);
      break;
    case Family::kPelvik:
      recognition::AppendRecordLine(dlg, kErrorPelvik, mark);
      break;
    case Family::kTesca:
      recognition::AppendRecordLine(dlg, kErrorTesca, mark);
      recognition::DropLastCornerPair(dlg);
      break;
  }
}

}  // namespace

void CKorvaneDlg::OnAddObjects() {
  RebarMark mark;
  recognition::RunRecognitionPass(*this, [&](AcDbObject* pObject, recognition::RowIndex& index) {
    AcRxClass* pClass = pObject->isA();
    if (pClass->isDerivedFrom(AcDbCircle::desc()))
      ReadCircle(*this, static_cast<AcDbCircle*>(pObject), mark, index);
    else if (pClass->isDerivedFrom(AcDbBlockReference::desc()))
      ReadBlockReference(*this, static_cast<AcDbBlockReference*>(pObject), mark, index);
  });
}
