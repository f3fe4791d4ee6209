// The registry file's text form: sorted golden output, values of other types kept to the byte,
// and a file that cannot be parsed left exactly as it was.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "korvane_registry.h"
#include "registry_fixture.h"

namespace {

// Reads a REG_SZ value at a path under HKEY_CURRENT_USER back as text, returning <no key> or <no
// value> when the open or the query fails; the key is closed before the status is looked at.
std::u16string QuerySz(LPCWSTR path, LPCWSTR name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return u"<no key>";
  BYTE data[256];
  DWORD size = sizeof data;
  LONG status = RegQueryValueExW(key, name, nullptr, nullptr, data, &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return u"<no value>";
  std::u16string text;
  // Joins byte pairs, low byte first, into code units; the i + 1 < size bound drops an odd
  // trailing byte, so twelve bytes give six units.
  for (DWORD i = 0; i + 1 < size; i += 2)
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  // Drops one terminator, so 3.000 stored in twelve bytes comes back as five characters.
  if (!text.empty() && text.back() == 0) text.pop_back();
  return text;
}

TEST_F(RegistryTest, SavedTextIsSortedAndStable) {
  // Keys created out of order and in mixed case, with values of several types, so the golden file
  // checks both the sort and each type's text form.
  HKEY zeta = CreateKey(u"software\\zeta");
  HKEY settings = CreateKey(u"software\\MirelIT\\Korvane\\Settings");
  HKEY alpha = CreateKey(u"Software\\alpha");
  const std::pair<const char16_t*, const char16_t*> thirteen[] = {
      {u"m_dPer", u"3.000"},
      {u"m_dPer2", u"6.000"},
      {u"m_nAddType", u"3"},
      {u"m_nArr1", u"1"},
      {u"m_nArr2", u"0"},
      {u"m_dScale", u"1.000"},
      {u"m_nUpDn", u"2"},
      {u"m_dTextHeight", u"1.500"},
      {u"m_dTextHeight2", u"1.250"},
      {u"m_dWidthScale", u"1.000"},
      {u"m_dWidthBottom", u"1.000"},
      {u"m_dRowHeight", u"1.000"},
      {u"m_nTableType", u"0"},
  };
  for (const auto& [name, text] : thirteen) ASSERT_EQ(SetSz(settings, name, text), ERROR_SUCCESS);
  // Backslashes and quotes in the data have to be escaped in the file and still read back intact,
  // as the last check shows.
  ASSERT_EQ(SetSz(zeta, u"path", u"C:\\drawings\\\"plan\".dxf"), ERROR_SUCCESS);
  ASSERT_EQ(SetSz(alpha, u"Name", u"철근"), ERROR_SUCCESS);
  ASSERT_EQ(SetSz(alpha, nullptr, u"default"), ERROR_SUCCESS);
  // Sixty bytes, the first three set and the rest zero, a binary value far longer than the others
  // here.
  const BYTE wide[60] = {1, 2, 3};
  ASSERT_EQ(RegSetValueExW(alpha, u"blob", 0, REG_BINARY, wide, sizeof wide), ERROR_SUCCESS);
  // Little-endian bytes of one 32-bit number.
  const BYTE dword[] = {0x78, 0x56, 0x34, 0x12};
  ASSERT_EQ(RegSetValueExW(alpha, u"count", 0, REG_DWORD, dword, 4), ERROR_SUCCESS);
  for (HKEY k : {zeta, settings, alpha}) RegCloseKey(k);
  ExpectFileMatchesGolden("sorted.golden.reg");

  // Writing the same value again leaves the text as it is; reading it back gives it all.
  std::string before = FileBytes();
  HKEY again = CreateKey(u"software\\MirelIT\\Korvane\\Settings");
  // Sets m_dPer to the value it already holds.
  ASSERT_EQ(SetSz(again, u"m_dPer", u"3.000"), ERROR_SUCCESS);
  RegCloseKey(again);
  // Writing identical data must not change a single byte of the file.
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(QuerySz(u"software\\zeta", u"path"), u"C:\\drawings\\\"plan\".dxf");
}

TEST_F(RegistryTest, ValuesOfOtherTypesSurviveARewriteUntouched) {
  // Starts from a fixture file holding values of types this test never writes.
  WriteFile(Fixture("other_types.reg"));
  HKEY key = CreateKey(u"Software\\MirelIT\\Korvane\\Settings");
  // One REG_SZ change makes the whole file be written again; the golden file shows the other
  // values came through.
  ASSERT_EQ(SetSz(key, u"m_nTableType", u"2"), ERROR_SUCCESS);
  RegCloseKey(key);
  ExpectFileMatchesGolden("other_types.golden.reg");
  // And they still read as what they were.
  HKEY other = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"software\\Other", 0, KEY_READ, &other),
            ERROR_SUCCESS);
  BYTE data[64];
  DWORD type = 0, size = sizeof data;
  ASSERT_EQ(RegQueryValueExW(other, u"list", nullptr, &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_MULTI_SZ));
  // The multi-string keeps its ten bytes and the quad word its eight, so neither was converted by
  // the rewrite.
  EXPECT_EQ(size, 10u);
  size = sizeof data;
  ASSERT_EQ(RegQueryValueExW(other, u"big", nullptr, &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_QWORD));
  EXPECT_EQ(size, 8u);
  RegCloseKey(other);
}

TEST_F(RegistryTest, ReadsUtf16AndCrLfFiles) {
  // UTF-8 without a byte order mark, with CRLF line ends.
  std::string utf8 =
      "Windows Registry Editor Version "
      "5.00\r\n\r\n[HKEY_CURRENT_USER\\software\\k]\r\n\"v\"=\"철근\"\r\n";
  // Before any file is written the key does not exist.
  EXPECT_EQ(QuerySz(u"software\\k", u"v"), u"<no key>");
  WriteFile(utf8);
  EXPECT_EQ(QuerySz(u"software\\k", u"v"), u"철근");
  // The same form as UTF-16 with a byte order mark, split into bytes low byte first below so the
  // file is UTF-16LE.
  std::u16string wide =
      u"\uFEFFWindows Registry Editor Version "
      u"5.00\r\n\r\n[HKEY_CURRENT_USER\\software\\k]\r\n\"v\"=\"길이\"\r\n";
  std::string bytes;
  for (char16_t c : wide) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  WriteFile(bytes);
  EXPECT_EQ(QuerySz(u"software\\k", u"v"), u"길이");
  // UTF-8 with a byte order mark, LF line ends and no blank line after the header, holding a
  // default value written as @.
  WriteFile(
      "\xEF\xBB\xBFWindows Registry Editor Version "
      "5.00\n[HKEY_CURRENT_USER\\software\\k]\n@=\"d\"\n");
  EXPECT_EQ(QuerySz(u"software\\k", u""), u"d");
  WriteFile("");  // an empty file is an empty registry, and may be written
  HKEY key = CreateKey(u"software\\k");
  EXPECT_EQ(SetSz(key, u"v", u"1"), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(QuerySz(u"software\\k", u"v"), u"1");
}

TEST_F(RegistryTest, AFileThatCannotBeParsedIsLeftUntouched) {
  const std::string header = "Windows Registry Editor Version 5.00\n\n";
  struct Case {
    const char* label;
    std::string text;
    int line;
  };
  const Case cases[] = {
      {"wrong header", "REGEDIT4\n\n[HKEY_CURRENT_USER\\a]\n", 1},
      {"unclosed key", header + "[HKEY_CURRENT_USER\\a\n", 3},
      {"other root", header + "[HKEY_LOCAL_MACHINE\\a]\n", 3},
      {"value before a key", header + "\"v\"=\"1\"\n", 3},
      {"unclosed text", header + "[HKEY_CURRENT_USER\\a]\n\"v\"=\"1\n", 4},
      {"bad escape", header + "[HKEY_CURRENT_USER\\a]\n\"v\"=\"C:\\temp\"\n", 4},
      {"bad dword", header + "[HKEY_CURRENT_USER\\a]\n\"v\"=dword:123456789\n", 4},
      {"bad hex", header + "[HKEY_CURRENT_USER\\a]\n\"v\"=hex:01,zz\n", 4},
      {"deletion mark", header + "[HKEY_CURRENT_USER\\a]\n\"v\"=-\n", 4},
      {"stray line", header + "[HKEY_CURRENT_USER\\a]\n\"v\"=\"1\"\ngarbage\n", 5},
      {"not UTF-8", header + "[HKEY_CURRENT_USER\\a]\n\"v\"=\"\xff\"\n", 4},
      {"cut-off continuation", header + "[HKEY_CURRENT_USER\\a]\n\"v\"=hex:01,\\\n", 4},
      {"empty key name", header + "[HKEY_CURRENT_USER\\a\\\\b]\n", 3},
  };
  // Gives each case its own file name.
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A file per case: the message is given once per file and line.
    std::string path = dir_ + "/corrupt" + std::to_string(index++) + ".reg";
    // Points the registry at the case's path before the file is written there.
    KorvaneSetRegistryFile(path.c_str());
    std::ofstream(path, std::ios::binary) << c.text;
    // Captures standard error for the three calls below.
    testing::internal::CaptureStderr();
    HKEY key = nullptr;
    // Reading finds no key a in a file it cannot parse, while create and delete, which would
    // write, are refused with ERROR_BADDB.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"a", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"a", 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_BADDB);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"a"), ERROR_BADDB);
    std::string messages = testing::internal::GetCapturedStderr();
    std::ifstream in(path, std::ios::binary);
    // The file still holds exactly the bytes written, so no call rewrote it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
    // The message names the file and the case's line, followed by a colon.
    EXPECT_NE(messages.find(path + ", line " + std::to_string(c.line) + ":"), std::string::npos)
        << messages;
    // The only newline is the last character: the three calls together gave a single message.
    EXPECT_EQ(messages.find('\n'), messages.size() - 1) << "one message, not " << messages;
  }
}

TEST_F(RegistryTest, AFileThatCannotBeWrittenStillReads) {
  HKEY key = CreateKey(u"software\\k");
  ASSERT_EQ(SetSz(key, u"v", u"1"), ERROR_SUCCESS);
  RegCloseKey(key);
  std::string before = FileBytes();
  // Removes any lock file so the directory below can take its name.
  std::filesystem::remove(path_ + ".lock");
  std::filesystem::create_directory(path_ + ".lock");  // no lock can be taken any more
  testing::internal::CaptureStderr();
  HKEY existing = nullptr, fresh = nullptr;
  // Create on a key that already exists needs no write, so it still succeeds, here in other case.
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\K", 0, nullptr, 0, KEY_READ | KEY_WRITE,
                            nullptr, &existing, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(QuerySz(u"software\\k", u"v"), u"1");
  // Making a new key needs a write, so it fails with ERROR_WRITE_FAULT and the result handle stays
  // null.
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"software\\new", 0, nullptr, 0,
                            KEY_READ | KEY_WRITE, nullptr, &fresh, nullptr),
            ERROR_WRITE_FAULT);
  EXPECT_EQ(fresh, nullptr);
  // Setting a value through a handle that opened fine fails the same way.
  EXPECT_EQ(SetSz(existing, u"v", u"2"), ERROR_WRITE_FAULT);
  std::string messages = testing::internal::GetCapturedStderr();
  // The error names the lock path, and the file keeps the bytes it had before.
  EXPECT_NE(messages.find(path_ + ".lock"), std::string::npos) << messages;
  EXPECT_EQ(FileBytes(), before);
  RegCloseKey(existing);
}

TEST(RegistryFile, DefaultsToTheUsersConfigFolder) {
  // Saves both variables for restoring at the end; an unset variable is saved as empty.
  std::string savedXdg = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
  std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
  // Null clears any path set earlier, so the path comes from the environment.
  KorvaneSetRegistryFile(nullptr);
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  // With XDG_CONFIG_HOME set, the file sits in a folder below it, and the profile folder is that
  // same folder.
  EXPECT_EQ(KorvaneRegistryFile(), "/cfg/cadhost/hkcu.reg");
  EXPECT_EQ(KorvaneProfileFolder(), "/cfg/cadhost");
  unsetenv("XDG_CONFIG_HOME");
  // Without XDG_CONFIG_HOME the folder falls back to .config below HOME.
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(KorvaneRegistryFile(), "/home/someone/.config/cadhost/hkcu.reg");
  // An explicit path wins over the environment; an empty one returns to the default.
  KorvaneSetRegistryFile("/tmp/given.reg");
  EXPECT_EQ(KorvaneRegistryFile(), "/tmp/given.reg");
  KorvaneSetRegistryFile("");
  EXPECT_EQ(KorvaneRegistryFile(), "/home/someone/.config/cadhost/hkcu.reg");
  if (savedXdg.empty())
    unsetenv("XDG_CONFIG_HOME");
  else
    setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
  setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace

namespace {

// Keys may come in any order, repeated, below keys not listed yet or above keys already read:
// each file gives the hive that the same keys sorted give, each key spelled as its own line
// spells it.
TEST_F(RegistryTest, KeysInAnyOrderReadAsTheSortedFileDoes) {
  const std::string header = "Windows Registry Editor Version 5.00\n\n";
  const std::string sorted = header +
                             "[HKEY_CURRENT_USER\\Software]\n\n"
                             "[HKEY_CURRENT_USER\\Software\\Alpha]\n\"v\"=\"1\"\n\n"
                             "[HKEY_CURRENT_USER\\Software\\Alpha\\Deep]\n\"w\"=\"2\"\n\n"
                             "[HKEY_CURRENT_USER\\Software\\Beta]\n\n"
                             "[HKEY_CURRENT_USER\\Software\\Beta\\Gamma\\Delta]\n\"z\"=\"4\"\n\n"
                             "[HKEY_CURRENT_USER\\Software\\Zeta]\n\"y\"=\"3\"\n\n";
  struct Case {
    const char* label;
    std::string text;
  };
  // The repeated row lists ZETA empty first and Zeta later with its value; both lines must land in
  // one key.
  const Case cases[] = {
      {"sorted", sorted},
      {"reversed", header + "[HKEY_CURRENT_USER\\Software\\Zeta]\n\"y\"=\"3\"\n\n"
                            "[HKEY_CURRENT_USER\\Software\\Beta\\Gamma\\Delta]\n\"z\"=\"4\"\n\n"
                            "[HKEY_CURRENT_USER\\Software\\Alpha\\Deep]\n\"w\"=\"2\"\n\n"
                            "[HKEY_CURRENT_USER\\Software\\Alpha]\n\"v\"=\"1\"\n\n"},
      {"repeated, in other case",
       header + "[HKEY_CURRENT_USER\\Software\\Alpha]\n\"v\"=\"1\"\n\n"
                "[HKEY_CURRENT_USER\\SOFTWARE\\ZETA]\n\n"
                "[HKEY_CURRENT_USER\\Software\\Alpha\\Deep]\n\"w\"=\"2\"\n\n"
                "[HKEY_CURRENT_USER\\Software\\Beta\\Gamma\\Delta]\n\"z\"=\"4\"\n\n"
                "[HKEY_CURRENT_USER\\Software\\Zeta]\n\"y\"=\"3\"\n\n"},
      {"a parent after its child",
       header + "[HKEY_CURRENT_USER\\Software\\Alpha\\Deep]\n\"w\"=\"2\"\n\n"
                "[HKEY_CURRENT_USER\\Software\\Alpha]\n\"v\"=\"1\"\n\n"
                "[HKEY_CURRENT_USER\\Software\\Beta\\Gamma\\Delta]\n\"z\"=\"4\"\n\n"
                "[HKEY_CURRENT_USER\\Software]\n\n"
                "[HKEY_CURRENT_USER\\Software\\Zeta]\n\"y\"=\"3\"\n\n"},
  };
  // Filled from the first case's file after its change; every later order must give the same
  // bytes.
  std::string expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteFile(c.text);
    EXPECT_EQ(QuerySz(u"Software\\Alpha", u"v"), u"1");
    EXPECT_EQ(QuerySz(u"Software\\Alpha\\Deep", u"w"), u"2");
    EXPECT_EQ(QuerySz(u"Software\\Zeta", u"y"), u"3");
    EXPECT_EQ(QuerySz(u"Software\\Beta\\Gamma\\Delta", u"z"), u"4");
    // Beta\Gamma appears only inside a longer key name, yet it exists as a key without values: the
    // answer is <no value>, not <no key>.
    EXPECT_EQ(QuerySz(u"Software\\Beta\\Gamma", u"none"), u"<no value>");
    // A change writes the whole hive back: the same text for every order.
    HKEY key = CreateKey(u"Software\\Alpha");
    ASSERT_EQ(SetSz(key, u"added", u"5"), ERROR_SUCCESS);
    RegCloseKey(key);
    if (expected.empty()) expected = FileBytes();
    EXPECT_EQ(FileBytes(), expected);
  }
}

}  // namespace
