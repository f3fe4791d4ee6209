// The "*.bar" exchange file's layout, read and written through an archive.
//
// Little-endian: int32 0, float64 rate 1, float64 rate 2, int32 threshold index, int32 row
// count N, then N rows of mark and diameter (archive strings) and length and count (float64).
// Nothing follows; bytes after the N-th row are not read.
#pragma once

#include <afx.h>

#include <functional>

// One row as the file holds it.
struct ExchangeRow {
  CString strMark;
  CString strDiameter;
  double dLength = 0;
  double dCount = 0;
};

// Writes the header and the nRows rows that getRow gives, row 0 first.
void WriteExchangeFile(CArchive& ar, double dPer, double dPer2, int nAddType, int nRows,
                       const std::function<ExchangeRow(int)>& getRow);

// Reads the header, storing the rates and the threshold index as soon as each is read, then
// hands each complete row to addRow. A file that ends early throws CArchiveException*
// (endOfFile) with every complete row already handed over. N <= 0 reads no rows.
void ReadExchangeFile(CArchive& ar, double& dPer, double& dPer2, int& nAddType,
                      const std::function<void(const ExchangeRow&)>& addRow);
