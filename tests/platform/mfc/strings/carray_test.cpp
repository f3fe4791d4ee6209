// The framework's arrays: growth, insertion, removal and checked indexes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "afxcoll.h"

namespace {

// Copies the elements from GetData into a std::vector for comparison. The element type comes from
// operator[], with decay removing the reference and const.
template <typename A>
std::vector<typename std::decay_t<decltype(std::declval<A>()[0])>> Items(const A& a) {
  return {a.GetData(), a.GetData() + a.GetSize()};
}

TEST(CArray, AddsInsertsAndRemoves) {
  CWordArray a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.Add(5), 0);
  EXPECT_EQ(a.Add(7), 1);
  a.InsertAt(1, 6);
  // Inserts two copies of 1 at index 0, shifting 5, 6 and 7 right.
  a.InsertAt(0, 1, 2);
  EXPECT_EQ(Items(a), (std::vector<WORD>{1, 1, 5, 6, 7}));
  a.InsertAt(7, 9);  // beyond the end: grows with zeros first
  EXPECT_EQ(Items(a), (std::vector<WORD>{1, 1, 5, 6, 7, 0, 0, 9}));
  // Removing 2 elements from index 0 drops both 1s. RemoveAt(3) then drops the first of the two
  // grown zeros.
  a.RemoveAt(0, 2);
  a.RemoveAt(3);
  EXPECT_EQ(Items(a), (std::vector<WORD>{5, 6, 7, 0, 9}));
  // Removing from index 4 would need elements 4 and 5 of a size-5 array, so it throws. The size
  // stays 5.
  EXPECT_THROW(a.RemoveAt(4, 2), std::out_of_range);
  EXPECT_THROW(a.RemoveAt(-1), std::out_of_range);
  EXPECT_EQ(a.GetSize(), 5);
  EXPECT_EQ(a.GetCount(), 5);
  // The upper bound is size - 1.
  EXPECT_EQ(a.GetUpperBound(), 4);
  a.RemoveAll();
  EXPECT_EQ(a.GetSize(), 0);
}

TEST(CArray, IndexesAreChecked) {
  CUIntArray a;
  a.SetSize(3);
  EXPECT_EQ(Items(a), (std::vector<UINT>{0, 0, 0}));
  a.SetAt(1, 4);
  a[2] = 8;
  a.ElementAt(0) = 2;
  EXPECT_EQ(a.GetAt(1), 4u);
  EXPECT_EQ(Items(a), (std::vector<UINT>{2, 4, 8}));
  EXPECT_THROW(a.GetAt(3), std::out_of_range);
  EXPECT_THROW(a.SetAt(-1, 0), std::out_of_range);
  EXPECT_THROW(a[3], std::out_of_range);
  // Index 4 is past the size of 3, so the array grows to 5 and the gap at index 3 is filled with
  // 0.
  a.SetAtGrow(4, 1);
  EXPECT_EQ(Items(a), (std::vector<UINT>{2, 4, 8, 0, 1}));
  // Shrinking the size drops the elements from the end.
  a.SetSize(2);
  EXPECT_EQ(Items(a), (std::vector<UINT>{2, 4}));
  EXPECT_THROW(a.SetSize(-1), std::out_of_range);
}

TEST(CArray, HoldsStringsAndStructs) {
  CStringArray marks;
  marks.Add(_T("A1"));
  marks.Add(CString(_T("철근")));
  marks.InsertAt(0, _T("B2"));
  EXPECT_EQ(marks.GetSize(), 3);
  EXPECT_EQ(marks[0], _T("B2"));
  EXPECT_EQ(marks.GetAt(2), _T("철근"));
  CStringArray copy;
  copy.Copy(marks);
  // Copy replaces the contents with the 3 marks. Append returns the index where the appended run
  // starts, 3, and leaves 6 elements.
  EXPECT_EQ(copy.Append(marks), 3);
  EXPECT_EQ(copy.GetSize(), 6);

  struct Point {
    double x, y;
  };
  CArray<Point, const Point&> points;
  points.Add({1, 2});
  points.Add({3, 4});
  EXPECT_EQ(points[1].y, 4);
  CDWordArray d;
  d.Add(0xdeadbeef);
  EXPECT_EQ(d[0], 0xdeadbeefu);
}

}  // namespace
