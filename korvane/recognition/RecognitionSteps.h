// Steps that the recognition handlers share: the selection pass, crossing windows, the log.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/KorvaneDlg.h"
#include "recognition/RowIndex.h"

namespace recognition {

// The frame of both recognition buttons: read the controls, minimise, ask for a selection and
// hand every object, opened for read, to readObject (which must not close it). An object that
// does not open ends the pass without the sort; otherwise a non-empty selection ends with the
// sort of the current table type. The selection set is freed and the dialog restored on every
// road. The row index lives for exactly this pass.
void RunRecognitionPass(CKorvaneDlg& dlg,
                        const std::function<void(AcDbObject*, RowIndex&)>& readObject);

// What a crossing window held, read in selection order. Entities that do not open are passed
// over; each one is closed after use.
struct WindowScan {
  // Collect the texts (AcDbText or derived) with their positions.
  bool bWantTexts = false;
  std::vector<std::u16string> texts;
  std::vector<AcGePoint3d> textPositions;
  // The right-most end over all lines: of each line the start only when its x is strictly
  // greater than the end's; over all lines the first met among equal x.
  bool bHasLineEnd = false;
  AcGePoint3d ptLineEnd;
};

enum class WindowResult {
  kFailed,  // the selection did not end normally
  kEmpty,   // it held no entity
  kRead,    // scan is filled
};

// Selects through a crossing window from first to opposite and scans it; frees the set.
WindowResult ScanCrossingWindow(const AcGePoint3d& first, const AcGePoint3d& opposite,
                                WindowScan& scan);

// The two windows of a mark with a leader line. The mark window runs from first to opposite;
// when it holds a line, the leader window runs from leaderStart to the right-most line end.
// Each window's corners go onto the corner list before it is selected. An empty mark window
// writes its warning when bWarnEmpty is set, one without a line always writes its own. True
// when the leader window was read; the mark window's texts are read only when bMarkTexts.
struct LeaderScan {
  WindowScan mark;
  WindowScan leader;
};
bool ScanMarkAndLeader(CKorvaneDlg& dlg, const AcGePoint3d& first, const AcGePoint3d& opposite,
                       const AcGePoint3d& leaderStart, bool bMarkTexts, bool bWarnEmpty,
                       LeaderScan& scan);

// Opens every attribute of the block for read, in iteration order, and hands it to visit;
// entries that do not open or are no attributes are passed over. visit returns false to stop.
void WalkAttributes(AcDbBlockReference* pBlockRef,
                    const std::function<bool(AcDbAttribute*)>& visit);

// Appends one line (ending in "\r\n") to the result log and shows it at once.
void AppendResultLine(CKorvaneDlg& dlg, const CString& line);
// Appends format with the record's four fields, as far as they were kept, for its %s.
void AppendRecordLine(CKorvaneDlg& dlg, LPCTSTR format, const RebarMark& mark);

// Takes the last two points off the list: a list of one point is left empty, an empty one as
// it is. Recognition appends whole pairs, so in use it always takes one pair.
void DropLastCornerPair(CKorvaneDlg& dlg);

std::u16string_view View(const CString& text);
std::u16string TextOf(const AcDbText* pText);

inline constexpr const WCHAR* kWarnEmptyWindow =
    u"== 경고 : Circle객체에 연결된 선을 발견할 수 없음\r\n";
inline constexpr const WCHAR* kWarnNoLine = u"== 주의 : 객체에 연결된 선을 발견할 수 없습니다.\r\n";

}  // namespace recognition
