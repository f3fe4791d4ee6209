// Private profile files: reading with defaults and truncation, writing that keeps every other
// line, names listed, and a bare file name found beside the registry file.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "registry_fixture.h"

namespace {

// Adds helpers around a profile file named by a bare name, which the calls resolve to dir_, beside
// the registry file.
class ProfileTest : public RegistryTest {
 protected:
  std::string Ini() const {
    std::ifstream in(dir_ + "/Korvane", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void SetIni(const std::string& text) const {
    std::ofstream(dir_ + "/Korvane", std::ios::binary) << text;
  }
  // Calls GetPrivateProfileStringW with the given size and returns exactly as many units as it
  // reports, so unwritten buffer units never enter the result; count, if given, receives that
  // number.
  std::u16string Get(LPCWSTR section, LPCWSTR key, LPCWSTR def, DWORD size = 64,
                     DWORD* count = nullptr) const {
    // Sixty-four units, so size must not exceed 64.
    WCHAR buffer[64];
    // Fills the buffer so that units the call leaves alone stay visible.
    std::fill(std::begin(buffer), std::end(buffer), 0xBEEF);
    DWORD n = GetPrivateProfileStringW(section, key, def, buffer, size, u"Korvane");
    if (count) *count = n;
    return std::u16string(buffer, n);
  }
};

TEST_F(ProfileTest, ReadsValuesWithDefaults) {
  // Blanks around = and after values, quoted values and a comment line.
  SetIni(
      "; settings\n[Settings]\nm_dPer = 3.000 \nquoted=\"  x \"\nsingle='y'\n[other]\nm_dPer=9\n");
  struct Case {
    const char* label;
    const char16_t *section, *key, *def;
    std::u16string expected;
  };
  const Case cases[] = {
      {"value, blanks dropped", u"Settings", u"m_dPer", u"d", u"3.000"},
      {"names ignore case", u"SETTINGS", u"M_DPER", u"d", u"3.000"},
      {"quotes dropped", u"Settings", u"quoted", u"d", u"  x "},
      {"single quotes dropped", u"Settings", u"single", u"d", u"y"},
      {"missing key", u"Settings", u"m_nUpDn", u"2", u"2"},
      {"missing section", u"nothing", u"m_dPer", u"3.0", u"3.0"},
      {"default loses trailing blanks", u"nothing", u"x", u"3.0  ", u"3.0"},
      {"null default", u"nothing", u"x", nullptr, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DWORD count = 0;
    EXPECT_EQ(Get(c.section, c.key, c.def, 64, &count), c.expected);
    // The count leaves out the terminator.
    EXPECT_EQ(count, c.expected.size());
  }
}

TEST_F(ProfileTest, TruncatesAndListsNames) {
  SetIni("[Settings]\na=12345\nb=1\n[Other]\n");
  DWORD count = 0;
  // Size 4 leaves room for three characters and a terminator, and the count is 3.
  EXPECT_EQ(Get(u"Settings", u"a", u"", 4, &count), u"123");
  EXPECT_EQ(count, 3u);
  // A null section lists section names, each with its own terminator: Settings and Other take 15
  // units, which is also the count.
  EXPECT_EQ(Get(nullptr, nullptr, u"", 64, &count), std::u16string(u"Settings\0Other\0", 15));
  // A null key lists the keys of one section, found without case.
  EXPECT_EQ(Get(u"settings", nullptr, u"", 64, &count), std::u16string(u"a\0b\0", 4));
  WCHAR buffer[6];
  // Six units take Sett, its terminator and a final one; the count is 4, the characters kept.
  EXPECT_EQ(GetPrivateProfileStringW(nullptr, nullptr, u"", buffer, 6, u"Korvane"), 4u);
  EXPECT_EQ(std::u16string(buffer, 6), std::u16string(u"Sett\0\0", 6));
  // A zero size writes nothing and returns 0.
  EXPECT_EQ(GetPrivateProfileStringW(u"Settings", u"a", u"", buffer, 0, u"Korvane"), 0u);
}

TEST_F(ProfileTest, WritesKeepingEveryOtherLine) {
  SetIni("; kept comment\n[Settings]\nm_dPer=3.000\n\n[Other]\nx = 1\n");
  // An update in other case rewrites the line in place, with the key spelled as given now.
  EXPECT_TRUE(WritePrivateProfileStringW(u"settings", u"M_DPER", u"4.000", u"Korvane"));
  // A new key goes after the last key of its section, before the blank line.
  EXPECT_TRUE(WritePrivateProfileStringW(u"Settings", u"m_nArr1", u"1", u"Korvane"));
  // A new section is added at the end, after a blank line.
  EXPECT_TRUE(WritePrivateProfileStringW(u"New", u"철근", u"길이", u"Korvane"));
  EXPECT_EQ(Ini(),
            "; kept comment\n[Settings]\nM_DPER=4.000\nm_nArr1=1\n\n[Other]\nx = "
            "1\n\n[New]\n철근=길이\n");
  EXPECT_EQ(Get(u"new", u"철근", u""), u"길이");
  // A null value deletes the key; a null key on the next line deletes the whole section.
  EXPECT_TRUE(WritePrivateProfileStringW(u"Settings", u"m_nArr1", nullptr, u"Korvane"));
  EXPECT_TRUE(WritePrivateProfileStringW(u"Other", nullptr, nullptr, u"Korvane"));
  EXPECT_TRUE(WritePrivateProfileStringW(u"Gone", u"x", nullptr, u"Korvane"));  // nothing to delete
  EXPECT_EQ(Ini(), "; kept comment\n[Settings]\nM_DPER=4.000\n\n[New]\n철근=길이\n");
}

TEST_F(ProfileTest, StartsAFileAndRefusesLineBreaks) {
  // No profile file exists yet, so the first write creates it.
  EXPECT_TRUE(WritePrivateProfileStringW(u"Settings", u"m_dPer", u"3.000", u"Korvane"));
  EXPECT_EQ(Ini(), "[Settings]\nm_dPer=3.000\n");
  SetLastError(0);
  // A line break in the value fails with ERROR_INVALID_PARAMETER, and the file, like after the
  // null section below, stays unchanged.
  EXPECT_FALSE(WritePrivateProfileStringW(u"Settings", u"m_dPer", u"1\n[x]", u"Korvane"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(WritePrivateProfileStringW(nullptr, u"a", u"b", u"Korvane"));
  EXPECT_EQ(Ini(), "[Settings]\nm_dPer=3.000\n");
  // A name with a folder is used as it stands.
  std::string elsewhere = dir_ + "/sub/other.ini";
  std::filesystem::create_directories(dir_ + "/sub");
  // Widens the path one byte per code unit.
  std::u16string wide(elsewhere.begin(), elsewhere.end());
  EXPECT_TRUE(WritePrivateProfileStringW(u"S", u"k", u"v", wide.c_str()));
  EXPECT_TRUE(std::filesystem::exists(elsewhere));
}

}  // namespace
