// A headless rebar list for tests: a CSortListCtrl with the four columns, and row helpers.
#include "list_fixture.h"

void ListFixture::SetUp() {
  ASSERT_TRUE(m_parent.CreateEx(0, u"Static", u"", WS_POPUP, RECT{0, 0, 600, 400}, nullptr, 0));
  ASSERT_TRUE(m_list.Create(LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_VISIBLE,
                            RECT{0, 0, 500, 300}, &m_parent, 1007));
  for (const char16_t* heading : {u"철근 ID", u"직경", u"길이", u"수량"})
    m_list.InsertColumn(m_list.GetHeaderCtrl()->GetItemCount(), heading, LVCFMT_CENTER, 100);
}

void ListFixture::TearDown() {
  m_list.DestroyWindow();
  m_parent.DestroyWindow();
}

void ListFixture::SetRows(const std::vector<Row>& rows) {
  m_list.DeleteAllItems();
  for (const Row& row : rows) {
    const int n = m_list.InsertItem(m_list.GetItemCount(), row.empty() ? u"" : row[0].c_str());
    for (size_t col = 1; col < row.size(); ++col)
      m_list.SetItemText(n, static_cast<int>(col), row[col].c_str());
  }
}

void ListFixture::SetColumn(const std::vector<std::u16string>& texts) {
  std::vector<Row> rows;
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string number = std::to_string(i);
    rows.push_back({texts[i], std::u16string(number.begin(), number.end())});
  }
  SetRows(rows);
}

std::vector<Row> ListFixture::Rows() const {
  std::vector<Row> rows;
  for (int i = 0; i < m_list.GetItemCount(); ++i) {
    Row row;
    for (int col = 0; col < 4; ++col) row.push_back(m_list.GetItemText(i, col).Str());
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::u16string> ListFixture::Column(int column) const {
  std::vector<std::u16string> texts;
  for (int i = 0; i < m_list.GetItemCount(); ++i) texts.push_back(m_list.GetItemText(i, column).Str());
  return texts;
}

void ListFixture::Select(const std::vector<int>& rows) {
  for (int i = 0; i < m_list.GetItemCount(); ++i)
    m_list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  for (int row : rows) m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  if (!rows.empty()) m_list.SetItemState(rows.back(), LVIS_FOCUSED, LVIS_FOCUSED);
}

std::vector<int> ListFixture::Selected() const {
  std::vector<int> rows;
  for (int i = -1; (i = m_list.GetNextItem(i, LVNI_SELECTED)) != -1;) rows.push_back(i);
  return rows;
}

int ListFixture::Focused() const { return m_list.GetNextItem(-1, LVNI_FOCUSED); }
