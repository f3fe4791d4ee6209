// A headless rebar list for tests: a CSortListCtrl with the four columns, and row helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list/SortListCtrl.h"

using Row = std::vector<std::u16string>;

class ListFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Replaces the rows; a row may give fewer than four texts (the rest are empty).
  void SetRows(const std::vector<Row>& rows);
  // Rows whose first column is each text, the second its row number (to follow the rows).
  void SetColumn(const std::vector<std::u16string>& texts);
  std::vector<Row> Rows() const;
  std::vector<std::u16string> Column(int column) const;
  void Select(const std::vector<int>& rows);
  std::vector<int> Selected() const;
  int Focused() const;

  CWnd m_parent;
  CSortListCtrl m_list;
};
