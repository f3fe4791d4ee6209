// Row helpers for tests of the rebar list.
#include "list_rows.h"

void SetRows(CListCtrl& list, const std::vector<Row>& rows) {
  list.DeleteAllItems();
  for (const Row& row : rows) {
    // Inserting at GetItemCount appends the row, and the returned index n places its sub-items. An
    // empty row still adds a row with an empty first text.
    const int n = list.InsertItem(list.GetItemCount(), row.empty() ? u"" : row[0].c_str());
    for (size_t col = 1; col < row.size(); ++col)
      list.SetItemText(n, static_cast<int>(col), row[col].c_str());
  }
}

void SetColumn(CListCtrl& list, const std::vector<std::u16string>& texts) {
  std::vector<Row> rows;
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string number = std::to_string(i);
    // The row index goes into column 1; its ASCII digits are widened one by one.
    rows.push_back({texts[i], std::u16string(number.begin(), number.end())});
  }
  SetRows(list, rows);
}

std::vector<Row> Rows(const CListCtrl& list) {
  std::vector<Row> rows;
  for (int i = 0; i < list.GetItemCount(); ++i) {
    Row row;
    // Exactly four columns are read, whatever the list holds.
    for (int col = 0; col < 4; ++col) row.push_back(list.GetItemText(i, col).Str());
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::u16string> Column(const CListCtrl& list, int column) {
  std::vector<std::u16string> texts;
  for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i, column).Str());
  return texts;
}

void Select(CListCtrl& list, const std::vector<int>& rows) {
  // Selection and focus are cleared on every row first, so only the requested rows stay selected.
  for (int i = 0; i < list.GetItemCount(); ++i)
    list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  if (!rows.empty()) list.SetItemState(rows.back(), LVIS_FOCUSED, LVIS_FOCUSED);
}

std::vector<int> Selected(const CListCtrl& list) {
  std::vector<int> rows;
  // Starting from -1 finds the first selected row, so the result is in ascending row order.
  for (int i = -1; (i = list.GetNextItem(i, LVNI_SELECTED)) != -1;) rows.push_back(i);
  return rows;
}

int Focused(const CListCtrl& list) { return list.GetNextItem(-1, LVNI_FOCUSED); }

void AddRebarColumns(CListCtrl& list) {
  // The guard makes repeated calls harmless; SetUp calls this after Create.
  if (list.GetHeaderCtrl()->GetItemCount() > 0) return;
  list.InsertColumn(0, u"철근 ID", LVCFMT_CENTER, 100);
  list.InsertColumn(1, u"직경", LVCFMT_CENTER, 100);
  list.InsertColumn(2, u"길이", LVCFMT_RIGHT, 100);
  list.InsertColumn(3, u"수량", LVCFMT_RIGHT, 100);
}
