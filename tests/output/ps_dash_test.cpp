#include <gtest/gtest.h>

#include <vector>

#include "output/ps_dash.h"
#include "ps_test_util.h"

namespace vexa {
namespace {

class PsDashTest : public test::PsTest {};

// Each pen line as millimetres, rounded to what the file holds.
std::string mm(float x, float y, const char* pen) {
  char buf[64];
  std::snprintf(buf, sizeof buf, " %.2f %.2f %s", x * 2.8346457f, y * 2.8346457f, pen);
  return buf;
}

TEST_F(PsDashTest, Patterns) {
  struct Case {
    const char* what;
    std::vector<float> x, y;
    double dash, space;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"straight 10 mm at 1/1: five dashes, the last gap ends at the end",
       {0, 10},
       {0, 0},
       1,
       1,
       {mm(0, 0, "SM"), mm(1, 0, "LSM"), mm(2, 0, "SM"), mm(3, 0, "LSM"), mm(4, 0, "SM"),
        mm(5, 0, "LSM"), mm(6, 0, "SM"), mm(7, 0, "LSM"), mm(8, 0, "SM"), mm(9, 0, "LSM"),
        mm(10, 0, "SM")}},
      {"gap through a corner, dash ending at the last point",
       {0, 3, 3},
       {0, 0, 3},
       2,
       2,
       {mm(0, 0, "SM"), mm(2, 0, "LSM"), mm(3, 0, "SM"), mm(3, 1, "SM"), mm(3, 3, "LSM")}},
      {"first leg shorter than the dash",
       {0, 1, 1},
       {0, 0, 5},
       3,
       1,
       {mm(0, 0, "SM"), mm(1, 0, "LSM"), mm(1, 2, "LSM"), mm(1, 3, "SM"), mm(1, 5, "LSM")}},
      {"single point", {4}, {5}, 1, 1, {mm(4, 0 + 5, "SM")}},
      {"end within 0.00001 mm snaps to the vertex",
       {0, 1.000005f, 1.000005f},
       {0, 0, 1},
       1,
       1,
       {mm(0, 0, "SM"), mm(1.000005f, 0, "LSM"), mm(1.000005f, 1, "SM")}},
      {"a dash too short to move the point in single precision still ends",
       {1e6f, 1e6f + 3},
       {0, 0},
       0.01,
       0.01,
       {mm(1e6f, 0, "SM"), mm(1e6f + 3, 0, "LSM")}},
      {"zero lengths draw solid", {0, 3, 3}, {0, 0, 3}, 0, 0,
       {mm(0, 0, "SM"), mm(3, 0, "LSM"), mm(3, 3, "LSM")}},
      {"negative gap draws solid", {0, 3}, {0, 0}, 1, -1, {mm(0, 0, "SM"), mm(3, 0, "LSM")}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drawn([&] { DSHCRV(c.x, c.y, c.dash, c.space, 0.0f); }), c.lines) << c.what;
  }
}

TEST_F(PsDashTest, WidthIsChangedOnlyWhenItDiffers) {
  const std::vector<float> x{0, 1}, y{0, 0};
  const auto changed = drawn([&] { DSHCRV(x, y, 5, 5, 0.4f); });
  EXPECT_EQ(changed, (std::vector<std::string>{" 0.400 Slw", mm(0, 0, "SM"), mm(1, 0, "LSM"), "Slw0"}));
  const auto same = drawn([&] {
    SETLW(0.4f);
    DSHCRV(x, y, 5, 5, 0.4f);
    DSHCRV(x, y, 0, 0, 0.0f);
  });
  EXPECT_EQ(same, (std::vector<std::string>{" 0.400 Slw", mm(0, 0, "SM"), mm(1, 0, "LSM"),
                                            mm(0, 0, "SM"), mm(1, 0, "LSM")}));
}

}  // namespace
}  // namespace vexa
