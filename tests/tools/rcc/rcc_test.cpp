// The resource compiler's reading of scripts: statements and their default styles, NOT,
// expressions over header names, strings and escapes, init data, string tables, and faults
// named by file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "commctrl.h"
#include "rc_parser.h"

namespace {

// The folder with fixture.rc. kPlatform is searched for headers such as commctrl.h that a script
// includes.
const std::string kDir = KORVANE_TEST_DIR;
const std::string kPlatform = std::string(KORVANE_SOURCE_DIR) + "/platform/win32/include";

// Loads the script with the platform headers on the include path and parses it. Faults come back
// as rcc::Error exceptions, which RccFaults catches.
rcc::Script ParseFile(const std::string& path) {
  rcc::Source source({kPlatform});
  source.Load(path);
  return rcc::Parse(source);
}

// The dialog id and the header fields come from the statements of fixture.rc, with ids taken from
// fixture.h.
TEST(Rcc, ReadsTheSmallScript) {
  rcc::Script s = ParseFile(kDir + "/fixture.rc");
  ASSERT_EQ(s.dialogs.size(), 1u);
  const rcc::Dialog& d = s.dialogs[0];
  EXPECT_EQ(d.id, 300);
  EXPECT_EQ(d.language, 0x412);
  EXPECT_EQ(d.x, 10);
  EXPECT_EQ(d.cy, 87);
  EXPECT_EQ(d.style, uint32_t(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU));
  EXPECT_EQ(d.exStyle, uint32_t(WS_EX_TOOLWINDOW));
  EXPECT_EQ(d.caption, u"철근 \"직접\" 추가");
  EXPECT_EQ(d.fontName, u"굴림");
  EXPECT_EQ(d.pointSize, 9);
  EXPECT_EQ(d.weight, 400);
  EXPECT_EQ(d.italic, 1);
  EXPECT_EQ(d.charset, 0x81);

  // The bits every control is expected to have on top of its own default styles.
  constexpr uint32_t kBase = WS_CHILD | WS_VISIBLE;
  // One row per control in script order. ES_LEFT is zero, so listing it with ES_RIGHT changes
  // nothing.
  struct Expected {
    const char16_t* cls;
    const char16_t* text;
    int id;
    uint32_t style;
    uint32_t exStyle;
  } expected[] = {
      {u"Edit", u"", 1001, kBase | ES_LEFT | WS_BORDER | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL, 0},
      {u"ComboBox", u"", 1002, kBase | CBS_DROPDOWNLIST,
       0},  // CBS_SIMPLE is within CBS_DROPDOWNLIST
      {u"Button", u"추 가", IDOK, kBase | BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
      {u"Button", u"취 소", IDCANCEL, kBase | BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 0},
      {u"Static", u"번호 :\t1", -1, kBase | SS_LEFT | WS_GROUP | SS_CENTERIMAGE, WS_EX_STATICEDGE},
      {u"Static", u"r", -1, kBase | SS_RIGHT | WS_GROUP, 0},
      {u"Static", u"c", -1, kBase | SS_CENTER, 0},
      {u"Button", u"", -1, kBase | BS_GROUPBOX, 0},
      {u"Static", u"#129", -1, kBase | SS_ICON, 0},
      {u"Button", u"check", 1010, kBase | BS_AUTOCHECKBOX | WS_TABSTOP, 0},
      {u"SysListView32", u"", 1011, kBase | LVS_REPORT | WS_BORDER, WS_EX_CLIENTEDGE},
      {u"Button", u"b", 1012, kBase | BS_AUTORADIOBUTTON, 0},
  };
  // Checking the count first keeps expected[i] in range.
  ASSERT_EQ(d.controls.size(), std::size(expected));
  for (size_t i = 0; i < d.controls.size(); ++i) {
    SCOPED_TRACE(i);
    const rcc::Control& c = d.controls[i];
    EXPECT_EQ(c.className, expected[i].cls);
    EXPECT_EQ(c.text, expected[i].text);
    EXPECT_EQ(c.id, expected[i].id);
    EXPECT_EQ(c.style, expected[i].style);
    EXPECT_EQ(c.exStyle, expected[i].exStyle);
  }
  // Only the first control's rectangle and the width of control 8, the "#129" icon, are checked
  // for place and size.
  EXPECT_EQ(d.controls[0].x, 44);
  EXPECT_EQ(d.controls[0].y, 13);
  EXPECT_EQ(d.controls[0].cx, 69);
  EXPECT_EQ(d.controls[0].cy, 13);
  EXPECT_EQ(d.controls[8].cx, 20);

  // 1002 is the drop-down list. The second entry's control id is not checked.
  ASSERT_EQ(d.init.size(), 2u);
  EXPECT_EQ(d.init[0].controlId, 1002);
  EXPECT_EQ(d.init[0].message, UINT(CB_ADDSTRING));
  EXPECT_EQ(d.init[0].text, u"D10 이하");
  EXPECT_EQ(d.init[1].message, UINT(CB_ADDSTRING));  // 0x403 is its number in DLGINIT data
  EXPECT_EQ(d.init[1].text, u"한A");

  // The escape in the first string becomes CR LF, and the table must hold exactly two strings.
  ASSERT_EQ(s.strings.size(), 2u);
  EXPECT_EQ(s.strings[0].id, 61);
  EXPECT_EQ(s.strings[0].text, u"안녕\r\n");
  EXPECT_EQ(s.strings[1].text, u"two");
}

// Each Write replaces bad.rc and ids.h in a folder named by the process id, and TearDown removes
// the whole folder.
class RccFaults : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Write(const std::string& text) {
    std::filesystem::create_directories(dir);
    std::string path = (dir / "bad.rc").string();
    std::ofstream(path) << text;
    // ids.h is written for every case, so the duplicate-dialog case can include it and read IDD_X
    // as 5.
    std::ofstream((dir / "ids.h").string()) << "#define IDD_X 5\n";
    return path;
  }
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("rcc_test_" + std::to_string(::getpid()));
};

TEST_F(RccFaults, NamedByFileAndLine) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"5 DIALOGEX 0, 0, 10, 10\nBEGIN\n  PUSHBUTTON \"a\", 1, 0, 0, 1\nEND\n",
       "bad.rc:4: ',' expected"},
      {"5 DIALOGEX 0, 0, 10, 10\nBEGIN\n  LISTBOX 7, 0, 0, 1, 1\nEND\n",
       "bad.rc:3: control statement LISTBOX is not supported"},
      {"5 DIALOGEX 0, 0, 10, 10\nBEGIN\n  CONTROL \"\", 7, \"RichEdit20W\", 0, 0, 0, 1, 1\nEND\n",
       "bad.rc:3: control class not supported"},
      {"5 DIALOGEX 0, 0, 10, 10\nSTYLE WS_NOSUCH\nBEGIN\nEND\n",
       "bad.rc:2: unknown name WS_NOSUCH"},
      {"#define IDC_CAST ((HWND)3)\n5 DIALOGEX 0, 0, 10, 10\nSTYLE IDC_CAST\nBEGIN\nEND\n",
       "bad.rc:3: IDC_CAST is not an integer expression"},
      {"5 DIALOGEX 0, 0, 10, 10\nCAPTION \"open\nBEGIN\nEND\n", "bad.rc:2: unterminated string"},
      {"5 DIALOGEX 0, 0, 10, 10\nBEGIN\n", "END expected"},
      {"IDD_Y DIALOGEX 0, 0, 10, 10\nBEGIN\nEND\n",
       "bad.rc:1: resource name IDD_Y is not a number"},
      {"#include \"ids.h\"\nIDD_X DIALOGEX 0,0,1,1\nBEGIN\nEND\nIDD_X DIALOGEX "
       "0,0,1,1\nBEGIN\nEND\n",
       "bad.rc:5: dialog 5 is defined twice"},
      {"7 DLGINIT\nBEGIN\n  1, 0x403, \"x\"\nEND\n", "bad.rc:1: DLGINIT for no dialog 7"},
      {"5 DLGINIT\nBEGIN\n  1, 0x180, \"x\"\nEND\n",
       "bad.rc:3: only CB_ADDSTRING init data is supported"},
      {"5 MENU\nBEGIN\nEND\n", "bad.rc:1: resource type MENU is not supported"},
      {"#pragma code_page(949)\n", "bad.rc:1: only UTF-8 scripts"},
      {"#include \"missing.h\"\n", "bad.rc:1: cannot find include file missing.h"},
      {"#ifdef X\n", "#if without #endif"},
      {"5 DIALOGEX 0, 0, 10, 10 @\n", "bad.rc:1: unexpected character '@'"},
  };
  // A script that parses must fail with "no error". An exception other than rcc::Error leaves the
  // loop and fails the test.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    try {
      ParseFile(Write(c.script));
      ADD_FAILURE() << "no error";
    } catch (const rcc::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
