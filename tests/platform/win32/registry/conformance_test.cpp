// The registry calls against the platform's answers: sizes, status codes, argument checks,
// case, and what a call leaves untouched (sentinels, as the platform's own tests use).
#include <cstring>

#include "registry_fixture.h"

namespace {

// Poisons output arguments before a call so a test can tell whether the call wrote them; the
// checks compare against this constant and do not depend on its value.
constexpr DWORD kSentinel = 0xdeadbeef;
// A handle made from the same pattern rather than returned by any open or create call, used for
// the invalid-handle cases.
const HKEY kBadHandle = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0xdeadbeef));
// Key path shared by most tests; its mixed case is the spelling the saved file is expected to
// keep.
const WCHAR* const kSettings = u"software\\MirelIT\\Korvane\\Settings";

TEST_F(RegistryTest, CreatesTheWholeKeyPathOnce) {
  // Both outputs start as the sentinel so the expectations below prove the create call wrote them.
  HKEY key = reinterpret_cast<HKEY>(static_cast<uintptr_t>(kSentinel));
  DWORD disposition = kSentinel;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSettings, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_READ | KEY_WRITE, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  // A single create makes every missing level of the path, as the prefix loop below shows, and
  // reports REG_CREATED_NEW_KEY.
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // The same path in other case: names compare without case, so this opens the key just made and
  // reports REG_OPENED_EXISTING_KEY instead of making a second one.
  ASSERT_EQ(
      RegCreateKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\mirelit\\KORVANE\\settings", 0, nullptr,
                      REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key, &disposition),
      ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // Each shorter path now opens: the intermediate keys exist, a trailing backslash is accepted and
  // an empty path succeeds.
  for (const WCHAR* path :
       {u"software", u"Software\\MIRELIT", u"software\\MirelIT\\Korvane\\", u""}) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(path)));
    HKEY opened = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &opened), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(opened), ERROR_SUCCESS);
  }
  // Keys keep the case they were created with; Software is the user's own from the start.
  EXPECT_NE(FileBytes().find("[HKEY_CURRENT_USER\\Software\\MirelIT\\Korvane\\Settings]"),
            std::string::npos);
  // The upper-case create above left no trace in the file, since opening an existing key does not
  // respell it.
  EXPECT_EQ(FileBytes().find("SOFTWARE"), std::string::npos);
}

TEST_F(RegistryTest, SoftwareExistsInANewRegistry) {
  // Programs open HKEY_CURRENT_USER\Software without creating it, as on any user's machine.
  HKEY software = nullptr;
  // No create comes before this open, so Software has to be present in a fresh registry.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"software", 0, KEY_READ | KEY_WRITE, &software),
            ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(software), ERROR_SUCCESS);
  // Replacing the file with one that lists only another key still leaves Software openable, so its
  // presence does not depend on the file naming it.
  WriteFile("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Other]\n");
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE", 0, KEY_READ, &software), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(software), ERROR_SUCCESS);
}

TEST_F(RegistryTest, OpensRelativeToAnOpenKey) {
  HKEY software = CreateKey(u"software");
  HKEY company = nullptr;
  // Creating relative to an open handle puts the new key below software, as the absolute open that
  // follows shows.
  ASSERT_EQ(RegCreateKeyExW(software, u"MirelIT", 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_READ | KEY_WRITE, nullptr, &company, nullptr),
            ERROR_SUCCESS);
  HKEY again = nullptr;
  // The lower-case path reaches the key that was made through the handle.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"software\\mirelit", 0, KEY_READ, &again),
            ERROR_SUCCESS);
  HKEY same = nullptr;
  // A null subkey opens a second handle to the key itself; each of the four handles is closed on
  // its own.
  EXPECT_EQ(RegOpenKeyExW(company, nullptr, 0, KEY_READ, &same), ERROR_SUCCESS);
  for (HKEY k : {software, company, again, same}) EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
}

TEST_F(RegistryTest, MissingKeysAndValuesAreNotFound) {
  HKEY key = reinterpret_cast<HKEY>(static_cast<uintptr_t>(kSentinel));
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kSettings, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  // A failed open clears the result handle to null rather than leaving the sentinel in it.
  EXPECT_EQ(key, nullptr);
  key = CreateKey(kSettings);
  DWORD type = kSentinel, size = kSentinel;
  BYTE data[8];
  std::memset(data, 0xde, sizeof data);
  // Size carries the buffer length in, so any write to it by the failing query would show.
  size = sizeof data;
  // A missing value gives ERROR_FILE_NOT_FOUND, and the next three checks show type, size and data
  // are all left as they were.
  EXPECT_EQ(RegQueryValueExW(key, u"m_dPer", nullptr, &type, data, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(type, kSentinel);
  EXPECT_EQ(size, sizeof data);
  EXPECT_EQ(data[0], 0xde);
  // Deleting a value that is not there reports the same status.
  EXPECT_EQ(RegDeleteValueW(key, u"m_dPer"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, QueriesGiveSizesInBytesAndRefuseSmallBuffers) {
  HKEY key = CreateKey(kSettings);
  ASSERT_EQ(SetSz(key, u"m_dPer", u"3.000"), ERROR_SUCCESS);
  // Twelve bytes: the five UTF-16 code units of 3.000 plus a terminator, two bytes each.
  const DWORD expectedSize = (5 + 1) * 2;

  // One row per buffer shape: whether a buffer is passed, its size in bytes, and the expected
  // status, reported size and whether the text lands in the buffer.
  struct Case {
    const char* label;
    bool withBuffer;
    DWORD bufferSize;
    LONG status;
    DWORD sizeAfter;
    bool dataWritten;
  };
  const Case cases[] = {
      {"no buffer: the size", false, 0, ERROR_SUCCESS, expectedSize, false},
      {"exact buffer", true, expectedSize, ERROR_SUCCESS, expectedSize, true},
      {"larger buffer", true, 32, ERROR_SUCCESS, expectedSize, true},
      {"one byte short", true, expectedSize - 1, ERROR_MORE_DATA, expectedSize, false},
      {"empty buffer", true, 0, ERROR_MORE_DATA, expectedSize, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    BYTE data[40];
    std::memset(data, 0xde, sizeof data);
    // Without a buffer, size starts as the sentinel so the check shows the query overwrote it with
    // the needed size; with one, it carries the buffer length in.
    DWORD type = kSentinel, size = c.withBuffer ? c.bufferSize : kSentinel;
    EXPECT_EQ(
        RegQueryValueExW(key, u"m_dPer", nullptr, &type, c.withBuffer ? data : nullptr, &size),
        c.status);
    // The type is filled in even when the data is refused.
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, c.sizeAfter);
    std::vector<BYTE> expected = SzBytes(u"3.000");
    if (c.dataWritten) {
      EXPECT_EQ(std::vector<BYTE>(data, data + expectedSize), expected);
      EXPECT_EQ(data[expectedSize], 0xde);  // nothing past the value
    } else {
      EXPECT_EQ(data[0], 0xde);  // left as it was
    }
  }
  DWORD type = kSentinel;
  // Data and size may both be null; the call still succeeds and reports just the type.
  EXPECT_EQ(RegQueryValueExW(key, u"m_dPer", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, StoresRegSzAsUtf16LeWithItsTerminator) {
  HKEY key = CreateKey(kSettings);
  // Hangul, a space and ASCII in one text, so the stored bytes show little-endian order for code
  // units wider than one byte.
  ASSERT_EQ(SetSz(key, u"mark", u"철근 A1"), ERROR_SUCCESS);
  BYTE data[32];
  DWORD size = sizeof data, type = 0;
  ASSERT_EQ(RegQueryValueExW(key, u"mark", nullptr, &type, data, &size), ERROR_SUCCESS);
  // Five code units of two bytes each plus a two-byte terminator make twelve bytes; the ASCII
  // units have a zero high byte.
  const std::vector<BYTE> expected = {0xA0, 0xCC, 0xFC, 0xAD, 0x20, 0, 0x41, 0, 0x31, 0, 0, 0};
  EXPECT_EQ(std::vector<BYTE>(data, data + size), expected);
  // The file holds the same text as quoted UTF-8, not as hex.
  EXPECT_NE(FileBytes().find("\"mark\"=\"철근 A1\"\n"), std::string::npos);
  // An empty text is its terminator alone.
  ASSERT_EQ(SetSz(key, u"empty", u""), ERROR_SUCCESS);
  size = sizeof data;
  ASSERT_EQ(RegQueryValueExW(key, u"empty", nullptr, &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, ValueNamesIgnoreCaseAndKeepTheirFirstSpelling) {
  HKEY key = CreateKey(kSettings);
  ASSERT_EQ(SetSz(key, u"m_dPer", u"3.000"), ERROR_SUCCESS);
  // Setting under an upper-case name overwrites the existing value rather than adding a second
  // one.
  ASSERT_EQ(SetSz(key, u"M_DPER", u"4.000"), ERROR_SUCCESS);
  BYTE data[32];
  DWORD size = sizeof data;
  ASSERT_EQ(RegQueryValueExW(key, u"m_dper", nullptr, nullptr, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::vector<BYTE>(data, data + size), SzBytes(u"4.000"));
  // The file keeps the spelling from the first set, m_dPer, with the newer data.
  EXPECT_NE(FileBytes().find("\"m_dPer\"=\"4.000\""), std::string::npos);
  // Unicode letters fold too, as on the platform.
  ASSERT_EQ(SetSz(key, u"\u00e9t\u00e9", u"x"), ERROR_SUCCESS);
  size = sizeof data;
  EXPECT_EQ(RegQueryValueExW(key, u"\u00c9T\u00c9", nullptr, nullptr, data, &size), ERROR_SUCCESS);
  // The default value answers to a null and to an empty name.
  ASSERT_EQ(SetSz(key, nullptr, u"default"), ERROR_SUCCESS);
  size = sizeof data;
  EXPECT_EQ(RegQueryValueExW(key, u"", nullptr, nullptr, data, &size), ERROR_SUCCESS);
  EXPECT_NE(FileBytes().find("@=\"default\""), std::string::npos);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, KeepsEveryTypeAsGiven) {
  HKEY key = CreateKey(u"software\\types");
  const BYTE dword[] = {0x10, 0, 0, 0};
  const BYTE binary[] = {1, 2, 0xff};
  const BYTE oddSz[] = {'a', 0, 'b'};  // no terminator, odd size: kept byte for byte
  // Two strings, each with a two-byte terminator, then a final empty terminator: ten bytes.
  const BYTE multi[] = {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0};
  struct Case {
    const char16_t* name;
    DWORD type;
    std::vector<BYTE> data;
  };
  // Each row is set and read back unchanged: type and bytes are stored as given, with no check
  // that the bytes fit the type.
  const Case cases[] = {
      {u"dword", REG_DWORD, {std::begin(dword), std::end(dword)}},
      {u"binary", REG_BINARY, {std::begin(binary), std::end(binary)}},
      {u"empty binary", REG_BINARY, {}},
      {u"odd sz", REG_SZ, {std::begin(oddSz), std::end(oddSz)}},
      {u"multi", REG_MULTI_SZ, {std::begin(multi), std::end(multi)}},
      {u"none", REG_NONE, {}},
      {u"made up", 0x1234, {7}},
      {u"line break", REG_SZ, SzBytes(u"a\r\nb")},
  };
  // Every value is written before any is read, so the loop below also shows that later writes
  // leave the earlier values alone.
  for (const auto& c : cases)
    ASSERT_EQ(
        RegSetValueExW(key, c.name, 0, c.type, c.data.data(), static_cast<DWORD>(c.data.size())),
        ERROR_SUCCESS);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.name)));
    BYTE data[32];
    // Thirty-two bytes fit every row; size comes back as the stored length, zero for the empty
    // rows.
    DWORD type = kSentinel, size = sizeof data;
    ASSERT_EQ(RegQueryValueExW(key, c.name, nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(std::vector<BYTE>(data, data + size), c.data);
  }
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, DeletesValuesAndLeafKeys) {
  HKEY key = CreateKey(kSettings);
  ASSERT_EQ(SetSz(key, u"m_dPer", u"3.000"), ERROR_SUCCESS);
  // Deleting matches the value name without case.
  EXPECT_EQ(RegDeleteValueW(key, u"M_DPER"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExW(key, u"m_dPer", nullptr, nullptr, nullptr, nullptr),
            ERROR_FILE_NOT_FOUND);

  HKEY app = CreateKey(u"software\\MirelIT\\Korvane");
  // A key that has subkeys is refused; deletion does not recurse.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"software\\MirelIT"),
            ERROR_ACCESS_DENIED);  // has subkeys
  EXPECT_EQ(RegDeleteKeyW(app, u"missing"), ERROR_FILE_NOT_FOUND);
  // The subkey is relative to the handle and matched without case; the open below confirms the
  // leaf is gone.
  EXPECT_EQ(RegDeleteKeyW(app, u"SETTINGS"), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kSettings, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  // An empty subkey names the root itself, and deleting it is refused.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCloseKey(app), ERROR_SUCCESS);
}

TEST_F(RegistryTest, AHandleToADeletedKeyReportsIt) {
  HKEY key = CreateKey(kSettings);
  // The key is deleted while a handle to it is still open.
  ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, kSettings), ERROR_SUCCESS);
  // That handle stays usable for closing, but every value call through it reports
  // ERROR_KEY_DELETED.
  EXPECT_EQ(RegQueryValueExW(key, u"m_dPer", nullptr, nullptr, nullptr, nullptr),
            ERROR_KEY_DELETED);
  EXPECT_EQ(SetSz(key, u"m_dPer", u"1"), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, ChecksArgumentsInOrder) {
  // closed is made only to be closed at once, giving a handle that was valid earlier.
  HKEY readOnly = nullptr, writeOnly = nullptr, closed = CreateKey(kSettings);
  // Two more handles, read-only and write-only, for the access checks below.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kSettings, 0, KEY_READ, &readOnly), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kSettings, 0, KEY_WRITE, &writeOnly), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(closed), ERROR_SUCCESS);
  HKEY out = nullptr;
  // reserved points at zero but is non-null, and that alone is what the query refuses.
  DWORD reserved = 0, size = 4;
  BYTE data[4];
  // UTF-16LE text 1 with its terminator, four bytes.
  const BYTE one[] = {'1', 0, 0, 0};
  struct Case {
    const char* label;
    LONG got, expected;
  };
  // The calls run in listed order while the array is initialised, before any expectation; labels
  // ending in before a bad handle show which check wins when two arguments are bad, e.g. a null
  // result gives ERROR_BADKEY before the handle is looked at.
  const Case cases[] = {
      {"open: no result", RegOpenKeyExW(HKEY_CURRENT_USER, u"software", 0, KEY_READ, nullptr),
       ERROR_INVALID_PARAMETER},
      {"open: bad handle", RegOpenKeyExW(kBadHandle, u"software", 0, KEY_READ, &out),
       ERROR_INVALID_HANDLE},
      {"open: closed handle", RegOpenKeyExW(closed, nullptr, 0, KEY_READ, &out),
       ERROR_INVALID_HANDLE},
      {"open: other root", RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"software", 0, KEY_READ, &out),
       ERROR_INVALID_HANDLE},
      {"open: leading backslash",
       RegOpenKeyExW(HKEY_CURRENT_USER, u"\\software", 0, KEY_READ, &out), ERROR_BAD_PATHNAME},
      {"open: empty name",
       RegOpenKeyExW(HKEY_CURRENT_USER, u"software\\\\MirelIT", 0, KEY_READ, &out),
       ERROR_BAD_PATHNAME},
      {"create: no result before a bad handle",
       RegCreateKeyExW(kBadHandle, u"x", 0, nullptr, 0, KEY_WRITE, nullptr, nullptr, nullptr),
       ERROR_BADKEY},
      {"create: unknown option",
       RegCreateKeyExW(HKEY_CURRENT_USER, u"x", 0, nullptr, 0x100, KEY_WRITE, nullptr, &out,
                       nullptr),
       ERROR_INVALID_PARAMETER},
      {"create: volatile",
       RegCreateKeyExW(HKEY_CURRENT_USER, u"x", 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE, nullptr,
                       &out, nullptr),
       ERROR_CALL_NOT_IMPLEMENTED},
      {"create: bad handle",
       RegCreateKeyExW(kBadHandle, u"x", 0, nullptr, 0, KEY_WRITE, nullptr, &out, nullptr),
       ERROR_INVALID_HANDLE},
      {"create: line break",
       RegCreateKeyExW(HKEY_CURRENT_USER, u"a\nb", 0, nullptr, 0, KEY_WRITE, nullptr, &out,
                       nullptr),
       ERROR_INVALID_PARAMETER},
      {"create: below a read-only key",
       RegCreateKeyExW(readOnly, u"x", 0, nullptr, 0, KEY_WRITE, nullptr, &out, nullptr),
       ERROR_ACCESS_DENIED},
      {"query: reserved", RegQueryValueExW(readOnly, u"v", &reserved, nullptr, nullptr, nullptr),
       ERROR_INVALID_PARAMETER},
      {"query: data without size",
       RegQueryValueExW(readOnly, u"v", nullptr, nullptr, data, nullptr), ERROR_INVALID_PARAMETER},
      {"query: data without size before a bad handle",
       RegQueryValueExW(kBadHandle, u"v", nullptr, nullptr, data, nullptr),
       ERROR_INVALID_PARAMETER},
      {"query: bad handle", RegQueryValueExW(kBadHandle, u"v", nullptr, nullptr, data, &size),
       ERROR_INVALID_HANDLE},
      {"query: write-only key", RegQueryValueExW(writeOnly, u"v", nullptr, nullptr, data, &size),
       ERROR_ACCESS_DENIED},
      {"set: reserved", RegSetValueExW(writeOnly, u"v", 1, REG_SZ, one, 4),
       ERROR_INVALID_PARAMETER},
      {"set: no data with a size", RegSetValueExW(writeOnly, u"v", 0, REG_SZ, nullptr, 4),
       ERROR_NOACCESS},
      {"set: bad handle", RegSetValueExW(kBadHandle, u"v", 0, REG_SZ, one, 4),
       ERROR_INVALID_HANDLE},
      {"set: read-only key", RegSetValueExW(readOnly, u"v", 0, REG_SZ, one, 4),
       ERROR_ACCESS_DENIED},
      {"set: line break in the name", RegSetValueExW(writeOnly, u"a\rb", 0, REG_SZ, one, 4),
       ERROR_INVALID_PARAMETER},
      {"delete value: read-only key", RegDeleteValueW(readOnly, u"v"), ERROR_ACCESS_DENIED},
      {"delete value: bad handle", RegDeleteValueW(kBadHandle, u"v"), ERROR_INVALID_HANDLE},
      {"delete key: no subkey", RegDeleteKeyW(HKEY_CURRENT_USER, nullptr), ERROR_INVALID_PARAMETER},
      {"delete key: bad handle", RegDeleteKeyW(kBadHandle, u"x"), ERROR_INVALID_HANDLE},
      {"close: bad handle", RegCloseKey(kBadHandle), ERROR_INVALID_HANDLE},
      {"close: twice", RegCloseKey(closed), ERROR_INVALID_HANDLE},
      {"close: the root", RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS},
  };
  // Results are only compared here; the double close relies on closed having been closed before
  // the array.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.got, c.expected);
  }
  // Every create of x in the table failed, and none of them may leave a key behind.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"x", 0, KEY_READ, &out),
            ERROR_FILE_NOT_FOUND);  // nothing made
  // Null data with a zero size is accepted, unlike null data with size four in the table.
  EXPECT_EQ(RegSetValueExW(writeOnly, u"empty", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(readOnly), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(writeOnly), ERROR_SUCCESS);
}

}  // namespace
