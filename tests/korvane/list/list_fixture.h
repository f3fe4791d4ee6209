// A headless rebar list for tests: a CSortListCtrl with the four columns under a parent.
#pragma once

#include <gtest/gtest.h>

#include "list/RebarTypes.h"
#include "list/SortListCtrl.h"
#include "list_rows.h"
#include "plugin/resource.h"

// Wraps the free helpers from list_rows.h so tests need not name the list. Each member passes
// m_list to the global function of the same name.
class ListFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void SetRows(const std::vector<Row>& rows) { ::SetRows(m_list, rows); }
  void SetColumn(const std::vector<std::u16string>& texts) { ::SetColumn(m_list, texts); }
  std::vector<Row> Rows() const { return ::Rows(m_list); }
  std::vector<std::u16string> Column(int column) const { return ::Column(m_list, column); }
  void Select(const std::vector<int>& rows) { ::Select(m_list, rows); }
  std::vector<int> Selected() const { return ::Selected(m_list); }
  int Focused() const { return ::Focused(m_list); }

  // m_parent is declared before m_list, so it is constructed first and destroyed last, the same
  // order as in SetUp.
  CWnd m_parent;
  CSortListCtrl m_list;
};
