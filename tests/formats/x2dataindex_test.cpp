#include "formats/x2dataindex.h"

#include <gtest/gtest.h>

#include "common/records.h"

namespace vexa {
namespace {

// Ten points at X = 1, 2, ..., 10.
void loadPoints(int iplot1, int iplot2) {
  resetRecords();
  Records& r = records();
  r.dataset.NDATA = 10;
  r.dataset.XDATA.allocate(10);
  for (int i = 1; i <= 10; ++i) r.dataset.XDATA(i) = i;
  r.plotscale.IPLOT1 = iplot1;
  r.plotscale.IPLOT2 = iplot2;
}

struct Case {
  const char* what;
  double x;
  int expected;
};

TEST(X2DataIndex, NearestPointWithinTheShownChannels) {
  const Case cases[] = {
      {"halfway between 5 and 6: the later", 5.5, 6},
      {"just below halfway", 5.49, 5},
      {"on a point", 7.0, 7},
      {"below the first shown point: the first shown", 0.5, 3},
      {"below a point outside the range", 2.0, 3},
      {"equal to the last shown point", 8.0, 8},
      {"beyond the range", 9.7, 8},
      {"halfway before the last shown", 7.5, 8},
  };
  loadPoints(3, 8);
  for (const Case& c : cases) EXPECT_EQ(X2DATAINDEX(c.x), c.expected) << c.what;
}

TEST(X2DataIndex, UnevenSpacing) {
  loadPoints(1, 4);
  Records& r = records();
  const double x[] = {0.0, 1.0, 1.1, 5.0};
  for (int i = 1; i <= 4; ++i) r.dataset.XDATA(i) = x[i - 1];
  EXPECT_EQ(X2DATAINDEX(1.04), 2);
  EXPECT_EQ(X2DATAINDEX(1.06), 3);
  EXPECT_EQ(X2DATAINDEX(3.0), 3);
  EXPECT_EQ(X2DATAINDEX(3.1), 4);
}

TEST(X2DataIndex, SeveralSetsShownUseTheActiveSetsRange) {
  loadPoints(1, 10);
  Records& r = records();
  r.setstate.MULTISET = true;
  r.setstate.NSETS = 2;
  r.setstate.IACTSET = 2;
  r.setdata.SETFIRST.allocate(2);
  r.setdata.SETLAST.allocate(2);
  r.setdata.SETFIRST(1) = 1;
  r.setdata.SETLAST(1) = 10;
  r.setdata.SETFIRST(2) = 4;
  r.setdata.SETLAST(2) = 6;
  EXPECT_EQ(X2DATAINDEX(9.0), 6);  // inside set 1's range, beyond the active set's
  EXPECT_EQ(X2DATAINDEX(1.0), 4);
  EXPECT_EQ(X2DATAINDEX(4.6), 5);
  r.setstate.MULTISET = false;
  EXPECT_EQ(X2DATAINDEX(9.0), 9);
}

TEST(X2DataIndex, RangeBeyondThePointsStaysWithinThem) {
  loadPoints(0, 50);
  EXPECT_EQ(X2DATAINDEX(-3.0), 1);
  EXPECT_EQ(X2DATAINDEX(99.0), 10);
}

}  // namespace
}  // namespace vexa
