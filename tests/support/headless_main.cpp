// The main of the tests whose windows live in memory: the headless backend is installed before
// any test runs, as cadhost installs it before its session.
#include <gtest/gtest.h>

#include <headless.h>

int main(int argc, char** argv) {
  headless::Install();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
