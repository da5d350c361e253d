#include "frames/geocentric_many.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "support/formula_agreement.h"
#include "support/vector_levels.h"

namespace graticule {
namespace {

// Metres: coordinates reach a + this, four units in whose last place are
// the guard.
constexpr double LARGEST_HEIGHT = 1e5;

using testing::Geodetic_Points;

// Forward_Many at `level` on the first n points against Forward on each:
// the same bits, X, Y and Z within the guard of the largest coordinate, and
// outputs written only where Forward writes them.
void Expect_Forward(const frames::Geocentric& frame, Vector_Level level,
                    const Geodetic_Points& points, std::size_t n, testing::Agreement& agreement) {
  std::vector<double> x(n, -1.0);
  std::vector<double> y(n, -1.0);
  std::vector<double> z(n, -1.0);
  std::vector<uint32_t> bits(n, ~0u);
  frames::Forward_Many(frame, level, n, n ? points.latitude.data() : nullptr,
                       n ? points.longitude.data() : nullptr, n ? points.height.data() : nullptr,
                       x.data(), y.data(), z.data(), bits.data());
  for (std::size_t i = 0; i < n; ++i) {
    double scalar[3] = {-1.0, -1.0, -1.0};
    const uint32_t scalar_bits =
        frame.Forward(points.latitude[i], points.longitude[i], points.height[i], &scalar[0],
                      &scalar[1], &scalar[2]);
    agreement.At(points.latitude[i], points.longitude[i]);
    agreement.Bits(scalar_bits, bits[i]);
    agreement.Metres(scalar[0], x[i], "x");
    agreement.Metres(scalar[1], y[i], "y");
    agreement.Metres(scalar[2], z[i], "z");
  }
}

// Inputs each check must refuse or just let through, the poles and the
// axes, and heights from the centre of the earth to the largest of the
// random ones.
Geodetic_Points Hostile_Points() {
  return testing::Hostile_Geodetic_Points({PI_OVER_2, -PI_OVER_2, 0.0, -0.0, 1e300},
                                          {-PI, PI, PI_OVER_2, TWO_PI, 0.0, -1e300},
                                          {-WGS84_A, -1e5, 0.0, 8848.0, LARGEST_HEIGHT});
}

class Geocentric_Many_Test : public ::testing::TestWithParam<Vector_Level> {};

TEST_P(Geocentric_Many_Test, RandomBlocksWithHostileLanesMatchForward) {
  const Geodetic_Points points = testing::Random_Block(Hostile_Points(), 3000, LARGEST_HEIGHT);
  testing::Agreement agreement("geocentric_random_" + testing::Level_Name(GetParam()),
                               WGS84_A + LARGEST_HEIGHT);
  for (const frames::Geocentric& frame :
       {frames::Derive_Geocentric(WGS84_A, WGS84_F),
        frames::Derive_Geocentric(6378206.4, 1.0 / 294.9786982)}) {
    for (std::size_t n : testing::Block_Lengths(points.latitude.size())) {
      Expect_Forward(frame, GetParam(), points, n, agreement);
    }
  }
}

TEST_P(Geocentric_Many_Test, HostilePointsInEveryLaneMatchForward) {
  const Geodetic_Points points = Hostile_Points();
  const std::size_t n = points.latitude.size();
  const frames::Geocentric frame = frames::Derive_Geocentric(WGS84_A, WGS84_F);
  testing::Agreement agreement("geocentric_hostile_" + testing::Level_Name(GetParam()),
                               WGS84_A + LARGEST_HEIGHT);
  for (std::size_t turn = 0; turn < VECTOR_TILE; ++turn) {
    Expect_Forward(frame, GetParam(), points.Rotated(turn), n, agreement);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, Geocentric_Many_Test,
                         ::testing::ValuesIn(testing::Supported_Levels()),
                         testing::Level_Test_Name);

}  // namespace
}  // namespace graticule
