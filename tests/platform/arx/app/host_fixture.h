// A clean host for each test: answers from a list, the command line captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arxHeaders.h"
#include "arx_host.h"
#include "queued_lines.h"

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arxhost::resetHost();
    arxhost::setCommandLineWriter([this](std::string_view s) { output.append(s); });
  }
  void TearDown() override { arxhost::resetHost(); }

  // Answers for the prompts that follow; the list must live until they are read.
  void answer(std::vector<std::string> lines) {
    answers = std::make_unique<cadhost::QueuedLines>(std::move(lines));
    arxhost::setAnswerSource(answers.get());
  }

  std::string output;
  std::unique_ptr<cadhost::QueuedLines> answers;
};
