// An index of the rebar list's rows by mark, diameter and length, for one recognition pass.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

class CListCtrl;

namespace recognition {

// Maps the texts of the first three columns to the first row (from the top) that holds them,
// so that merging a record does not scan the list. It is valid only while nobody but
// AddOrMergeRow changes the list: one recognition pass builds it at its start and drops it at
// its end, before the sort.
class RowIndex {
 public:
  explicit RowIndex(CListCtrl& list);

  // The first row with exactly these texts, or -1.
  int Find(std::u16string_view mark, std::u16string_view diameter,
           std::u16string_view length) const;
  // Records a row appended at the end; an earlier row with the same texts keeps its place.
  void Add(std::u16string_view mark, std::u16string_view diameter, std::u16string_view length,
           int row);

 private:
  static std::u16string Key(std::u16string_view mark, std::u16string_view diameter,
                            std::u16string_view length);
  std::unordered_map<std::u16string, int> rows_;
};

}  // namespace recognition
