// The selection pass, crossing-window scans and result-log lines of the recognition handlers.
#include "recognition/RecognitionSteps.h"

#include "recognition/NumberText.h"

namespace recognition {

namespace {

// Frees a selection set when it goes out of scope, so no road forgets it.
class SelectionSet {
 public:
  SelectionSet() = default;
  ~SelectionSet() {
    // Only a set that acedSSGet filled is freed. A failed selection, or one that never ran, leaves
    // valid_ false, so nothing is freed.
    if (valid_) acedSSFree(name_);
  }
  // Copies are deleted so that no set name is freed twice.
  SelectionSet(const SelectionSet&) = delete;
  SelectionSet& operator=(const SelectionSet&) = delete;

  // The interactive selection, with the host's own prompt.
  bool SelectInteractive() { return Keep(acedSSGet(nullptr, nullptr, nullptr, nullptr, name_)); }
  bool SelectCrossing(const AcGePoint3d& first, const AcGePoint3d& opposite) {
    ads_point a = {first.x, first.y, first.z};
    ads_point b = {opposite.x, opposite.y, opposite.z};
    // "C" asks for a crossing selection, which takes the entities inside or crossing the rectangle
    // from a to b.
    return Keep(acedSSGet(u"C", a, b, nullptr, name_));
  }
  Adesk::Int32 Length() const {
    Adesk::Int32 length = 0;
    // A failed length query counts as an empty set, so callers read nothing.
    if (acedSSLength(name_, &length) != RTNORM) return 0;
    return length;
  }
  // Opens entry i for read; null when it does not open.
  AcDbObject* Open(Adesk::Int32 i) const {
    ads_name entity;
    AcDbObjectId id;
    AcDbObject* pObject = nullptr;
    // Any of the three steps can fail, and each failure gives null. An object that does open stays
    // open until the caller closes it.
    if (acedSSName(name_, i, entity) != RTNORM) return nullptr;
    if (acdbGetObjectId(id, entity) != Acad::eOk) return nullptr;
    if (acdbOpenObject(pObject, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    return pObject;
  }

 private:
  bool Keep(int result) {
    // Only RTNORM counts as a selection that holds a set to free.
    valid_ = result == RTNORM;
    return valid_;
  }
  ads_name name_ = {0, 0};
  bool valid_ = false;
};

}  // namespace

namespace {

// Reads every object of the selection; false when one did not open, which ends the pass.
bool ReadSelection(CKorvaneDlg& dlg, const SelectionSet& selection, Adesk::Int32 length,
                   const std::function<void(AcDbObject*, RowIndex&)>& readObject) {
  // The index is built once from the list as it stands, and every readObject call of this pass
  // merges against it.
  RowIndex index(dlg.m_listRebar);
  for (Adesk::Int32 i = 0; i < length; ++i) {
    AcDbObject* pObject = selection.Open(i);
    // Objects read before this one stay merged into the list; only the sort is skipped.
    if (pObject == nullptr) return false;
    readObject(pObject, index);
    // Each object is closed right after readObject, before the next one is opened.
    pObject->close();
  }
  return true;
}

}  // namespace

void RunRecognitionPass(CKorvaneDlg& dlg,
                        const std::function<void(AcDbObject*, RowIndex&)>& readObject) {
  // UpdateData(TRUE) pulls the control values, such as m_nTableType, into the members before the
  // pass reads them.
  dlg.UpdateData(TRUE);
  dlg.ShowWindow(SW_MINIMIZE);
  {
    // The braces end the set's life, so it is freed before the dialog is restored.
    SelectionSet selection;
    // A cancelled or failed selection gives length 0, so nothing is read and nothing is sorted.
    Adesk::Int32 length = selection.SelectInteractive() ? selection.Length() : 0;
    if (length > 0 && ReadSelection(dlg, selection, length, readObject)) {
      if (dlg.m_nTableType == TABLE_ARCHITECTURE)
        dlg.OnSortRowsArchitecture();
      else
        dlg.OnSortRows();
    }
  }
  dlg.ShowWindow(SW_RESTORE);
}

// scan is only added to, never cleared: texts append, and a line end already held is compared
// against.
WindowResult ScanCrossingWindow(const AcGePoint3d& first, const AcGePoint3d& opposite,
                                WindowScan& scan) {
  SelectionSet selection;
  if (!selection.SelectCrossing(first, opposite)) return WindowResult::kFailed;
  Adesk::Int32 length = selection.Length();
  if (length == 0) return WindowResult::kEmpty;
  for (Adesk::Int32 i = 0; i < length; ++i) {
    AcDbObject* pObject = selection.Open(i);
    // Here an entity that does not open is only passed over, unlike in the recognition pass, where
    // it ends the pass.
    if (pObject == nullptr) continue;
    AcRxClass* pClass = pObject->isA();
    if (scan.bWantTexts && pClass->isDerivedFrom(AcDbText::desc())) {
      auto* pText = static_cast<AcDbText*>(pObject);
      scan.texts.push_back(TextOf(pText));
      scan.textPositions.push_back(pText->position());
    } else if (pClass->isDerivedFrom(AcDbLine::desc())) {
      auto* pLine = static_cast<AcDbLine*>(pObject);
      AcGePoint3d ptStart = pLine->startPoint();
      AcGePoint3d ptEnd = pLine->endPoint();
      // For a line from (5,0) to (3,0) the start is taken; for one from (3,0) to (3,4) the x
      // values tie and the end is taken.
      AcGePoint3d ptRight = ptStart.x > ptEnd.x ? ptStart : ptEnd;
      // The comparison is strict, so among equal x the first end met stays.
      if (!scan.bHasLineEnd || ptRight.x > scan.ptLineEnd.x) {
        scan.ptLineEnd = ptRight;
        scan.bHasLineEnd = true;
      }
    }
    pObject->close();
  }
  return WindowResult::kRead;
}

bool ScanMarkAndLeader(CKorvaneDlg& dlg, const AcGePoint3d& first, const AcGePoint3d& opposite,
                       const AcGePoint3d& leaderStart, bool bMarkTexts, bool bWarnEmpty,
                       LeaderScan& scan) {
  // The corners go onto the list even when the selection then fails or is empty.
  dlg.m_arrAuxCorners.append(first);
  dlg.m_arrAuxCorners.append(opposite);
  scan.mark.bWantTexts = bMarkTexts;
  const WindowResult result = ScanCrossingWindow(first, opposite, scan.mark);
  // A failed selection writes no warning.
  if (result == WindowResult::kFailed) return false;
  if (result == WindowResult::kEmpty) {
    if (bWarnEmpty) AppendResultLine(dlg, kWarnEmptyWindow);
    return false;
  }
  if (!scan.mark.bHasLineEnd) {
    AppendResultLine(dlg, kWarnNoLine);
    return false;
  }

  dlg.m_arrAuxCorners.append(leaderStart);
  dlg.m_arrAuxCorners.append(scan.mark.ptLineEnd);
  scan.leader.bWantTexts = true;
  // An empty leader window still counts as read, and scan.leader is left as it was.
  return ScanCrossingWindow(leaderStart, scan.mark.ptLineEnd, scan.leader) != WindowResult::kFailed;
}

void AppendResultLine(CKorvaneDlg& dlg, const CString& line) {
  dlg.m_strResult += line;
  // UpdateData(FALSE) pushes m_strResult into the control, so the line shows at once.
  dlg.UpdateData(FALSE);
}

void AppendRecordLine(CKorvaneDlg& dlg, LPCTSTR format, const RebarMark& mark) {
  CString line;
  // The fields go in column order (mark, diameter, length, count), so format needs four %s in that
  // order.
  line.Format(format, mark[COL_MARK], mark[COL_DIAMETER], mark[COL_LENGTH], mark[COL_COUNT]);
  AppendResultLine(dlg, line);
}

void DropLastCornerPair(CKorvaneDlg& dlg) {
  // The loop stops early once the list is empty.
  for (int i = 0; i < 2 && dlg.m_arrAuxCorners.length() > 0; ++i) dlg.m_arrAuxCorners.removeLast();
}

std::u16string_view View(const CString& text) {
  // The view ends at the first null, so a CString holding a null is seen only up to it.
  return std::u16string_view(text.GetString(), TextLength(text.GetString()));
}

std::u16string TextOf(const AcDbText* pText) {
  const ACHAR* pString = pText->textString();
  // A null text string becomes an empty text, so the string is never built from null.
  return std::u16string(pString == nullptr ? u"" : pString);
}

}  // namespace recognition
