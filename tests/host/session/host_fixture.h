// A clean host for each test, with the command line captured in `output`.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <arxHeaders.h>
#include <arx_host.h>

class CapturedHost : public ::testing::Test {
 protected:
  void SetUp() override {
    arxhost::resetHost();
    arxhost::setCommandLineWriter([this](std::string_view s) { output.append(s); });
  }
  void TearDown() override { arxhost::resetHost(); }
  std::string output;
};
