// The main dialog's template 106 in real windows: controls at their places, clicks, typing,
// combo choices, check boxes, the list's multi-selection, keys, the close box, minimising and
// centring, and a screenshot.
#include "gui_fixture.h"

#include <wx/fontenum.h>
#include <wx/listctrl.h>
#include "main_like_dialog.h"
#include "user_templates.h"

namespace {

class MainDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    GUI_TEST_START();
    ASSERT_TRUE(dlg.Create(IDD_KORVANE, nullptr));
    dlg.CenterWindow();
    hwnd = dlg.GetSafeHwnd();
    widget = wxui::WidgetOf(hwnd);
    ASSERT_NE(widget, nullptr);
    // Shown, and laid out at the size the model gives it.
    RECT rc{};
    GetClientRect(hwnd, &rc);
    ASSERT_TRUE(guitest::WaitFor([&] {
      return widget->IsShownOnScreen() && widget->GetClientSize() == wxSize(rc.right, rc.bottom);
    }));
  }
  void TearDown() override {
    if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    if (wxTheApp) guitest::Idle();
  }
  wxListCtrl* List() { return static_cast<wxListCtrl*>(guitest::Control(hwnd, IDC_LIST_REBAR)); }

  CMainLikeDlg dlg;
  HWND hwnd = nullptr;
  wxWindow* widget = nullptr;
};

// Each control's widget stands where the model puts it, in pixels of the template's units.
TEST_F(MainDialog, ControlsStandAtTheTemplatesPlaces) {
  const DialogTemplate* tmpl = nullptr;
  for (HINSTANCE module : user::ResourceModules())
    if (!tmpl) tmpl = user::FindDialogTemplate(module, IDD_KORVANE);
  ASSERT_NE(tmpl, nullptr);
  const wxPoint origin = widget->GetScreenPosition() + (widget->GetClientAreaOrigin());
  int placed = 0;
  for (size_t i = 0; i < tmpl->itemCount; ++i) {
    const DialogItemTemplate& item = tmpl->items[i];
    SCOPED_TRACE(testing::Message() << "control " << i << " id " << item.id);
    if (item.id == -1) continue;
    wxWindow* control = guitest::Control(hwnd, item.id);
    ASSERT_NE(control, nullptr);
    const RECT rc = user::DialogUnitsToPixels(*tmpl, item.x, item.y, item.cx, item.cy);
    EXPECT_EQ(control->GetPosition(), wxPoint(rc.left, rc.top));
    EXPECT_EQ(control->GetSize().x, rc.right - rc.left);
    if (std::u16string_view(item.className) != u"ComboBox") {
      EXPECT_EQ(control->GetSize().y, rc.bottom - rc.top);
    }
    EXPECT_TRUE(control->IsShownOnScreen());
    ++placed;
  }
  EXPECT_GE(placed, 25);
  // The dialog's client area is the template's size, and its font the Korean one.
  const RECT whole = user::DialogUnitsToPixels(*tmpl, 0, 0, tmpl->cx, tmpl->cy);
  EXPECT_EQ(widget->GetClientSize(), wxSize(whole.right, whole.bottom));
  EXPECT_EQ(guitest::Control(hwnd, IDC_BTN_SORT)->GetLabel(), wxString::FromUTF8("객체 정렬(&H)"));
  if (wxFontEnumerator::IsValidFacename("NanumGothic")) {
    EXPECT_EQ(guitest::Control(hwnd, IDC_BTN_SORT)->GetFont().GetFaceName(), "NanumGothic");
  }
  (void)origin;
}

TEST_F(MainDialog, AClickOnARealButtonReachesItsHandler) {
  guitest::Click(guitest::Control(hwnd, IDC_BTN_SORT));
  EXPECT_TRUE(guitest::WaitFor([&] { return dlg.m_nSortClicks == 1; }));
}

TEST_F(MainDialog, TypedNumbersReachTheMembersThroughUpdateData) {
  auto* edit = static_cast<wxTextCtrl*>(guitest::Control(hwnd, IDC_EDIT_PER));
  EXPECT_EQ(edit->GetValue(), "3");  // the first exchange showed the member
  guitest::Click(edit);
  edit->SelectAll();
  guitest::TypeText("2.75");
  EXPECT_TRUE(guitest::WaitFor([&] { return edit->GetValue() == "2.75"; })) << edit->GetValue();
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_dPer, 2.75);
  // And back: a member shown by UpdateData(FALSE) appears in the widget.
  dlg.m_dScale = 50;
  dlg.UpdateData(FALSE);
  EXPECT_EQ(static_cast<wxTextCtrl*>(guitest::Control(hwnd, IDC_EDIT_SCALE))->GetValue(), "50");
}

// A log that grows line by line, each line set as the data exchange sets it: the model holds
// every line at once, and the widget shows the whole log once the loop runs.
TEST_F(MainDialog, TheResultLogShowsEveryLineOnceTheLoopRuns) {
  HWND log = ::GetDlgItem(hwnd, IDC_EDIT_RESULT);
  auto* edit = static_cast<wxTextCtrl*>(guitest::Control(hwnd, IDC_EDIT_RESULT));
  ASSERT_NE(edit, nullptr);
  CString text(u"first\r\n");
  for (int i = 0; i < 2000; ++i) {
    text.AppendFormat(u"line %d\r\n", i);
    ASSERT_TRUE(user::SyncEditText(log, text, size_t(text.GetLength()), text.Stamp()));
  }
  CString model;
  ::GetWindowTextW(log, model.GetBuffer(text.GetLength() + 1), text.GetLength() + 1);
  model.ReleaseBuffer();
  EXPECT_EQ(model, text);
  wxString shown = wxString(
      reinterpret_cast<const wchar_t*>(std::wstring(text.Str().begin(), text.Str().end()).c_str()));
  shown.Replace("\r\n", "\n");
  EXPECT_TRUE(guitest::WaitFor([&] { return edit->GetValue() == shown; }))
      << edit->GetValue().length() << " of " << shown.length();
}

TEST_F(MainDialog, ComboChoicesAndCheckBoxesReachTheModel) {
  auto* combo = static_cast<wxChoice*>(guitest::Control(hwnd, IDC_COMBO_ARR1));
  ASSERT_EQ(combo->GetCount(), 4u);
  EXPECT_EQ(combo->GetString(3), wxString::FromUTF8("수량"));
  EXPECT_EQ(combo->GetSelection(), 1);
  // The toolkit's own choice: the selection and the event it sends.
  combo->SetSelection(3);
  wxCommandEvent choice(wxEVT_CHOICE, combo->GetId());
  choice.SetEventObject(combo);
  choice.SetInt(3);
  combo->HandleWindowEvent(choice);
  EXPECT_EQ(dlg.m_nArrChanges, 1);
  guitest::Click(guitest::Control(hwnd, IDC_CHECK_AUX_LINES));
  EXPECT_TRUE(guitest::WaitFor(
      [&] { return IsDlgButtonChecked(hwnd, IDC_CHECK_AUX_LINES) == BST_CHECKED; }));
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_nArr1, 3);
  EXPECT_EQ(dlg.m_bAuxLines, TRUE);
  // The model's check mark shows in the widget.
  CheckDlgButton(hwnd, IDC_CHECK_AUX_LINES, BST_UNCHECKED);
  EXPECT_FALSE(static_cast<wxCheckBox*>(guitest::Control(hwnd, IDC_CHECK_AUX_LINES))->GetValue());
}

TEST_F(MainDialog, TheListShowsTheRowsAndTakesSeveralSelectedRows) {
  wxListCtrl* list = List();
  ASSERT_EQ(list->GetItemCount(), 4);
  ASSERT_EQ(list->GetColumnCount(), 4);
  EXPECT_EQ(list->GetItemText(2, 1), "D22");
  wxRect row0, row2;
  ASSERT_TRUE(list->GetItemRect(0, row0));
  ASSERT_TRUE(list->GetItemRect(2, row2));
  const wxPoint at = list->GetScreenPosition() + (list->GetClientAreaOrigin());
  guitest::ClickAt(at + wxPoint(row0.x + 20, row0.y + row0.height / 2));
  guitest::ClickAt(at + wxPoint(row2.x + 20, row2.y + row2.height / 2), true);
  HWND hList = GetDlgItem(hwnd, IDC_LIST_REBAR);
  EXPECT_TRUE(
      guitest::WaitFor([&] { return SendMessageW(hList, LVM_GETSELECTEDCOUNT, 0, 0) == 2; }));
  EXPECT_EQ(dlg.m_listRebar.GetNextItem(-1, LVNI_SELECTED), 0);
  EXPECT_EQ(dlg.m_listRebar.GetNextItem(0, LVNI_SELECTED), 2);
  // The model's rows and selection show in the widget; a changed cell when the loop runs.
  dlg.m_listRebar.SetItemText(3, 3, u"31");
  dlg.m_listRebar.InsertItem(4, u"D1");
  dlg.m_listRebar.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(list->GetItemText(3, 3), "31");  // shown before a row was inserted
  EXPECT_EQ(list->GetItemCount(), 5);
  EXPECT_EQ(list->GetSelectedItemCount(), 3);
  dlg.m_listRebar.DeleteItem(0);
  EXPECT_EQ(list->GetItemCount(), 4);
  EXPECT_EQ(list->GetItemText(0), "A2");
}

// A pass changes many cells without the loop running: the widget takes them when the loop
// runs, and a row inserted or deleted meanwhile shifts none of them onto the wrong row.
TEST_F(MainDialog, ChangedCellsShowWhenTheLoopRunsOnTheirOwnRows) {
  wxListCtrl* list = List();
  ASSERT_EQ(list->GetItemCount(), 4);
  auto widgetRows = [&] {
    std::vector<std::string> rows;
    for (int r = 0; r < list->GetItemCount(); ++r)
      rows.push_back(list->GetItemText(r, 0).ToStdString() + "/" +
                     list->GetItemText(r, 3).ToStdString());
    return rows;
  };
  auto modelRows = [&] {
    std::vector<std::string> rows;
    for (int r = 0; r < dlg.m_listRebar.GetItemCount(); ++r)
      rows.push_back(korvane::mfc::ToUtf8(dlg.m_listRebar.GetItemText(r, 0)) + "/" +
                     korvane::mfc::ToUtf8(dlg.m_listRebar.GetItemText(r, 3)));
    return rows;
  };
  dlg.m_listRebar.SetItemText(3, 3, u"31");
  EXPECT_NE(list->GetItemText(3, 3), "31");  // not yet: the loop has not run
  dlg.m_listRebar.SetItemText(1, 3, u"11");
  dlg.m_listRebar.InsertItem(2, u"N2");  // rows 2 and 3 move down
  EXPECT_EQ(widgetRows(), modelRows());
  dlg.m_listRebar.SetItemText(4, 3, u"41");
  dlg.m_listRebar.SetItemText(0, 3, u"01");
  dlg.m_listRebar.DeleteItem(0);  // the changed row goes, the others move up
  EXPECT_EQ(widgetRows(), modelRows());
  dlg.m_listRebar.SetItemText(2, 0, u"X3");
  dlg.m_listRebar.DeleteItem(3);  // a changed row before it stays where it is
  EXPECT_EQ(widgetRows(), modelRows());
  dlg.m_listRebar.SetItemText(0, 0, u"Y1");
  guitest::Idle();
  EXPECT_EQ(widgetRows(), modelRows());
  EXPECT_EQ(list->GetItemText(0, 0), "Y1");
}

// A pass of many changes (rows added, filled, sorted, some deleted and selected) is shown whole
// at the next loop turn, not change by change.
TEST_F(MainDialog, AListChangedManyTimesInATurnIsShownWholeAtTheTurn) {
  wxListCtrl* list = List();
  auto rowsOf = [](auto count, auto text) {
    std::vector<std::string> rows;
    for (int r = 0; r < count; ++r) rows.push_back(text(r, 0) + "/" + text(r, 3));
    return rows;
  };
  auto widgetRows = [&] {
    return rowsOf(list->GetItemCount(),
                  [&](int r, int c) { return list->GetItemText(r, c).ToStdString(); });
  };
  auto modelRows = [&] {
    return rowsOf(dlg.m_listRebar.GetItemCount(), [&](int r, int c) {
      return korvane::mfc::ToUtf8(dlg.m_listRebar.GetItemText(r, c));
    });
  };
  guitest::Idle();
  for (int i = 0; i < 200; ++i) {
    const int row = dlg.m_listRebar.InsertItem(dlg.m_listRebar.GetItemCount(), u"R");
    dlg.m_listRebar.SetItemText(row, 3, korvane::mfc::FromUtf8(std::to_string(i)));
  }
  for (int i = 0; i < 100; ++i) {  // an exchange, as a sort makes
    const int a = i, b = dlg.m_listRebar.GetItemCount() - 1 - i;
    const CString first = dlg.m_listRebar.GetItemText(a, 3);
    dlg.m_listRebar.SetItemText(a, 3, dlg.m_listRebar.GetItemText(b, 3));
    dlg.m_listRebar.SetItemText(b, 3, first);
  }
  dlg.m_listRebar.DeleteItem(7);
  dlg.m_listRebar.SetItemState(150, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_NE(widgetRows(), modelRows());  // not yet: the loop has not run
  guitest::Idle();
  EXPECT_EQ(widgetRows(), modelRows());
  EXPECT_EQ(list->GetSelectedItemCount(), 1);
  EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 150);
  // A change or two after that shows on its own again.
  dlg.m_listRebar.DeleteItem(0);
  EXPECT_EQ(widgetRows(), modelRows());
}

TEST_F(MainDialog, EnterPressesTheDefaultButtonAndEscCancels) {
  guitest::Click(guitest::Control(hwnd, IDC_EDIT_SCALE));
  guitest::PressKey(WXK_RETURN);
  EXPECT_TRUE(
      guitest::WaitFor([&] { return dlg.m_nCancels == 1; }));  // 닫기 is IDCANCEL and the default
  EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(MainDialog, EscCancels) {
  guitest::Click(guitest::Control(hwnd, IDC_EDIT_SCALE));
  guitest::PressKey(WXK_ESCAPE);
  EXPECT_TRUE(guitest::WaitFor([&] { return dlg.m_nCancels == 1; }));
}

TEST_F(MainDialog, TheCloseBoxAsksTheModel) {
  widget->Close();  // what the window manager's close box does
  EXPECT_TRUE(guitest::WaitFor([&] { return dlg.m_nCancels == 1; }));
  EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(MainDialog, MinimisingRestoringAndCentringAreMirrored) {
  // From the window system to the model.
  wxIconizeEvent iconized(widget->GetId(), true);
  widget->HandleWindowEvent(iconized);
  EXPECT_TRUE(IsIconic(hwnd));
  wxIconizeEvent restored(widget->GetId(), false);
  widget->HandleWindowEvent(restored);
  EXPECT_FALSE(IsIconic(hwnd));
  // From the model to the window: the dialog minimised, restored and moved.
  ShowWindow(hwnd, SW_MINIMIZE);
  EXPECT_FALSE(widget->IsShownOnScreen());
  ShowWindow(hwnd, SW_RESTORE);
  EXPECT_TRUE(widget->IsShown());
  SetWindowPos(hwnd, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_TRUE(guitest::WaitFor([&] { return widget->GetPosition() == wxPoint(40, 30); }));
  dlg.CenterWindow();
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  EXPECT_TRUE(guitest::WaitFor([&] { return widget->GetPosition() == wxPoint(rc.left, rc.top); }));
  EXPECT_NE(rc.left, 40);
}

TEST_F(MainDialog, Screenshot) {
  dlg.m_listRebar.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  // The test's own dialog on the main template, named apart from the plug-in's main-dialog.png.
  const std::string path = guitest::ScreenshotDir() + "/main-dialog-template.png";
  ASSERT_TRUE(guitest::SaveScreenshot(widget, path));
  wxImage image(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(image.IsOk());
  EXPECT_EQ(image.GetWidth(), widget->GetSize().x);
}

}  // namespace
