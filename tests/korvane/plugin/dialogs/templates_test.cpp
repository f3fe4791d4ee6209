// Templates 104, 105, 107 and 110 as the resource script gives them: captions, sizes, font,
// and each control's class, id, text, place and styles, in tab order.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <user_templates.h>

#include <string>
#include <vector>

#include "plugin/resource.h"

namespace {

struct Control {
  std::u16string className;
  int id;
  std::u16string text;
  short x, y, cx, cy;
  DWORD style;    // bits that must be set
  DWORD exStyle;  // bits that must be set
};

struct Dialog {
  UINT id;
  std::u16string caption;
  short cx, cy;
  std::vector<Control> controls;
};

constexpr DWORD kRightEdit = WS_BORDER | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL;
constexpr DWORD kLabel = WS_GROUP | SS_CENTERIMAGE;

const std::vector<Dialog> kDialogs = {
    {IDD_ADD_REBAR,
     u"철근 직접 추가",
     187,
     87,
     {{u"Edit", 1019, u"", 44, 13, 69, 13, kRightEdit, 0},
      {u"Edit", 1020, u"", 44, 29, 69, 13, kRightEdit, 0},
      {u"Edit", 1021, u"", 44, 45, 69, 13, kRightEdit, 0},
      {u"Edit", 1022, u"", 44, 61, 69, 13, kRightEdit, 0},
      {u"Button", IDOK, u"추 가", 130, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
      {u"Button", IDCANCEL, u"취 소", 130, 24, 50, 14, WS_TABSTOP, 0},
      {u"Static", -1, u"번호 :", 10, 13, 28, 13, kLabel, WS_EX_STATICEDGE},
      {u"Button", -1, u"", 4, 3, 115, 79, BS_GROUPBOX, 0},
      {u"Static", -1, u"직경 :", 10, 29, 28, 13, kLabel, WS_EX_STATICEDGE},
      {u"Static", -1, u"길이 :", 10, 45, 28, 13, kLabel, WS_EX_STATICEDGE},
      {u"Static", -1, u"수량 :", 10, 61, 28, 13, kLabel, WS_EX_STATICEDGE}}},
    {IDD_ABOUTBOX,
     u"프로그램 정보",
     211,
     97,
     {{u"Button", IDOK, u"확 인", 164, 76, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
      {u"Static", -1, u"#129", 11, 17, 20, 20, SS_ICON, 0},
      {u"Static", -1, u"KORVANE - 철근 재료표 자동생성 V1.0", 40, 12, 119, 8,
       SS_NOPREFIX | WS_GROUP, 0},
      {u"Static", -1, u"Korvane 프로젝트의 공개 프로그램입니다.", 41, 27, 163, 8, WS_GROUP, 0},
      {u"Static", -1, u"제작자 : Korvane 개발팀", 40, 45, 110, 8, WS_GROUP, 0},
      {u"Static", -1, u"Web : https://www.example.org/korvane", 40, 60, 164, 8, WS_GROUP, 0},
      {u"Static", -1, u"E-Mail : dev@example.org", 40, 75, 96, 8, WS_GROUP, 0}}},
    {IDD_HELP,
     u"도움말",
     206,
     199,
     {{u"Button", IDOK, u"확 인", 72, 173, 62, 18, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
      {u"Edit", 1020, u"", 11, 9, 184, 160,
       ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | ES_WANTRETURN | WS_VSCROLL | WS_BORDER |
           WS_TABSTOP,
       0},
      {u"Button", -1, u"", 7, 0, 192, 192, BS_GROUPBOX, 0}}},
    {IDD_NUM_INPUT,
     u"증가량 입력",
     163,
     43,
     {{u"Edit", 1022, u"", 10, 19, 85, 16, kRightEdit, 0},
      {u"Button", IDOK, u"확인", 105, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
      {u"Button", IDCANCEL, u"취소", 105, 24, 50, 14, WS_TABSTOP, 0},
      {u"Static", -1, u"증가배수 입력 :", 9, 7, 51, 10, WS_GROUP, 0}}},
};

TEST(SmallDialogTemplates, AsTheScriptGivesThem) {
  for (const auto& d : kDialogs) {
    SCOPED_TRACE(d.id);
    const DialogTemplate* t = AfxFindDialogTemplate(d.id);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(std::u16string(t->caption) == d.caption);
    EXPECT_EQ(t->cx, d.cx);
    EXPECT_EQ(t->cy, d.cy);
    EXPECT_EQ(t->x, 0);
    EXPECT_EQ(t->y, 0);
    EXPECT_TRUE(std::u16string(t->fontName) == u"굴림");
    EXPECT_EQ(t->pointSize, 9);
    EXPECT_EQ(t->language, 0x412);
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    EXPECT_EQ(t->style & style, style);
    EXPECT_EQ(t->style & WS_VISIBLE, 0u);
    if (d.id == IDD_ADD_REBAR) {
      // The extended template's font: weight 0, not italic, the default character set.
      EXPECT_EQ(t->weight, 0);
      EXPECT_EQ(t->italic, 0);
      EXPECT_EQ(t->charset, 1);
    }
    ASSERT_EQ(t->itemCount, d.controls.size());
    for (size_t i = 0; i < d.controls.size(); ++i) {
      SCOPED_TRACE(i);
      const Control& c = d.controls[i];
      const DialogItemTemplate& item = t->items[i];
      EXPECT_TRUE(std::u16string(item.className) == c.className);
      EXPECT_EQ(item.id, c.id);
      EXPECT_TRUE(std::u16string(item.text ? item.text : u"") == c.text);
      EXPECT_EQ(item.x, c.x);
      EXPECT_EQ(item.y, c.y);
      EXPECT_EQ(item.cx, c.cx);
      EXPECT_EQ(item.cy, c.cy);
      EXPECT_EQ(item.style & c.style, c.style);
      EXPECT_EQ(item.exStyle & c.exStyle, c.exStyle);
    }
  }
}

}  // namespace
