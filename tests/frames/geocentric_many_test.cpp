#include "frames/geocentric_many.h"

#include <cmath>
#include <cstdint>
#include <random>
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

double Rad(double degrees) { return degrees * PI / 180.0; }

struct Points {
  std::vector<double> latitude, longitude, height;
  void Add(double lat, double lon, double h) {
    latitude.push_back(lat);
    longitude.push_back(lon);
    height.push_back(h);
  }
};

// Forward_Many at `level` on the first n points against Forward on each:
// the same bits, X, Y and Z within the guard of the largest coordinate, and
// outputs written only where Forward writes them.
void Expect_Forward(const frames::Geocentric& frame, Vector_Level level, const Points& points,
                    std::size_t n, testing::Agreement& agreement) {
  std::vector<double> x(n, -1.0);
  std::vector<double> y(n, -1.0);
  std::vector<double> z(n, -1.0);
  std::vector<uint32_t> bits(n, ~0u);
  frames::Forward_Many(frame, level, n, n ? points.latitude.data() : nullptr,
                       n ? points.longitude.data() : nullptr, n ? points.height.data() : nullptr,
                       x.data(), y.data(), z.data(), bits.data());
  for (std::size_t i = 0; i < n; ++i) {
    double scalar[3] = {-1.0, -1.0, -1.0};
    const uint32_t scalar_bits = frame.Forward(points.latitude[i], points.longitude[i],
                                               points.height[i], &scalar[0], &scalar[1],
                                               &scalar[2]);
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
Points Hostile_Points() {
  Points points;
  const auto around = [](double x) {
    return std::vector<double>{std::nextafter(x, -INFINITY), x, std::nextafter(x, INFINITY)};
  };
  for (double bad : testing::Non_Finite_Values()) {
    points.Add(bad, Rad(3.0), 0.0);
    points.Add(Rad(45.0), bad, 0.0);
    points.Add(Rad(45.0), Rad(3.0), bad);
    points.Add(bad, bad, bad);
  }
  for (double edge : {PI_OVER_2, -PI_OVER_2, 0.0, -0.0, 1e300}) {
    for (double latitude : around(edge)) points.Add(latitude, Rad(10.0), 100.0);
  }
  for (double edge : {-PI, PI, PI_OVER_2, TWO_PI, 0.0, -1e300}) {
    for (double longitude : around(edge)) points.Add(Rad(-30.0), longitude, -100.0);
  }
  for (double height : {-WGS84_A, -1e5, 0.0, 8848.0, LARGEST_HEIGHT}) {
    points.Add(Rad(52.0), Rad(-1.5), height);
  }
  return points;
}

class Geocentric_Many_Test : public ::testing::TestWithParam<Vector_Level> {};

TEST_P(Geocentric_Many_Test, RandomBlocksWithHostileLanesMatchForward) {
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> latitude(Rad(-91.0), Rad(91.0));
  std::uniform_real_distribution<double> longitude(Rad(-181.0), Rad(361.0));
  std::uniform_real_distribution<double> height(-1e4, LARGEST_HEIGHT);
  const Points hostile = Hostile_Points();
  std::uniform_int_distribution<std::size_t> pick(0, hostile.latitude.size() - 1);
  Points points;
  for (int i = 0; i < 3000; ++i) {
    // One lane in eight hostile, so that tiles mix valid and invalid lanes.
    if (random() % 8 == 0) {
      const std::size_t k = pick(random);
      points.Add(hostile.latitude[k], hostile.longitude[k], hostile.height[k]);
    } else {
      points.Add(latitude(random), longitude(random), height(random));
    }
  }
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
  const Points points = Hostile_Points();
  const std::size_t n = points.latitude.size();
  const frames::Geocentric frame = frames::Derive_Geocentric(WGS84_A, WGS84_F);
  testing::Agreement agreement("geocentric_hostile_" + testing::Level_Name(GetParam()),
                               WGS84_A + LARGEST_HEIGHT);
  // Rotating the block puts every point in every lane of a tile.
  for (std::size_t shift = 0; shift < VECTOR_TILE; ++shift) {
    Points rotated;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t k = (i + shift) % n;
      rotated.Add(points.latitude[k], points.longitude[k], points.height[k]);
    }
    Expect_Forward(frame, GetParam(), rotated, n, agreement);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, Geocentric_Many_Test,
                         ::testing::ValuesIn(testing::Supported_Levels()),
                         [](const ::testing::TestParamInfo<Vector_Level>& info) {
                           return testing::Level_Name(info.param);
                         });

}  // namespace
}  // namespace graticule
