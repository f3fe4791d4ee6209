// Setting a value again with the same bytes but another type changes the type, in the hive and
// in the file; the same bytes and the same type leave the file as it was.
#include "registry_fixture.h"

namespace {

DWORD TypeOf(HKEY key, LPCWSTR name) {
  DWORD type = 0xdeadbeef;
  BYTE data[64];
  DWORD size = sizeof data;
  EXPECT_EQ(RegQueryValueExW(key, name, nullptr, &type, data, &size), ERROR_SUCCESS);
  return type;
}

TEST_F(RegistryTest, OnlyTheTypeChanges) {
  HKEY key = CreateKey(u"software\\types");
  const std::vector<BYTE> bytes = SzBytes(u"%TEMP%\\a");
  const DWORD size = static_cast<DWORD>(bytes.size());
  ASSERT_EQ(RegSetValueExW(key, u"path", 0, REG_SZ, bytes.data(), size), ERROR_SUCCESS);
  const std::string asText = FileBytes();

  struct Case {
    DWORD type;
  } cases[] = {{REG_EXPAND_SZ}, {REG_BINARY}, {REG_SZ}, {REG_NONE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string before = FileBytes();
    ASSERT_EQ(RegSetValueExW(key, u"path", 0, c.type, bytes.data(), size), ERROR_SUCCESS);
    EXPECT_EQ(TypeOf(key, u"path"), c.type);
    EXPECT_NE(FileBytes(), before);
  }
  // Back to text: the file is the one written first.
  ASSERT_EQ(RegSetValueExW(key, u"path", 0, REG_SZ, bytes.data(), size), ERROR_SUCCESS);
  EXPECT_EQ(FileBytes(), asText);
  const std::string same = FileBytes();
  ASSERT_EQ(RegSetValueExW(key, u"path", 0, REG_SZ, bytes.data(), size), ERROR_SUCCESS);
  EXPECT_EQ(FileBytes(), same);

  // Another handle sees the type the file holds.
  HKEY other = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"software\\types", 0, KEY_READ, &other),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(key, u"path", 0, REG_EXPAND_SZ, bytes.data(), size), ERROR_SUCCESS);
  EXPECT_EQ(TypeOf(other, u"path"), DWORD(REG_EXPAND_SZ));
  EXPECT_EQ(RegCloseKey(other), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

}  // namespace
