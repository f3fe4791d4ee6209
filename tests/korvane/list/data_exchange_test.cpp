// The main dialog's data exchange: every control into its member in the exchange order, and
// an edit whose number cannot be read stops it there, so only the members before it are taken.
#include <cmath>
#include <string>
#include <vector>

#include "dialog_fixture.h"

namespace {

enum Kind { kCombo, kNumber, kText, kCheck };

struct Entry {
  const char* name;
  int id;
  Kind kind;
  int CKorvaneDlg::*n;
  double CKorvaneDlg::*d;
  int changed = 0;  // a combo's item other than the member's value at construction
};

// The exchange order after the list's binding.
const std::vector<Entry> kOrder = {
    {"m_nArr1", IDC_COMBO_ARR1, kCombo, &CKorvaneDlg::m_nArr1, nullptr, 3},
    {"m_nArr2", IDC_COMBO_ARR2, kCombo, &CKorvaneDlg::m_nArr2, nullptr, 2},
    {"m_dPer", IDC_EDIT_PER, kNumber, nullptr, &CKorvaneDlg::m_dPer},
    {"m_dScale", IDC_EDIT_SCALE, kNumber, nullptr, &CKorvaneDlg::m_dScale},
    {"m_dTextHeight", IDC_EDIT_TEXT_HEIGHT, kNumber, nullptr, &CKorvaneDlg::m_dTextHeight},
    {"m_dPer2", IDC_EDIT_PER2, kNumber, nullptr, &CKorvaneDlg::m_dPer2},
    {"m_nAddType", IDC_COMBO_ADD_TYPE, kCombo, &CKorvaneDlg::m_nAddType, nullptr, 8},
    {"m_dTextHeight2", IDC_EDIT_TEXT_HEIGHT2, kNumber, nullptr, &CKorvaneDlg::m_dTextHeight2},
    {"m_nUpDn", IDC_COMBO_UPDN, kCombo, &CKorvaneDlg::m_nUpDn, nullptr, 0},
    {"m_dWidthScale", IDC_EDIT_WIDTH_SCALE, kNumber, nullptr, &CKorvaneDlg::m_dWidthScale},
    {"m_dWidthBottom", IDC_EDIT_WIDTH_BOTTOM, kNumber, nullptr, &CKorvaneDlg::m_dWidthBottom},
    {"m_strResult", IDC_EDIT_RESULT, kText, nullptr, nullptr},
    {"m_bAuxLines", IDC_CHECK_AUX_LINES, kCheck, nullptr, nullptr},
    {"m_dRowHeight", IDC_EDIT_ROW_HEIGHT, kNumber, nullptr, &CKorvaneDlg::m_dRowHeight},
    {"m_nTableType", IDC_COMBO_TABLE_TYPE, kCombo, &CKorvaneDlg::m_nTableType, nullptr, 2},
};

class DataExchange : public DialogFixture {
 protected:
  // Shows the values of a newly constructed dialog, then changes every control: each combo to
  // another item, numbers to 40 + position, the log to "new", the check box on.
  void ChangeEveryControl() {
    const CKorvaneDlg fresh;
    for (const Entry& e : kOrder) {
      if (e.n) (*m_pDlg).*e.n = fresh.*e.n;
      if (e.d) (*m_pDlg).*e.d = fresh.*e.d;
    }
    m_pDlg->m_strResult = fresh.m_strResult;
    m_pDlg->m_bAuxLines = fresh.m_bAuxLines;
    ASSERT_TRUE(m_pDlg->UpdateData(FALSE));
    for (size_t i = 0; i < kOrder.size(); ++i) {
      const Entry& e = kOrder[i];
      CWnd* pCtrl = m_pDlg->GetDlgItem(e.id);
      switch (e.kind) {
        case kCombo:
          pCtrl->SendMessage(CB_SETCURSEL, WPARAM(e.changed));
          break;
        case kNumber: {
          const std::string number = std::to_string(40 + i);
          SetControlText(e.id, std::u16string(number.begin(), number.end()));
          break;
        }
        case kText:
          SetControlText(e.id, u"new");
          break;
        case kCheck:
          pCtrl->SendMessage(BM_SETCHECK, BST_CHECKED);
          break;
      }
    }
  }
  // Whether the member of entry i holds the control's changed value.
  bool Taken(size_t i) const {
    const Entry& e = kOrder[i];
    switch (e.kind) {
      case kCombo:
        return (*m_pDlg).*e.n == e.changed;
      case kNumber:
        return (*m_pDlg).*e.d == 40 + static_cast<double>(i);
      case kText:
        return m_pDlg->m_strResult == u"new";
      case kCheck:
        return m_pDlg->m_bAuxLines == TRUE;
    }
    return false;
  }
};

TEST_F(DataExchange, EveryControlIsTaken) {
  ChangeEveryControl();
  EXPECT_TRUE(m_pDlg->UpdateData(TRUE));
  for (size_t i = 0; i < kOrder.size(); ++i) {
    SCOPED_TRACE(kOrder[i].name);
    EXPECT_TRUE(Taken(i));
  }
  EXPECT_EQ(m_out.str(), "");
}

TEST_F(DataExchange, AnUnreadableNumberStopsTheExchangeThere) {
  for (size_t bad = 0; bad < kOrder.size(); ++bad) {
    if (kOrder[bad].kind != kNumber) continue;
    SCOPED_TRACE(kOrder[bad].name);
    ChangeEveryControl();
    SetControlText(kOrder[bad].id, u"x");
    m_out.str("");
    EXPECT_FALSE(m_pDlg->UpdateData(TRUE));
    EXPECT_EQ(m_out.str(), "[message] Please enter a number.\n");
    for (size_t i = 0; i < kOrder.size(); ++i) {
      SCOPED_TRACE(kOrder[i].name);
      EXPECT_EQ(Taken(i), i < bad);
    }
  }
}

// Nan, infinity and a number out of range would reach the drawing and the registry: every number
// box refuses them as it refuses a word, and stops the exchange there. A number too small to
// hold is finite and is taken as 0.
TEST_F(DataExchange, ANumberThatIsNotFiniteStopsTheExchangeThere) {
  const char16_t* const kNotFinite[] = {u"nan", u"inf", u"-inf", u"1e400", u"-nan"};
  for (size_t bad = 0; bad < kOrder.size(); ++bad) {
    if (kOrder[bad].kind != kNumber) continue;
    SCOPED_TRACE(kOrder[bad].name);
    for (const char16_t* text : kNotFinite) {
      SCOPED_TRACE(std::string(text, text + std::char_traits<char16_t>::length(text)));
      ChangeEveryControl();
      SetControlText(kOrder[bad].id, text);
      m_out.str("");
      EXPECT_FALSE(m_pDlg->UpdateData(TRUE));
      EXPECT_EQ(m_out.str(), "[message] Please enter a number.\n");
      EXPECT_TRUE(std::isfinite((*m_pDlg).*kOrder[bad].d));
      for (size_t i = 0; i < kOrder.size(); ++i) {
        SCOPED_TRACE(kOrder[i].name);
        EXPECT_EQ(Taken(i), i < bad);
      }
    }
    ChangeEveryControl();
    SetControlText(kOrder[bad].id, u"1e-400");
    m_out.str("");
    EXPECT_TRUE(m_pDlg->UpdateData(TRUE));
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ((*m_pDlg).*kOrder[bad].d, 0.0);
  }
}

}  // namespace
