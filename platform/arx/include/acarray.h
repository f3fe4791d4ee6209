// AcArray<T>: the host SDK's growable array, with a growth step as the SDK's own has.
//
//   AcArray<AcGePoint3d> corners(0, 8);   // no room yet, grows by 8
//   corners.append(pt); corners.removeLast(); corners.length(); corners[i];
// Indexing out of range is a programming error and aborts (the SDK asserts).
#pragma once

#include <algorithm>
#include <cstdlib>
#include <vector>

template <class T>
class AcArray {
 public:
  explicit AcArray(int initPhysicalLength = 0, int initGrowLength = 8)
      : m_grow(initGrowLength > 0 ? initGrowLength : 8) {
    if (initPhysicalLength > 0) m_items.reserve(initPhysicalLength);
  }

  int length() const { return static_cast<int>(m_items.size()); }
  int logicalLength() const { return length(); }
  int physicalLength() const { return static_cast<int>(m_items.capacity()); }
  int growLength() const { return m_grow; }
  AcArray& setGrowLength(int n) {
    if (n > 0) m_grow = n;
    return *this;
  }
  bool isEmpty() const { return m_items.empty(); }

  // Adds at the end; returns the new element's index. Capacity grows by at least growLength
  // and at least doubles, so a long run of appends stays linear (a fixed step made the corner
  // list of a large drawing quadratic).
  int append(const T& value) {
    if (m_items.size() == m_items.capacity())
      m_items.reserve(m_items.capacity() + std::max<size_t>(m_grow, m_items.capacity()));
    m_items.push_back(value);
    return length() - 1;
  }
  AcArray& removeLast() {
    check(0);
    m_items.pop_back();
    return *this;
  }
  AcArray& removeAt(int i) {
    check(i);
    m_items.erase(m_items.begin() + i);
    return *this;
  }
  AcArray& removeAll() {
    m_items.clear();
    return *this;
  }
  AcArray& setLogicalLength(int n) {
    m_items.resize(n > 0 ? n : 0);
    return *this;
  }
  bool contains(const T& value) const { return find(value) >= 0; }
  int find(const T& value) const {
    for (int i = 0; i < length(); ++i)
      if (m_items[i] == value) return i;
    return -1;
  }

  T& at(int i) {
    check(i);
    return m_items[i];
  }
  const T& at(int i) const {
    check(i);
    return m_items[i];
  }
  T& operator[](int i) { return at(i); }
  const T& operator[](int i) const { return at(i); }
  T& first() { return at(0); }
  T& last() { return at(length() - 1); }
  const T* asArrayPtr() const { return m_items.data(); }
  T* asArrayPtr() { return m_items.data(); }

  typename std::vector<T>::iterator begin() { return m_items.begin(); }
  typename std::vector<T>::iterator end() { return m_items.end(); }
  typename std::vector<T>::const_iterator begin() const { return m_items.begin(); }
  typename std::vector<T>::const_iterator end() const { return m_items.end(); }

 private:
  void check(int i) const {
    if (i < 0 || i >= length()) std::abort();
  }
  std::vector<T> m_items;
  int m_grow;
};
