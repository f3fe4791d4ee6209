// A private registry file per test, and small helpers to read what landed in it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows.h"

class RegistryTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string FileBytes() const;
  void WriteFile(const std::string& bytes) const;
  // The fixture file beside the tests.
  static std::string Fixture(const std::string& name);
  // Compares the registry file with a golden file beside the tests; on a difference the
  // actual text is written beside it as <name>.out for a look.
  void ExpectFileMatchesGolden(const std::string& goldenName) const;

  std::string dir_;
  std::string path_;
};

// REG_SZ bytes: UTF-16LE with the terminator.
std::vector<BYTE> SzBytes(const std::u16string& text);
// Sets a REG_SZ value from a text.
LONG SetSz(HKEY key, LPCWSTR name, const std::u16string& text);
// Creates (or opens) a key below HKEY_CURRENT_USER with KEY_READ | KEY_WRITE; asserts success.
HKEY CreateKey(LPCWSTR path);
