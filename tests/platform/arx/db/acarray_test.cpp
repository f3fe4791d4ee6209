// AcArray: the growth step, the SDK's index protocol, and appends that stay linear.
#include <gtest/gtest.h>

#include <acarray.h>

TEST(AcArrayTest, GrowsByAtLeastItsStepAndKeepsOrder) {
  AcArray<int> items(0, 8);
  EXPECT_EQ(8, items.growLength());
  EXPECT_EQ(0, items.append(10));
  EXPECT_GE(items.physicalLength(), 8);
  for (int i = 1; i < 100; ++i) EXPECT_EQ(i, items.append(10 + i));
  ASSERT_EQ(100, items.length());
  for (int i = 0; i < 100; ++i) EXPECT_EQ(10 + i, items[i]);
  items.removeLast();
  EXPECT_EQ(99, items.length());
}

// A fixed step of 8 made a corner list of 100,000 points reallocate 12,500 times.
TEST(AcArrayTest, LongRunsOfAppendsReallocateRarely) {
  AcArray<double> items(0, 8);
  int reallocations = 0;
  int capacity = items.physicalLength();
  for (int i = 0; i < 100000; ++i) {
    items.append(i);
    if (items.physicalLength() != capacity) {
      ++reallocations;
      capacity = items.physicalLength();
    }
  }
  EXPECT_LE(reallocations, 20);
  EXPECT_LE(items.physicalLength(), 2 * items.length() + 8);
}
