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

// Geocentric points (metres), structure-of-arrays.
struct Cartesian_Points {
  std::vector<double> x, y, z;
  void Add(double px, double py, double pz) {
    x.push_back(px);
    y.push_back(py);
    z.push_back(pz);
  }
  std::size_t Size() const { return x.size(); }
  // As Geodetic_Points::Rotated.
  Cartesian_Points Rotated(std::size_t turn) const {
    Cartesian_Points rotated;
    for (std::size_t i = 0; i < Size(); ++i) {
      const std::size_t k = (i + turn) % Size();
      rotated.Add(x[k], y[k], z[k]);
    }
    return rotated;
  }
};

// Equal, or both not a number.
bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Inverse_Many at `level` on the first n points against Inverse on each:
// angles within 1e-15 rad and heights within the guard; a result within
// 1e-12 rad of the latitude limits or of the longitude's must be the scalar
// one exactly, as later range checks test it.
void Expect_Inverse(const frames::Geocentric& frame, Vector_Level level,
                    const Cartesian_Points& points, std::size_t n,
                    testing::Agreement& agreement) {
  std::vector<double> latitude(n, -1.0);
  std::vector<double> longitude(n, -1.0);
  std::vector<double> height(n, -1.0);
  frames::Inverse_Many(frame, level, n, n ? points.x.data() : nullptr,
                       n ? points.y.data() : nullptr, n ? points.z.data() : nullptr,
                       latitude.data(), longitude.data(), height.data());
  for (std::size_t i = 0; i < n; ++i) {
    double lat = -1.0, lon = -1.0, h = -1.0;
    frame.Inverse(points.x[i], points.y[i], points.z[i], &lat, &lon, &h);
    agreement.At(points.x[i], points.z[i]);
    agreement.Radians(lat, latitude[i], "latitude");
    agreement.Radians(lon, longitude[i], "longitude");
    agreement.Metres(h, height[i], "height");
    if (std::fabs(std::fabs(lat) - PI_OVER_2) < 1e-12 || std::fabs(std::fabs(lon) - PI) < 1e-12) {
      EXPECT_TRUE(Same(latitude[i], lat)) << agreement.Where("latitude at a limit");
      EXPECT_TRUE(Same(longitude[i], lon)) << agreement.Where("longitude at a limit");
    }
  }
}

// The polar axis and the centre, the far side of the 180th meridian from
// both sides, next to the poles, deep inside, far out, and values that are
// not finite, each coordinate in turn.
Cartesian_Points Hostile_Cartesian_Points() {
  const double a = WGS84_A;
  Cartesian_Points points;
  for (double bad : testing::Non_Finite_Values()) {
    points.Add(bad, 1e6, 6e6);
    points.Add(4e6, bad, 4e6);
    points.Add(4e6, 1e6, bad);
  }
  for (double y : {0.0, -0.0, 1e-9, -1e-9, 1.0, -1.0}) points.Add(-a, y, 1e3);
  for (double x : {0.0, -0.0, 1e-9, -1e-9, 1e-3, 1.0}) {
    points.Add(x, 0.0, 6356752.0);
    points.Add(x, 0.0, -6356752.0);
    points.Add(x, 1e-9, 6356752.0);
    points.Add(x, -5.0, 0.0);
  }
  points.Add(0.0, 0.0, 0.0);
  points.Add(1e5, 2e5, 1e5);        // deep inside
  points.Add(0.98 * a, 0.0, 0.0);   // just above the depth limit
  points.Add(3e7, -4e7, 1e7);       // far out
  points.Add(1e300, 1e300, 1e300);  // overflows
  return points;
}

// Points spread over the globe from -10 km to LARGEST_HEIGHT, one lane in
// eight from the hostile ones.
Cartesian_Points Random_Cartesian_Block(const frames::Geocentric& frame, int count) {
  const Cartesian_Points hostile = Hostile_Cartesian_Points();
  const Geodetic_Points geodetic = testing::Random_Block(Hostile_Points(), count, LARGEST_HEIGHT);
  Cartesian_Points points;
  for (std::size_t i = 0; i < geodetic.Size(); ++i) {
    double x = 0.0, y = 0.0, z = 0.0;
    if (i % 8 == 3 ||
        frame.Forward(geodetic.latitude[i], geodetic.longitude[i], geodetic.height[i], &x, &y,
                      &z) != 0) {
      const std::size_t k = i % hostile.Size();
      points.Add(hostile.x[k], hostile.y[k], hostile.z[k]);
    } else {
      points.Add(x, y, z);
    }
  }
  return points;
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

TEST_P(Geocentric_Many_Test, InverseOfRandomAndHostileBlocksMatchesInverse) {
  testing::Agreement agreement("geocentric_inverse_" + testing::Level_Name(GetParam()),
                               WGS84_A + LARGEST_HEIGHT);
  for (const frames::Geocentric& frame :
       {frames::Derive_Geocentric(WGS84_A, WGS84_F),
        frames::Derive_Geocentric(6378206.4, 1.0 / 294.9786982)}) {
    const Cartesian_Points points = Random_Cartesian_Block(frame, 3000);
    for (std::size_t n : testing::Block_Lengths(points.Size())) {
      Expect_Inverse(frame, GetParam(), points, n, agreement);
    }
  }
  // Every hostile point through every lane of a tile.
  const Cartesian_Points hostile = Hostile_Cartesian_Points();
  const frames::Geocentric frame = frames::Derive_Geocentric(WGS84_A, WGS84_F);
  for (std::size_t turn = 0; turn < VECTOR_TILE; ++turn) {
    Expect_Inverse(frame, GetParam(), hostile.Rotated(turn), hostile.Size(), agreement);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, Geocentric_Many_Test,
                         ::testing::ValuesIn(testing::Supported_Levels()),
                         testing::Level_Test_Name);

}  // namespace
}  // namespace graticule
