// CArchive: byte forms of numbers and strings, narrow strings, buffering, truncated input.
#include <gtest/gtest.h>

#include <afx.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;

std::u16string Path16(const std::filesystem::path& p) {
  std::u16string s;
  for (char c : p.string()) s += static_cast<char16_t>(static_cast<unsigned char>(c));
  return s;
}

// Stores what fill writes and returns the file's bytes.
template <typename Fill>
Bytes Store(const TempDir& dir, Fill fill) {
  const auto path = dir / "out.bin";
  CFile file;
  EXPECT_TRUE(file.Open(Path16(path).c_str(), CFile::modeCreate | CFile::modeWrite));
  CArchive ar(&file, CArchive::store, 4096);
  fill(ar);
  ar.Close();
  file.Close();
  return ReadBytes(path);
}

// Loads from the given bytes with read.
template <typename Read>
void Load(const TempDir& dir, const Bytes& bytes, Read read) {
  const auto path = dir / "in.bin";
  WriteBytes(path, bytes);
  CFile file;
  ASSERT_TRUE(file.Open(Path16(path).c_str(), CFile::modeRead));
  CArchive ar(&file, CArchive::load, 4096);
  read(ar);
  ar.Close();
  file.Close();
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Units 'a', 'b', ... of the given length, and their UTF-16LE bytes.
std::u16string Letters(size_t n) {
  std::u16string s(n, u'a');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char16_t>(u'a' + i % 26);
  return s;
}
Bytes Utf16Le(const std::u16string& s) {
  Bytes out;
  for (char16_t c : s) {
    out.push_back(static_cast<unsigned char>(c & 0xFF));
    out.push_back(static_cast<unsigned char>(c >> 8));
  }
  return out;
}

TEST(Archive, NumbersAreLittleEndian) {
  TempDir dir;
  const Bytes bytes = Store(dir, [](CArchive& ar) {
    ar << 0 << 3.0 << int(-2) << BYTE(0xAB) << WORD(0x1234) << UINT(0xDEADBEEF);
  });
  const Bytes expected = {0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    8,   0x40,
                          0xFE, 0xFF, 0xFF, 0xFF, 0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE};
  EXPECT_EQ(bytes, expected);
  Load(dir, bytes, [](CArchive& ar) {
    int a = 1, c = 0;
    double b = 0;
    BYTE d = 0;
    WORD e = 0;
    UINT f = 0;
    ar >> a >> b >> c >> d >> e >> f;
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 3.0);
    EXPECT_EQ(c, -2);
    EXPECT_EQ(d, 0xAB);
    EXPECT_EQ(e, 0x1234);
    EXPECT_EQ(f, 0xDEADBEEFu);
  });
}

// The length prefix grows at 255 and at 0xFFFE units; every form reads back.
TEST(Archive, StringLengthForms) {
  struct Case {
    size_t length;
    Bytes prefix;
  } cases[] = {
      {0, {0xFF, 0xFE, 0xFF, 0x00}},
      {2, {0xFF, 0xFE, 0xFF, 0x02}},
      {254, {0xFF, 0xFE, 0xFF, 0xFE}},
      {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
      {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
      {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::u16string text = Letters(c.length);
    const Bytes bytes = Store(dir, [&](CArchive& ar) { ar << CString(text.c_str()); });
    EXPECT_EQ(bytes, Concat({c.prefix, Utf16Le(text)}));
    Load(dir, bytes, [&](CArchive& ar) {
      CString s;
      ar >> s;
      EXPECT_EQ(s.GetLength(), static_cast<int>(c.length));
      EXPECT_TRUE(std::u16string(s.GetString()) == text);
    });
  }
}

TEST(Archive, ExampleMarkBytes) {
  TempDir dir;
  EXPECT_EQ(Store(dir, [](CArchive& ar) { ar << CString(u"A1"); }),
            (Bytes{0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x31, 0x00}));
}

// Narrow strings (no marker) are read through the ANSI code page, CP949 here; a wide string
// whose 16-bit length after the marker is 0xFFFE is followed by a 32-bit length too.
TEST(Archive, ReadsOtherStringForms) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::u16string text;
  } cases[] = {
      {"narrow, byte length", {0x02, 'A', '1'}, u"A1"},
      {"narrow CP949", {0x04, 0xC3, 0xB6, 0xB1, 0xD9}, u"철근"},
      {"narrow, empty", {0x00}, u""},
      {"narrow, 16-bit length", Concat({{0xFF, 0x03, 0x00}, {'D', '1', '3'}}), u"D13"},
      {"narrow, 32-bit length", Concat({{0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0}, {'H', '1'}}), u"H1"},
      {"wide, 16-bit length", Concat({{0xFF, 0xFE, 0xFF, 0xFF, 0x01, 0x00}, Utf16Le(u"x")}), u"x"},
      {"wide, 0xFFFE then 32 bits",
       Concat({{0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x02, 0, 0, 0}, Utf16Le(u"직경")}), u"직경"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(dir, c.bytes, [&](CArchive& ar) {
      CString s;
      ar >> s;
      EXPECT_TRUE(std::u16string(s.GetString()) == c.text);
    });
  }
}

// A string that straddles the 4096-byte buffer reads back whole.
TEST(Archive, ValuesAcrossBufferBoundaries) {
  TempDir dir;
  std::vector<std::u16string> texts;
  for (size_t n = 0; n < 200; ++n) texts.push_back(Letters(n * 7 % 301));
  const Bytes bytes = Store(dir, [&](CArchive& ar) {
    for (const auto& t : texts) ar << CString(t.c_str()) << double(t.size());
  });
  EXPECT_GT(bytes.size(), 3 * 4096u);
  Load(dir, bytes, [&](CArchive& ar) {
    for (const auto& t : texts) {
      CString s;
      double d = 0;
      ar >> s >> d;
      ASSERT_TRUE(std::u16string(s.GetString()) == t);
      ASSERT_EQ(d, double(t.size()));
    }
  });
}

// Input that ends early throws CArchiveException::endOfFile, also for a length far beyond
// the file (which must not be allocated first), and the value being read keeps its old value.
TEST(Archive, TruncatedInputThrowsEndOfFile) {
  enum Kind { kInt, kDouble, kString };
  struct Case {
    const char* name;
    Kind kind;
    Bytes bytes;
  } cases[] = {
      {"short int", kInt, {0x01, 0x02}},
      {"short double", kDouble, {1, 2, 3, 4, 5, 6, 7}},
      {"no length after marker", kString, {0xFF, 0xFE, 0xFF}},
      {"wide text cut", kString, {0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x31}},
      {"32-bit length beyond file",
       kString,
       {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"narrow length beyond file", kString, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int cause = -1;
    // Sentinels: a value that could not be read whole leaves its target as it was.
    int n = 0x5A5A5A5A;
    double d = -7.25;
    CString s(u"before");
    Load(dir, c.bytes, [&](CArchive& ar) {
      try {
        if (c.kind == kInt)
          ar >> n;
        else if (c.kind == kDouble)
          ar >> d;
        else
          ar >> s;
      } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
      }
    });
    EXPECT_EQ(cause, CArchiveException::endOfFile);
    EXPECT_EQ(n, 0x5A5A5A5A);
    EXPECT_EQ(d, -7.25);
    EXPECT_EQ(s, u"before");
  }
}

// A file that says it is 5 GB long and holds only its first bytes: a length prefix of a text
// longer than a CString can hold is a bad archive, refused before anything is allocated.
class HugeFile : public CFile {
 public:
  explicit HugeFile(Bytes head) : m_head(std::move(head)) {}
  UINT Read(void* lpBuf, UINT nCount) override {
    const size_t n = std::min<size_t>(nCount, m_head.size() - std::min(m_pos, m_head.size()));
    if (n > 0) std::memcpy(lpBuf, m_head.data() + m_pos, n);
    m_pos += n;
    return static_cast<UINT>(n);
  }
  ULONGLONG GetPosition() const override { return m_pos; }
  ULONGLONG GetLength() const override { return 5ull << 30; }

 private:
  Bytes m_head;
  size_t m_pos = 0;
};

TEST(Archive, TextLongerThanACStringIsABadArchive) {
  // Unicode marker, then 0x40000000 units: 2 GB of text.
  HugeFile file({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40});
  CArchive ar(&file, CArchive::load, 4096);
  CString s(u"before");
  int cause = -1;
  try {
    ar >> s;
  } catch (CArchiveException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(cause, CArchiveException::badIndex);
  EXPECT_EQ(s, u"before");
  ar.Abort();
}

}  // namespace
