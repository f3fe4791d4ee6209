// A private registry file per test, and small helpers to read what landed in it.
#include "registry_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "korvane_registry.h"

namespace fs = std::filesystem;

// Each test gets its own directory, named from the process id and the test name, so parallel runs
// and separate tests never share a registry file; the file is then handed to
// KorvaneSetRegistryFile before the test body runs.
void RegistryTest::SetUp() {
  std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
  // For example, process 4242 running test SetsValue gets <temp>/korvane-reg-4242-SetsValue.
  dir_ = (fs::temp_directory_path() / ("korvane-reg-" + std::to_string(getpid()) + "-" + name))
             .string();
  // Anything left by an earlier run with the same process id and test name is removed, so every
  // test starts with an empty directory.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  path_ = dir_ + "/hkcu.reg";
  KorvaneSetRegistryFile(path_.c_str());
}

void RegistryTest::TearDown() {
  KorvaneSetRegistryFile(nullptr);
  // A failed test keeps its directory so the registry file can be inspected afterwards.
  if (!HasFailure()) fs::remove_all(dir_);
}

std::string RegistryTest::FileBytes() const {
  std::ifstream in(path_, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void RegistryTest::WriteFile(const std::string& bytes) const {
  std::ofstream(path_, std::ios::binary) << bytes;
}

std::string RegistryTest::Fixture(const std::string& name) {
  std::ifstream in(std::string(KORVANE_TEST_DIR) + "/" + name, std::ios::binary);
  // A missing fixture records a non-fatal failure and yields an empty string, so the test goes on.
  EXPECT_TRUE(in.good()) << "missing fixture " << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void RegistryTest::ExpectFileMatchesGolden(const std::string& goldenName) const {
  std::string actual = FileBytes();
  std::string golden = Fixture(goldenName);
  if (actual != golden)
    std::ofstream(std::string(KORVANE_TEST_DIR) + "/" + goldenName + ".out", std::ios::binary)
        << actual;
  EXPECT_EQ(actual, golden) << "the actual text is in " << goldenName << ".out";
}

// Each code unit is written low byte first, and two zero bytes end the text; u"ab" becomes 61 00
// 62 00 00 00, six bytes.
std::vector<BYTE> SzBytes(const std::u16string& text) {
  std::vector<BYTE> bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<BYTE>(c & 0xFF));
    bytes.push_back(static_cast<BYTE>(c >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

HKEY CreateKey(LPCWSTR path) {
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_READ | KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // If creation fails, the failure is recorded and nullptr is returned.
  return key;
}

LONG SetSz(HKEY key, LPCWSTR name, const std::u16string& text) {
  std::vector<BYTE> bytes = SzBytes(text);
  return RegSetValueExW(key, name, 0, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size()));
}
