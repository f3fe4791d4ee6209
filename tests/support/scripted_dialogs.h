// A fixture for tests of modal dialogs without windows: the headless backend writes to `out` and
// `err`, and modal loops take their answers from `lines`, as a script would type them.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <iostream>
#include <sstream>
#include <string>

#include <dialog_driver.h>
#include <headless.h>
#include <queued_lines.h>

class ScriptedDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Install();
    headless::SetStreams(out, err);
    uidriver::SetDialogInput(&queue);
  }
  void TearDown() override {
    uidriver::SetDialogInput(nullptr);
    headless::SetStreams(std::cout, std::cerr);
  }
  std::deque<std::string> lines;
  cadhost::QueuedLines queue{lines};
  std::ostringstream out, err;
};
