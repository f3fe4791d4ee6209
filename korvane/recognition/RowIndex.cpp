// The row index of a recognition pass.
#include "recognition/RowIndex.h"

#include "stdafx.h"

#include "recognition/NumberText.h"

namespace recognition {

namespace {

// A cell's text ends at its first null, as the list control keeps it.
std::u16string_view View(const CString& text) {
  return std::u16string_view(text.GetString(), TextLength(text.GetString()));
}

}  // namespace

RowIndex::RowIndex(CListCtrl& list) {
  int count = list.GetItemCount();
  rows_.reserve(static_cast<size_t>(count > 0 ? count : 0) * 2);
  for (int row = 0; row < count; ++row) {
    CString mark = list.GetItemText(row, 0);
    CString diameter = list.GetItemText(row, 1);
    CString length = list.GetItemText(row, 2);
    rows_.emplace(Key(View(mark), View(diameter), View(length)), row);
  }
}

int RowIndex::Find(std::u16string_view mark, std::u16string_view diameter,
                   std::u16string_view length) const {
  auto it = rows_.find(Key(mark, diameter, length));
  return it == rows_.end() ? -1 : it->second;
}

void RowIndex::Add(std::u16string_view mark, std::u16string_view diameter,
                   std::u16string_view length, int row) {
  rows_.emplace(Key(mark, diameter, length), row);
}

// Texts hold no null, so a null separates the three unambiguously.
std::u16string RowIndex::Key(std::u16string_view mark, std::u16string_view diameter,
                             std::u16string_view length) {
  std::u16string key;
  key.reserve(mark.size() + diameter.size() + length.size() + 2);
  key.append(mark).push_back(0);
  key.append(diameter).push_back(0);
  key.append(length);
  return key;
}

}  // namespace recognition
