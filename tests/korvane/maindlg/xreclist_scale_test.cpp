// The drawing scale from the thirteenth item of "XRECLIST": which items give a number.
#include <gtest/gtest.h>

#include "plugin/XrecListScale.h"

namespace {

// A chain of n items; item i has group code 1 (a text) except the one given.
struct Chain {
  resbuf* head = nullptr;
  Chain(int n, int specialIndex, short specialType, void (*fill)(resbuf*)) {
    resbuf** link = &head;
    for (int i = 0; i < n; ++i) {
      resbuf* rb = acutNewRb(i == specialIndex ? specialType : 1);
      if (i == specialIndex) {
        fill(rb);
      } else {
        rb->resval.rstring = acutNewString(u"x");
      }
      *link = rb;
      link = &rb->rbnext;
    }
  }
  ~Chain() { acutRelRb(head); }
};

void Real(resbuf* rb) { rb->resval.rreal = 50.0; }
void Short(resbuf* rb) { rb->resval.rint = 20; }
void Long(resbuf* rb) { rb->resval.rlong = 100; }
void Point(resbuf* rb) {
  rb->resval.rpoint[0] = 30.0;
  rb->resval.rpoint[1] = 1.0;
  rb->resval.rpoint[2] = 2.0;
}
void Text(resbuf* rb) { rb->resval.rstring = acutNewString(u"50"); }

TEST(XrecListScale, ThirteenthItemGivesTheScale) {
  struct Case {
    const char* what;
    int items;
    short type;
    void (*fill)(resbuf*);
    bool found;
    double scale;
  } cases[] = {
      {"real 40, thirteen items", 13, 40, Real, true, 50.0},
      {"real 40, more items", 20, 40, Real, true, 50.0},
      {"real 1040", 13, 1040, Real, true, 50.0},
      {"RTREAL", 13, RTREAL, Real, true, 50.0},
      {"int16 70", 13, 70, Short, true, 20.0},
      {"int32 90", 13, 90, Long, true, 100.0},
      {"point 10: its x", 13, 10, Point, true, 30.0},
      {"text 1: no number", 13, 1, Text, false, 7.0},
      {"text 300: no number", 13, 300, Text, false, 7.0},
      {"twelve items", 12, 40, Real, false, 7.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Chain chain(c.items, 12, c.type, c.fill);
    double scale = 7.0;  // the stored setting
    EXPECT_EQ(ReadXrecListScale(chain.head, scale), c.found);
    EXPECT_EQ(scale, c.scale);
  }
}

TEST(XrecListScale, NoListNoScale) {
  double scale = 7.0;
  EXPECT_FALSE(ReadXrecListScale(nullptr, scale));
  EXPECT_EQ(scale, 7.0);
}

TEST(XrecListScale, ListIsLeftAsItWas) {
  Chain chain(14, 12, 40, Real);
  double scale = 0;
  ASSERT_TRUE(ReadXrecListScale(chain.head, scale));
  int n = 0;
  for (resbuf* rb = chain.head; rb; rb = rb->rbnext) ++n;
  EXPECT_EQ(n, 14);
}

}  // namespace
