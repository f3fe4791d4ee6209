// Fuzz target: the exchange-file reader on any bytes. Whatever it reads must write back and
// read again to the same values, and a short file may only end in the archive's end-of-file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "list/ExchangeFormat.h"

namespace {

// Bits are compared rather than values, so a NaN matches itself and -0 does not match 0.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameRow(const ExchangeRow& a, const ExchangeRow& b) {
  return a.strMark == b.strMark && a.strDiameter == b.strDiameter &&
         SameBits(a.dLength, b.dLength) && SameBits(a.dCount, b.dCount);
}

struct Read {
  double dPer = -1, dPer2 = -1;
  int nAddType = -1;
  std::vector<ExchangeRow> rows;
  // Set only when the reader returns without throwing.
  bool complete = false;
};

Read ReadAll(const uint8_t* data, size_t size) {
  Read r;
  CMemFile file(data, static_cast<UINT>(size));
  CArchive ar(&file, CArchive::load, 4096);
  try {
    ReadExchangeFile(ar, r.dPer, r.dPer2, r.nAddType,
                     [&r](const ExchangeRow& row) { r.rows.push_back(row); });
    r.complete = true;
  } catch (CArchiveException* e) {
    // End of file means the input stopped short and stays incomplete; any other archive error
    // aborts.
    if (e->m_cause != CArchiveException::endOfFile) std::abort();
    e->Delete();
  }
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Inputs over 1 MiB are skipped.
  if (size > (1u << 20)) return 0;
  const Read first = ReadAll(data, size);
  // Only complete reads are written back and checked.
  if (!first.complete) return 0;

  CMemFile out;
  {
    CArchive ar(&out, CArchive::store, 4096);
    WriteExchangeFile(ar, first.dPer, first.dPer2, first.nAddType,
                      static_cast<int>(first.rows.size()),
                      [&first](int i) { return first.rows[static_cast<size_t>(i)]; });
    // Closing flushes the archive's buffer into out before its bytes are read back.
    ar.Close();
  }
  // The second read must complete and match the header values and every row bit for bit.
  const Read second = ReadAll(out.GetBytes().data(), out.GetBytes().size());
  if (!second.complete || !SameBits(first.dPer, second.dPer) ||
      !SameBits(first.dPer2, second.dPer2) || first.nAddType != second.nAddType ||
      first.rows.size() != second.rows.size())
    std::abort();
  for (size_t i = 0; i < first.rows.size(); ++i)
    if (!SameRow(first.rows[i], second.rows[i])) std::abort();
  return 0;
}
