// Template 106 as compiled from korvane/resources/korvane.rc into this test: every control at
// its place with its kind, id, text and styles, the drop-down lists' items, and the dialog
// made from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <afxwin.h>

#include "commctrl.h"
#include "user_model.h"
#include "user_templates.h"

namespace {

// The kind of a control picks the window class and the type bits the control loop expects: the
// three push-like kinds and the group box are all "Button", told apart by their BS_ type.
enum Kind { kDefPush, kList, kPush, kStatic, kEdit, kCombo, kGroup, kCheck };
// Bit flags OR-ed into Row::notes. kEdge expects WS_EX_STATICEDGE, kRight expects ES_RIGHT, and
// kMultiRead expects the multi-line, read-only edit styles.
enum Note { kNone = 0, kEdge = 1, kRight = 2, kMultiRead = 4, kReportList = 8 };

// One expected control, listed in template order. Id -1 marks the static texts and the group box.
// Text is empty for lists, edits and combo boxes. Places and sizes are in dialog units, as the
// script gives them.
struct Row {
  Kind kind;
  int id;
  const char16_t* text;
  short x, y, cx, cy;
  int notes;
};

// The controls of template 106 in template order.
const Row kRows[] = {
    {kDefPush, 2, u"닫기(&C)", 241, 248, 60, 14, kNone},
    {kList, 1007, u"", 5, 102, 265, 128, kReportList},
    {kPush, 1008, u"객체 추가(&A)", 5, 248, 60, 14, kNone},
    {kPush, 1009, u"전체 삭제(&R)", 5, 233, 60, 14, kNone},
    {kPush, 1010, u"선택객체 삭제(&D)", 65, 233, 60, 14, kNone},
    {kPush, 1011, u"재료표 생성(&C)", 241, 233, 60, 14, kNone},
    {kStatic, -1, u"할증률  1 :", 10, 8, 37, 12, kEdge},
    {kEdit, 1012, u"", 57, 8, 37, 12, kRight | kEdge},
    {kStatic, -1, u"%", 97, 8, 8, 12, kNone},
    {kStatic, -1, u"정렬 1 :", 114, 8, 32, 12, kEdge},
    {kCombo, 1013, u"", 152, 8, 51, 70, kNone},
    {kStatic, -1, u"정렬 2 :", 212, 8, 27, 12, kEdge},
    {kCombo, 1014, u"", 242, 8, 51, 71, kNone},
    {kStatic, -1, u"스케일 :", 114, 23, 32, 12, kEdge},
    {kEdit, 1015, u"", 162, 24, 37, 12, kEdge},
    {kStatic, -1, u"1 :", 150, 23, 9, 12, kNone},
    {kGroup, -1, u"", 5, 0, 296, 81, kNone},
    {kStatic, -1, u"타이틀 텍스트 높이 :", 203, 24, 65, 12, kEdge},
    {kEdit, 1016, u"", 269, 24, 24, 12, kEdge},
    {kPush, 1017, u"객체 정렬(&H)", 189, 233, 51, 14, kNone},
    {kPush, 1018, u"UP이동", 272, 102, 29, 18, kNone},
    {kPush, 1019, u"DN이동", 272, 121, 29, 18, kNone},
    {kPush, 1021, u"객체 수동추가(&A)", 127, 248, 60, 14, kNone},
    {kStatic, -1, u"할증률 2 :", 10, 23, 37, 12, kEdge},
    {kEdit, 1020, u"", 57, 23, 37, 12, kRight | kEdge},
    {kStatic, -1, u"%", 97, 23, 8, 12, kNone},
    {kStatic, -1, u"할증률 기준 :", 10, 37, 44, 12, kEdge},
    {kCombo, 1022, u"", 57, 37, 51, 70, kNone},
    {kStatic, -1, u"일반 텍스트 높이 :", 203, 37, 65, 12, kEdge},
    {kEdit, 1023, u"", 269, 37, 24, 12, kEdge},
    {kPush, 1024, u"프로그램 정보(&I)", 127, 233, 60, 14, kNone},
    {kStatic, -1, u"반올림 :", 114, 37, 32, 12, kEdge},
    {kCombo, 1025, u"", 151, 37, 38, 70, kNone},
    {kPush, 1026, u"?", 278, 216, 23, 14, kNone},
    {kStatic, -1, u"폭 비율 :", 10, 51, 44, 12, kEdge},
    {kEdit, 1027, u"", 57, 51, 40, 12, kEdge},
    {kPush, 1028, u"데이타 초기화", 251, 64, 45, 14, kNone},
    {kStatic, -1, u"글자 하부 간격 :", 203, 51, 65, 12, kEdge},
    {kEdit, 1029, u"", 269, 51, 24, 12, kEdge},
    {kEdit, 1031, u"", 5, 264, 296, 44, kMultiRead},
    {kCheck, 1032, u"객체 추출 보조지시선 출력 (재료표 확인 검증용)", 10, 65, 162, 13, kNone},
    {kStatic, -1, u"행 높이 비율 :", 102, 51, 47, 12, kEdge},
    {kEdit, 1030, u"", 151, 51, 48, 12, kEdge},
    {kCombo, 1038, u"", 177, 65, 71, 76, kNone},
    {kPush, 1033, u"객체 추가(건축)(&I)", 65, 248, 60, 14, kNone},
    {kPush, 1040, u"전체개수 X 배 증가", 5, 82, 68, 17, kNone},
    {kPush, 1034, u"객체 정렬(건축)", 189, 248, 51, 14, kNone},
    {kPush, 1042, u"미렐제품 연결용 파일저장", 74, 82, 91, 17, kNone},
    {kPush, 1043, u"미렐제품 연결용 파일열기", 167, 82, 91, 17, kNone},
};

// The script is compiled into this test program, so the template is looked up in the program's own
// module. Every test asserts the result is not null before reading it.
const DialogTemplate* Template106() {
  return user::FindDialogTemplate(GetModuleHandleW(nullptr), 106);
}

TEST(KorvaneRc, DialogHeader) {
  const DialogTemplate* t = Template106();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->language, 0x412);
  EXPECT_EQ(t->cx, 306);
  EXPECT_EQ(t->cy, 359);
  EXPECT_EQ(std::u16string(t->fontName), u"굴림");
  EXPECT_EQ(t->pointSize, 9);
  // The header style is compared whole, so any extra bit fails here as well as any missing one.
  EXPECT_EQ(t->style, DWORD(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION |
                            WS_SYSMENU | WS_MINIMIZEBOX));
  EXPECT_EQ(t->exStyle, 0u);
  EXPECT_EQ(std::u16string(t->caption), u"철근 재료표 생성 - Korvane");
}

// Controls are compared by index, so moving a control in the script fails at its place even if all
// its fields are right. The trace names the control 1-based with its id.
TEST(KorvaneRc, EveryControlAtItsPlaceWithItsStyle) {
  const DialogTemplate* t = Template106();
  ASSERT_NE(t, nullptr);
  // Checking the count first keeps kRows[i] in range for every item the loop reads.
  ASSERT_EQ(t->itemCount, std::size(kRows));
  for (size_t i = 0; i < t->itemCount; ++i) {
    const Row& r = kRows[i];
    const DialogItemTemplate& c = t->items[i];
    SCOPED_TRACE("control #" + std::to_string(i + 1) + " id " + std::to_string(r.id));
    EXPECT_EQ(c.id, r.id);
    EXPECT_EQ(std::u16string(c.text), r.text);
    EXPECT_EQ(c.x, r.x);
    EXPECT_EQ(c.y, r.y);
    EXPECT_EQ(c.cx, r.cx);
    EXPECT_EQ(c.cy, r.cy);
    const std::u16string cls = c.className;
    const DWORD s = c.style;
    // WS_DISABLED is in the mask so that a disabled control fails, not only a hidden one.
    EXPECT_EQ(s & (WS_CHILD | WS_VISIBLE | WS_DISABLED), DWORD(WS_CHILD | WS_VISIBLE));
    // Every control but the static texts and the group box is a tab stop; every static text
    // starts a group and is centred vertically.
    EXPECT_EQ((s & WS_TABSTOP) != 0, r.kind != kStatic && r.kind != kGroup);
    // The extended style is compared exactly, so a control must have WS_EX_STATICEDGE when kEdge
    // is set and no extended style at all otherwise.
    EXPECT_EQ(c.exStyle, (r.notes & kEdge) ? DWORD(WS_EX_STATICEDGE) : 0u);
    switch (r.kind) {
      case kDefPush:
      case kPush:
      case kCheck:
      case kGroup: {
        EXPECT_EQ(cls, u"Button");
        // The group box is the remaining Button kind, so it takes BS_GROUPBOX.
        DWORD type = r.kind == kDefPush ? BS_DEFPUSHBUTTON
                     : r.kind == kPush  ? BS_PUSHBUTTON
                     : r.kind == kCheck ? BS_AUTOCHECKBOX
                                        : BS_GROUPBOX;
        EXPECT_EQ(s & BS_TYPEMASK, type);
        break;
      }
      case kStatic:
        EXPECT_EQ(cls, u"Static");
        // SS_LEFT is the zero type, so masking with SS_TYPEMASK is needed to tell it from SS_RIGHT
        // or SS_ICON.
        EXPECT_EQ(s & SS_TYPEMASK, DWORD(SS_LEFT));
        EXPECT_TRUE(s & SS_CENTERIMAGE);
        EXPECT_TRUE(s & WS_GROUP);
        break;
      case kEdit:
        EXPECT_EQ(cls, u"Edit");
        EXPECT_TRUE(s & ES_AUTOHSCROLL);
        // The low two bits hold the edit's alignment. Only the rows with kRight, 1012 and 1020,
        // may be right-aligned; every other edit must not be.
        EXPECT_EQ((s & 3) == ES_RIGHT, (r.notes & kRight) != 0);
        // Only row 1031 has kMultiRead, and all five of its bits must be set together.
        if (r.notes & kMultiRead) {
          EXPECT_EQ(s & (ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER),
                    DWORD(ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER));
        } else {
          // Single-line edits must carry none of the multi-line, read-only or border bits.
          EXPECT_FALSE(s & (ES_MULTILINE | ES_READONLY | WS_BORDER));
        }
        break;
      case kCombo:
        EXPECT_EQ(cls, u"ComboBox");
        // The low two bits hold the combo type. A drop-down list must have both set, which
        // excludes the simple and drop-down types.
        EXPECT_EQ(s & 3, DWORD(CBS_DROPDOWNLIST));
        // Without CBS_SORT the items stay in init-data order, the order the next test checks.
        EXPECT_FALSE(s & CBS_SORT);
        break;
      case kList:
        EXPECT_EQ(cls, u"SysListView32");
        // LVS_SINGLESEL is in the mask but not in the expected value, so it must be clear and the
        // list allows selecting several rows.
        EXPECT_EQ(s & (LVS_TYPEMASK | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_BORDER),
                  DWORD(LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER));
        break;
    }
  }
}

// Init data is flattened into (control id, text) pairs in template order, and every entry must be
// CB_ADDSTRING. That gives 4 + 4 + 9 + 3 + 3 = 23 entries.
TEST(KorvaneRc, DropDownItemsInMemberOrder) {
  const DialogTemplate* t = Template106();
  ASSERT_NE(t, nullptr);
  std::vector<std::pair<int, std::u16string>> items;
  for (size_t i = 0; i < t->initCount; ++i) {
    EXPECT_EQ(t->init[i].message, UINT(CB_ADDSTRING));
    items.emplace_back(t->init[i].controlId, t->init[i].text);
  }
  std::vector<std::pair<int, std::u16string>> expected;
  for (int id : {1013, 1014})
    for (const char16_t* s : {u"번호", u"직경", u"길이", u"수량"}) expected.emplace_back(id, s);
  for (const char16_t* s : {u"D10 이하", u"D13 이하", u"D16 이하", u"D19 이하", u"D22 이하",
                            u"D25 이하", u"D29 이하", u"D32 이하", u"D35 이하"})
    expected.emplace_back(1022, s);
  for (const char16_t* s : {u"4사5입", u"3사4입", u"안함"}) expected.emplace_back(1025, s);
  for (const char16_t* s : {u"일반타입", u"미렐타입", u"건축타입"}) expected.emplace_back(1038, s);
  EXPECT_EQ(items, expected);
}

// Built with no owner and no dialog procedure, so only what the template itself sets up is seen.
TEST(KorvaneRc, TheDialogIsMadeFromIt) {
  HWND dialog =
      CreateDialogIndirectParamW(GetModuleHandleW(nullptr), Template106(), nullptr, nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(user::Children(dialog).size(), std::size(kRows));
  EXPECT_TRUE(IsWindowVisible(dialog));
  RECT rc{};
  GetClientRect(dialog, &rc);
  // These are the template's 306 × 359 units at 1.5 pixels per unit: 306 × 1.5 = 459, and 359 ×
  // 1.5 = 538.5, taken up to 539.
  EXPECT_EQ(rc.right, 459);
  EXPECT_EQ(rc.bottom, 539);
  HWND list = GetDlgItem(dialog, 1007);
  // A report-view list has a header control, so a zero answer means the list was not made in
  // report view.
  EXPECT_NE(SendMessageW(list, LVM_GETHEADER, 0, 0), 0);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));  // the first tab stop
  DestroyWindow(dialog);
}

// CDialog finds 106 through the current resource handle and fills the lists from its init data.
TEST(KorvaneRc, FoundThroughTheResourceHandle) {
  // The resource handle is switched to this module only for Create and then put back, so later
  // tests see the handle they had.
  HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(GetModuleHandleW(nullptr));
  CDialog dlg;
  ASSERT_TRUE(dlg.Create(106));
  AfxSetResourceHandle(previous);
  // These counts agree with the item lists in DropDownItemsInMemberOrder.
  const std::pair<int, int> counts[] = {{1013, 4}, {1014, 4}, {1022, 9}, {1025, 3}, {1038, 3}};
  for (auto [id, count] : counts)
    EXPECT_EQ(SendDlgItemMessageW(dlg.m_hWnd, id, CB_GETCOUNT, 0, 0), count) << id;
}

}  // namespace
