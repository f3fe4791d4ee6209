// Row helpers for tests of the rebar list: fill, read and select the rows of a list control.
#pragma once

#include <afxcmn.h>

#include <string>
#include <vector>

using Row = std::vector<std::u16string>;

// Replaces the rows; a row may give fewer than four texts (the rest are empty).
void SetRows(CListCtrl& list, const std::vector<Row>& rows);
// Rows whose first column is each text, the second its row number (to follow the rows).
void SetColumn(CListCtrl& list, const std::vector<std::u16string>& texts);
std::vector<Row> Rows(const CListCtrl& list);
std::vector<std::u16string> Column(const CListCtrl& list, int column);
// Selects exactly these rows; the focus goes to the last one.
void Select(CListCtrl& list, const std::vector<int>& rows);
std::vector<int> Selected(const CListCtrl& list);
int Focused(const CListCtrl& list);
// Inserts the four columns of the rebar list when the list has none.
void AddRebarColumns(CListCtrl& list);
