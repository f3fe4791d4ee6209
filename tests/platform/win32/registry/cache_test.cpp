// The parsed registry file is kept between calls: many reads parse it once, and a change made
// by anyone (a rename over it, an edit in place, a write of ours, a removal) is seen at the
// next read.
#include <stdio.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "korvane_registry.h"
#include "registry_fixture.h"

namespace {

std::string FileWith(const std::string& value) {
  return "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Korvane]\n"
         "\"m_dPer\"=\"" +
         value + "\"\n";
}

// Older than the age below which a file's times are not trusted to tell one change from the
// next.
void LetTheFileSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(250)); }

std::u16string Read(const char16_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Korvane", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return u"<no key>";
  char16_t text[64] = {};
  DWORD size = sizeof text, type = 0;
  const LONG status =
      RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? std::u16string(text) : u"<none>";
}

TEST_F(RegistryTest, ManyReadsParseTheFileOnce) {
  WriteFile(FileWith("1.5"));
  LetTheFileSettle();
  const long before = KorvaneRegistryFileParses();
  for (int i = 0; i < 50; ++i) ASSERT_EQ(Read(u"m_dPer"), u"1.5");
  EXPECT_EQ(KorvaneRegistryFileParses() - before, 1);
}

TEST_F(RegistryTest, AChangedFileIsReadAgain) {
  struct Case {
    const char* name;
    bool settled;  // the old file had settled before the change
    void (*change)(const std::string& path);
    std::u16string expected;
  };
  const Case cases[] = {
      {"a new file renamed over it", true,
       [](const std::string& path) {
         std::ofstream(path + ".new", std::ios::binary) << FileWith("2.5");
         ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
       },
       u"2.5"},
      {"edited in place to the same size", true,
       [](const std::string& path) { std::ofstream(path, std::ios::binary) << FileWith("2.5"); },
       u"2.5"},
      {"edited in place at once after it was written", false,
       [](const std::string& path) { std::ofstream(path, std::ios::binary) << FileWith("2.5"); },
       u"2.5"},
      {"written by a call of ours", true,
       [](const std::string&) {
         HKEY key = CreateKey(u"Software\\Korvane");
         ASSERT_EQ(SetSz(key, u"m_dPer", u"2.5"), ERROR_SUCCESS);
         RegCloseKey(key);
       },
       u"2.5"},
      {"removed", true, [](const std::string& path) { std::filesystem::remove(path); },
       u"<no key>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(FileWith("1.5"));
    if (c.settled) LetTheFileSettle();
    ASSERT_EQ(Read(u"m_dPer"), u"1.5");
    ASSERT_EQ(Read(u"m_dPer"), u"1.5");
    c.change(path_);
    EXPECT_EQ(Read(u"m_dPer"), c.expected);
  }
}

}  // namespace
