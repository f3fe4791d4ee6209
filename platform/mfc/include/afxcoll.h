// The framework's arrays: CArray<TYPE, ARG_TYPE> and the typed arrays the plug-in uses.
//
//   CStringArray marks;
//   marks.Add(_T("A1"));
//   for (INT_PTR i = 0; i < marks.GetSize(); ++i) use(marks[i]);
//
// Indexes are INT_PTR as in the framework. An index outside the array throws std::out_of_range
// where the framework throws its invalid-argument exception; InsertAt and SetAtGrow beyond the
// end grow the array with default values as the framework does.
#pragma once

#include <stdexcept>
#include <vector>

#include <windows.h>

#include "afxstr.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return m_items.empty(); }

  // nGrowBy is a hint of the framework's allocator; std::vector grows on its own.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    if (newSize < 0) throw std::out_of_range("CArray::SetSize: negative size");
    m_items.resize(static_cast<size_t>(newSize));
  }
  void RemoveAll() { m_items.clear(); }
  void FreeExtra() { m_items.shrink_to_fit(); }

  const TYPE& GetAt(INT_PTR index) const { return m_items[Check(index)]; }
  TYPE& GetAt(INT_PTR index) { return m_items[Check(index)]; }
  TYPE& ElementAt(INT_PTR index) { return m_items[Check(index)]; }
  const TYPE& ElementAt(INT_PTR index) const { return m_items[Check(index)]; }
  void SetAt(INT_PTR index, ARG_TYPE element) { m_items[Check(index)] = element; }
  const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
  TYPE& operator[](INT_PTR index) { return ElementAt(index); }
  const TYPE* GetData() const { return m_items.data(); }
  TYPE* GetData() { return m_items.data(); }

  INT_PTR Add(ARG_TYPE element) {
    m_items.push_back(element);
    return GetUpperBound();
  }
  INT_PTR Append(const CArray& other) {
    INT_PTR first = GetSize();
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    return first;
  }
  void Copy(const CArray& other) { m_items = other.m_items; }
  void SetAtGrow(INT_PTR index, ARG_TYPE element) {
    if (index < 0) throw std::out_of_range("CArray::SetAtGrow: negative index");
    if (index >= GetSize()) SetSize(index + 1);
    m_items[static_cast<size_t>(index)] = element;
  }
  void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1) {
    if (index < 0 || count < 0)
      throw std::out_of_range("CArray::InsertAt: negative index or count");
    if (index > GetSize()) SetSize(index);
    m_items.insert(m_items.begin() + index, static_cast<size_t>(count), element);
  }
  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    if (index < 0 || count < 0 || index + count > GetSize())
      throw std::out_of_range("CArray::RemoveAt: range out of the array");
    m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
  }

 private:
  size_t Check(INT_PTR index) const {
    if (index < 0 || index >= GetSize()) throw std::out_of_range("CArray: index out of range");
    return static_cast<size_t>(index);
  }

  std::vector<TYPE> m_items;
};

class CWordArray : public CArray<WORD, WORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CByteArray : public CArray<BYTE, BYTE> {};
class CPtrArray : public CArray<void*, void*> {};
class CStringArray : public CArray<CString, const CString&> {};
