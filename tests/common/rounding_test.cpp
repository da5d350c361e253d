/*
 * Pins the tie rule of Round_Half_Even, the ends and non-finite handling of the range checks, and
 * one reference value for the authalic sphere's radius.
 */
#include "common/rounding.h"

#include <cmath>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "common/checks.h"
#include "common/sphere.h"

namespace graticule {
namespace {

TEST(Rounding, HalvesGoToEven) {
  struct Case {
    double value;
    // Only exact ties go to the even neighbour: 2.5 gives 2, while 2.5000001 gives 3.
    double rounded;
  } cases[] = {{0.0, 0.0}, {0.5, 0.0}, {1.5, 2.0}, {2.5, 2.0}, {2.5000001, 3.0}, {7.49, 7.0}};
  for (const auto& c : cases) EXPECT_EQ(Round_Half_Even(c.value), c.rounded) << c.value;
}

TEST(Checks, NanAndInfinityFailEveryCheck) {
  const double nan = std::nan("");
  const double inf = HUGE_VAL;
  // Comparisons with NaN are false, so a check that only looked for values outside the range would
  // let it through.
  for (double bad : {nan, inf, -inf}) {
    EXPECT_FALSE(Valid_Latitude(bad));
    EXPECT_FALSE(Valid_Longitude(bad));
    EXPECT_FALSE(Valid_Semi_Major_Axis(bad));
    EXPECT_FALSE(Valid_Inverse_Flattening(bad));
  }
  EXPECT_TRUE(Valid_Latitude(PI_OVER_2));
  EXPECT_TRUE(Valid_Longitude(TWO_PI));
  EXPECT_FALSE(Valid_Longitude(-PI - 1e-12));
}

TEST(Sphere, AuthalicRadiusOfWgs84) {
  EXPECT_NEAR(Authalic_Sphere_Radius(WGS84_A, WGS84_F), 6371007.1810824, 1e-6);
}

}  // namespace
}  // namespace graticule
