// The "*.bar" exchange file's layout, read and written through an archive.
#include "list/ExchangeFormat.h"

void WriteExchangeFile(CArchive& ar, double dPer, double dPer2, int nAddType, int nRows,
                       const std::function<ExchangeRow(int)>& getRow) {
  // The leading 0 is written for the reader to skip: ReadExchangeFile reads it into nLeading and
  // never checks its value.
  ar << 0 << dPer << dPer2 << nAddType << nRows;
  for (int nRow = 0; nRow < nRows; ++nRow) {
    // getRow is asked for rows in order, and each row is written before the next is requested.
    const ExchangeRow row = getRow(nRow);
    ar << row.strMark << row.strDiameter << row.dLength << row.dCount;
  }
}

void ReadExchangeFile(CArchive& ar, double& dPer, double& dPer2, int& nAddType,
                      const std::function<void(const ExchangeRow&)>& addRow) {
  int nLeading = 0;
  ar >> nLeading >> dPer >> dPer2 >> nAddType;
  int nRows = 0;
  ar >> nRows;
  for (int i = 0; i < nRows; ++i) {
    ExchangeRow row;
    ar >> row.strMark >> row.strDiameter >> row.dLength >> row.dCount;
    // A row reaches addRow only after all four of its fields are read, so a row cut short by the
    // file's end is never added.
    addRow(row);
  }
}
