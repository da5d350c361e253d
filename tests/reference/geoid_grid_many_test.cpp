// The geoid grid's height conversions over arrays against its members:
// the same bits and the same heights, bit for bit, for every point of runs
// of any length, on the shipped grid (read in place, never written) and on
// the unloaded one.
#include "reference/geoid_grid.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "support/vector_levels.h"

namespace graticule {
namespace {

using reference::Geoid_Grid;
using testing::Geodetic_Points;

double Rad(double degrees) { return degrees * DEG_TO_RAD; }

uint64_t Bits_Of(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The grid's edges and the doubles either side of them: the poles and the
// rows next to them, the meridians of -180, 0, 180 and 360 degrees and the
// last column, zero heights of both signs and the largest ones; and every
// non-finite latitude, longitude and height.
Geodetic_Points Edge_Points() {
  return testing::Hostile_Geodetic_Points(
      {-PI_OVER_2, Rad(-89.75), 0.0, Rad(89.75), PI_OVER_2},
      {-PI, Rad(-0.25), 0.0, PI, Rad(359.75), TWO_PI}, {-0.0, 0.0, -1.7e308, 1.7e308});
}

// Ellipsoid to geoid, or geoid to ellipsoid.
struct Direction {
  const char* name;
  void (Geoid_Grid::*many)(size_t, const double*, const double*, const double*, double*,
                           uint32_t*) const;
  uint32_t (Geoid_Grid::*member)(double, double, double, double*) const;
};

const Direction DIRECTIONS[] = {
    {"ellipsoid to geoid", &Geoid_Grid::Ellipsoid_To_Geoid_Height_Many,
     &Geoid_Grid::Ellipsoid_To_Geoid_Height},
    {"geoid to ellipsoid", &Geoid_Grid::Geoid_To_Ellipsoid_Height_Many,
     &Geoid_Grid::Geoid_To_Ellipsoid_Height},
};

// Points first .. first + count of `points` in both directions, the results
// into their own array or over the heights: every point's bits and height
// those of the member function, bit for bit.
void Expect_Members(const Geoid_Grid& grid, const Geodetic_Points& points, size_t first,
                    size_t count, bool in_place, const std::string& what) {
  const double* latitude = count ? &points.latitude[first] : nullptr;
  const double* longitude = count ? &points.longitude[first] : nullptr;
  for (const Direction& direction : DIRECTIONS) {
    std::vector<double> heights(points.height.begin() + first,
                                points.height.begin() + first + count);
    std::vector<double> converted(count, -1.0);
    std::vector<uint32_t> bits(count, ~0u);
    double* results = in_place ? heights.data() : converted.data();
    (grid.*direction.many)(count, latitude, longitude, heights.data(), results, bits.data());
    for (size_t i = 0; i < count; ++i) {
      const size_t k = first + i;
      double expected = -1.0;
      const uint32_t expected_bits = (grid.*direction.member)(
          points.latitude[k], points.longitude[k], points.height[k], &expected);
      SCOPED_TRACE(what + ", " + direction.name + ", point " + std::to_string(k) + " (" +
                   std::to_string(points.latitude[k]) + ", " +
                   std::to_string(points.longitude[k]) + ", " + std::to_string(points.height[k]) +
                   ")");
      EXPECT_EQ(bits[i], expected_bits);
      EXPECT_EQ(Bits_Of(results[i]), Bits_Of(expected)) << results[i] << " against " << expected;
    }
  }
}

class Geoid_Grid_Many : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string failure;
    ASSERT_EQ(Geoid_Grid::Load(GRATICULE_SOURCE_DATA_DIR "/egm96.grd", &shipped_, &failure), 0u)
        << failure;
  }
  static void TearDownTestSuite() { shipped_.reset(); }

  struct Grid {
    const char* name;
    const Geoid_Grid* grid;
  };
  static std::vector<Grid> Grids() {
    static const Geoid_Grid unloaded;
    return {{"shipped grid", shipped_.get()}, {"unloaded grid", &unloaded}};
  }

  static std::shared_ptr<const Geoid_Grid> shipped_;
};

std::shared_ptr<const Geoid_Grid> Geoid_Grid_Many::shipped_;

TEST_F(Geoid_Grid_Many, EdgesOfTheGridAndNonFiniteValues) {
  const Geodetic_Points points = Edge_Points();
  for (const Grid& g : Grids()) {
    Expect_Members(*g.grid, points, 0, points.Size(), false, g.name);
  }
}

// Runs of many lengths and starts, so that any tiling of the points puts
// its edges everywhere, over random points a little beyond every range,
// one in eight of them from the edges above: tiles of valid and invalid
// points mixed.
TEST_F(Geoid_Grid_Many, RunsOfEveryLengthGiveTheMembersBitsAndHeights) {
  const Geodetic_Points points = testing::Random_Block(Edge_Points(), 1200, 9000.0);
  struct Case {
    const char* name;
    size_t first;
    size_t count;
  };
  const Case cases[] = {
      {"no points", 0, 0},          {"one point", 9, 1},
      {"seven points", 3, 7},       {"63 points", 0, 63},
      {"64 points", 1, 64},         {"65 points", 2, 65},
      {"a prime number", 5, 197},   {"256 points", 0, 256},
      {"257 points", 11, 257},      {"every point", 0, points.Size()},
  };
  for (const Grid& g : Grids()) {
    for (const Case& c : cases) {
      Expect_Members(*g.grid, points, c.first, c.count, false,
                     std::string(g.name) + ", " + c.name);
    }
  }
}

TEST_F(Geoid_Grid_Many, ResultsMayOverwriteTheHeights) {
  const Geodetic_Points points = testing::Random_Block(Edge_Points(), 300, 9000.0);
  for (const Grid& g : Grids()) {
    Expect_Members(*g.grid, points, 0, points.Size(), true, g.name);
  }
}

}  // namespace
}  // namespace graticule
