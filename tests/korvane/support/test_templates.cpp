// Dialog templates for tests: the main dialog's exchanged controls and the small dialogs.
#include "test_templates.h"

#include <windows.h>

#include <user_templates.h>

#include "plugin/resource.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Every control style below builds on kChild, so each one is a visible child of its dialog.
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kCombo = kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kDefButton = kChild | BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// Each item gives its style, position and size in dialog units, control ID, window class and
// caption. The IDs are the ones the main dialog exchanges.
const DialogItemTemplate kMainItems[] = {
    {kDefButton, 0, 241, 248, 60, 14, IDCANCEL, u"Button", u"닫기(&C)"},
    {kChild | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0, 5, 102, 265, 128,
     IDC_LIST_REBAR, u"SysListView32", u""},
    {kButton, 0, 5, 233, 60, 14, IDC_BTN_DELETE_ALL, u"Button", u"전체 삭제(&R)"},
    {kButton, 0, 65, 233, 60, 14, IDC_BTN_DELETE_SELECTED, u"Button", u"선택객체 삭제(&D)"},
    {kEdit | ES_RIGHT, 0, 57, 8, 37, 12, IDC_EDIT_PER, u"Edit", u""},
    {kCombo, 0, 152, 8, 51, 70, IDC_COMBO_ARR1, u"ComboBox", u""},
    {kCombo, 0, 242, 8, 51, 71, IDC_COMBO_ARR2, u"ComboBox", u""},
    {kEdit, 0, 162, 24, 37, 12, IDC_EDIT_SCALE, u"Edit", u""},
    {kEdit, 0, 269, 24, 24, 12, IDC_EDIT_TEXT_HEIGHT, u"Edit", u""},
    {kButton, 0, 189, 233, 51, 14, IDC_BTN_SORT, u"Button", u"객체 정렬(&H)"},
    {kButton, 0, 272, 102, 29, 18, IDC_BTN_MOVE_UP, u"Button", u"UP이동"},
    {kButton, 0, 272, 121, 29, 18, IDC_BTN_MOVE_DOWN, u"Button", u"DN이동"},
    {kButton, 0, 127, 248, 60, 14, IDC_BTN_ADD_MANUALLY, u"Button", u"객체 수동추가(&A)"},
    {kEdit | ES_RIGHT, 0, 57, 23, 37, 12, IDC_EDIT_PER2, u"Edit", u""},
    {kCombo, 0, 57, 37, 51, 70, IDC_COMBO_ADD_TYPE, u"ComboBox", u""},
    {kEdit, 0, 269, 37, 24, 12, IDC_EDIT_TEXT_HEIGHT2, u"Edit", u""},
    {kCombo, 0, 151, 37, 38, 70, IDC_COMBO_UPDN, u"ComboBox", u""},
    {kEdit, 0, 57, 51, 40, 12, IDC_EDIT_WIDTH_SCALE, u"Edit", u""},
    {kButton, 0, 251, 64, 45, 14, IDC_BTN_RESET_SETTINGS, u"Button", u"데이타 초기화"},
    {kEdit, 0, 269, 51, 24, 12, IDC_EDIT_WIDTH_BOTTOM, u"Edit", u""},
    {kChild | ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER, 0, 5, 264, 296, 44,
     IDC_EDIT_RESULT, u"Edit", u""},
    {kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 10, 65, 162, 13, IDC_CHECK_AUX_LINES, u"Button",
     u"객체 추출 보조지시선 출력 (재료표 확인 검증용)"},
    {kEdit, 0, 151, 51, 48, 12, IDC_EDIT_ROW_HEIGHT, u"Edit", u""},
    {kCombo, 0, 177, 65, 71, 76, IDC_COMBO_TABLE_TYPE, u"ComboBox", u""},
    {kButton, 0, 5, 82, 68, 17, IDC_BTN_MULTIPLY, u"Button", u"전체개수 X 배 증가"},
    {kButton, 0, 189, 248, 51, 14, IDC_BTN_SORT_ARCHITECTURE, u"Button", u"객체 정렬(건축)"},
    {kButton, 0, 74, 82, 91, 17, IDC_BTN_SAVE_EXCHANGE, u"Button", u"미렐제품 연결용 파일저장"},
    {kButton, 0, 167, 82, 91, 17, IDC_BTN_OPEN_EXCHANGE, u"Button", u"미렐제품 연결용 파일열기"},
};

// CB_ADDSTRING entries are added in this order, so a combo's index follows its position here.
// ADD_TYPE index 0 is D10 and index 8 is D35, matching SurchargeThresholdOf.
const DialogInitEntry kMainInit[] = {
    {IDC_COMBO_ARR1, CB_ADDSTRING, u"번호"},     {IDC_COMBO_ARR1, CB_ADDSTRING, u"직경"},
    {IDC_COMBO_ARR1, CB_ADDSTRING, u"길이"},     {IDC_COMBO_ARR1, CB_ADDSTRING, u"수량"},
    {IDC_COMBO_ARR2, CB_ADDSTRING, u"번호"},     {IDC_COMBO_ARR2, CB_ADDSTRING, u"직경"},
    {IDC_COMBO_ARR2, CB_ADDSTRING, u"길이"},     {IDC_COMBO_ARR2, CB_ADDSTRING, u"수량"},
    {IDC_COMBO_ADD_TYPE, CB_ADDSTRING, u"D10 이하"}, {IDC_COMBO_ADD_TYPE, CB_ADDSTRING, u"D13 이하"},
    {IDC_COMBO_ADD_TYPE, CB_ADDSTRING, u"D16 이하"}, {IDC_COMBO_ADD_TYPE, CB_ADDSTRING, u"D19 이하"},
    {IDC_COMBO_ADD_TYPE, CB_ADDSTRING, u"D22 이하"}, {IDC_COMBO_ADD_TYPE, CB_ADDSTRING, u"D25 이하"},
    {IDC_COMBO_ADD_TYPE, CB_ADDSTRING, u"D29 이하"}, {IDC_COMBO_ADD_TYPE, CB_ADDSTRING, u"D32 이하"},
    {IDC_COMBO_ADD_TYPE, CB_ADDSTRING, u"D35 이하"}, {IDC_COMBO_UPDN, CB_ADDSTRING, u"4사5입"},
    {IDC_COMBO_UPDN, CB_ADDSTRING, u"3사4입"},   {IDC_COMBO_UPDN, CB_ADDSTRING, u"안함"},
    {IDC_COMBO_TABLE_TYPE, CB_ADDSTRING, u"일반타입"}, {IDC_COMBO_TABLE_TYPE, CB_ADDSTRING, u"미렐타입"},
    {IDC_COMBO_TABLE_TYPE, CB_ADDSTRING, u"건축타입"},
};

// The main dialog is created visible with a minimise box, which WatchingAnswers' IsIconic check
// depends on.
const DialogTemplate kMain = {IDD_KORVANE, 0x412, kDialogStyle | WS_VISIBLE | WS_MINIMIZEBOX, 0,
                              0, 0, 306, 359, u"철근 재료표 생성", u"굴림", 9, 0, 0, 1,
                              kMainItems, std::size(kMainItems), kMainInit, std::size(kMainInit)};

// The four edits take mark, diameter, length and count, the same four texts as a list row.
const DialogItemTemplate kAddItems[] = {
    {kEdit | ES_RIGHT, 0, 44, 13, 69, 13, IDC_EDIT_ADD_MARK, u"Edit", u""},
    {kEdit | ES_RIGHT, 0, 44, 29, 69, 13, IDC_EDIT_ADD_DIAMETER, u"Edit", u""},
    {kEdit | ES_RIGHT, 0, 44, 45, 69, 13, IDC_EDIT_ADD_LENGTH, u"Edit", u""},
    {kEdit | ES_RIGHT, 0, 44, 61, 69, 13, IDC_EDIT_ADD_COUNT, u"Edit", u""},
    {kDefButton, 0, 130, 7, 50, 14, IDOK, u"Button", u"추 가"},
    {kButton, 0, 130, 24, 50, 14, IDCANCEL, u"Button", u"취 소"},
};
const DialogTemplate kAdd = {IDD_ADD_REBAR, 0x412, kDialogStyle, 0, 0, 0, 187, 87, u"철근 직접 추가",
                             u"굴림", 9, 0, 0, 1, kAddItems, std::size(kAddItems), nullptr, 0};

const DialogItemTemplate kAboutItems[] = {
    {kDefButton, 0, 164, 76, 40, 14, IDOK, u"Button", u"확 인"},
};
const DialogTemplate kAbout = {IDD_ABOUTBOX, 0x412, kDialogStyle, 0, 0, 0, 211, 97, u"프로그램 정보",
                               u"굴림", 9, 0, 0, 1, kAboutItems, std::size(kAboutItems), nullptr, 0};

const DialogItemTemplate kHelpItems[] = {
    {kDefButton, 0, 72, 173, 62, 18, IDOK, u"Button", u"확 인"},
    {kChild | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | ES_WANTRETURN | WS_VSCROLL | WS_BORDER |
         WS_TABSTOP,
     0, 11, 9, 184, 160, IDC_EDIT_HELP_TEXT, u"Edit", u""},
};
const DialogTemplate kHelp = {IDD_HELP, 0x412, kDialogStyle, 0, 0, 0, 206, 199, u"도움말",
                              u"굴림", 9, 0, 0, 1, kHelpItems, std::size(kHelpItems), nullptr, 0};

const DialogItemTemplate kNumItems[] = {
    {kEdit | ES_RIGHT, 0, 10, 19, 85, 16, IDC_EDIT_MULTIPLIER, u"Edit", u""},
    {kDefButton, 0, 105, 7, 50, 14, IDOK, u"Button", u"확인"},
    {kButton, 0, 105, 24, 50, 14, IDCANCEL, u"Button", u"취소"},
};
const DialogTemplate kNum = {IDD_NUM_INPUT, 0x412, kDialogStyle, 0, 0, 0, 163, 43, u"증가량 입력",
                             u"굴림", 9, 0, 0, 1, kNumItems, std::size(kNumItems), nullptr, 0};

// Every template is reached through this one table, so a template left out of it cannot be
// created.
const DialogTemplate* const kDialogs[] = {&kMain, &kAdd, &kAbout, &kHelp, &kNum};
const ModuleResources kResources = {kDialogs, std::size(kDialogs), nullptr, 0};

}  // namespace

void RegisterKorvaneTestTemplates() {
  // A function-local static is initialised once, even with concurrent callers. The comma operator
  // runs the void registration call inside that initialiser.
  static const bool registered =
      (user::RegisterModuleResources(GetModuleHandleW(nullptr), &kResources), true);
  (void)registered;
}
