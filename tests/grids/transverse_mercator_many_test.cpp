#include "grids/transverse_mercator_many.h"

#include <algorithm>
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

constexpr double MAX_LAT = 1.570621793869697;  // 89.99 degrees

double Rad(double degrees) { return degrees * PI / 180.0; }

struct Projection_Case {
  const char* name;
  double a, f, origin_latitude, central_meridian, false_easting, false_northing, scale;
};

// A grid's projection, one next to the antimeridian with a false origin,
// and one on another ellipsoid with a large scale south of the equator.
const Projection_Case PROJECTIONS[] = {
    {"utm_zone_31", WGS84_A, WGS84_F, 0.0, Rad(3.0), 500000.0, 0.0, 0.9996},
    {"antimeridian", WGS84_A, WGS84_F, Rad(30.0), Rad(179.0), 200000.0, -100000.0, 0.9996},
    {"clarke_south", 6378206.4, 1.0 / 294.9786982, Rad(-20.0), Rad(-3.0), 0.0, 0.0, 1.2},
};

grids::Transverse_Mercator Make(const Projection_Case& c) {
  grids::Transverse_Mercator projection;
  EXPECT_EQ(
      grids::Make_Transverse_Mercator(c.a, c.f, c.origin_latitude, c.central_meridian,
                                      c.false_easting, c.false_northing, c.scale, &projection),
      0u);
  return projection;
}

// Random points out to 100 degrees from the central meridian, one lane in
// eight hostile: non-finite, at the latitude limit, at the window's edges
// and the warning's 9 degrees each side, across the antimeridian, and on
// the meridian within round-off of it.
testing::Geodetic_Points Points(const grids::Transverse_Mercator& projection) {
  const double cm = projection.central_meridian;
  std::vector<double> latitudes = {MAX_LAT, -MAX_LAT, 0.0};
  std::vector<double> longitudes = {-PI, PI, TWO_PI, cm, cm + 1e-14, cm - 1e-14};
  for (double side : {-1.0, 1.0}) {
    for (double offset : {PI_OVER_2, 0.15707963267948966}) {
      longitudes.push_back(cm + side * offset);
      longitudes.push_back(cm + side * offset + TWO_PI);
    }
  }
  testing::Geodetic_Points hostile;
  for (double bad : testing::Non_Finite_Values()) {
    hostile.Add(bad, cm, 0.0);
    hostile.Add(Rad(45.0), bad, 0.0);
  }
  for (double edge : latitudes) {
    for (double latitude : testing::Around(edge)) hostile.Add(latitude, cm + Rad(1.0), 0.0);
  }
  for (double edge : longitudes) {
    for (double longitude : testing::Around(edge)) hostile.Add(Rad(40.0), longitude, 0.0);
  }
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> latitude(Rad(-91.0), Rad(91.0));
  std::uniform_real_distribution<double> offset(Rad(-100.0), Rad(100.0));
  std::uniform_int_distribution<std::size_t> pick(0, hostile.Size() - 1);
  testing::Geodetic_Points points;
  for (int i = 0; i < 2000; ++i) {
    if (random() % 8 == 0) {
      const std::size_t k = pick(random);
      points.Add(hostile.latitude[k], hostile.longitude[k], 0.0);
    } else {
      points.Add(latitude(random), Wrap_Longitude(cm + offset(random)), 0.0);
    }
  }
  return points;
}

class Transverse_Mercator_Many_Test : public ::testing::TestWithParam<Vector_Level> {};

TEST_P(Transverse_Mercator_Many_Test, BlocksMatchForward) {
  for (const Projection_Case& c : PROJECTIONS) {
    const grids::Transverse_Mercator projection = Make(c);
    testing::Expect_Forward_Blocks(
        std::string("tm_") + c.name + "_" + testing::Level_Name(GetParam()), projection,
        TRANMERC_LON_WARNING, Points(projection),
        [](double e, double n) { return std::max(std::fabs(e), std::fabs(n)); },
        [&](std::size_t n, const double* lat, const double* lon, double* e, double* nn,
            uint32_t* bits) {
          grids::Forward_Many(projection, GetParam(), n, lat, lon, e, nn, bits);
        });
  }
}

// Eastings and northings that are non-finite, the doubles about the
// inverse's window edges, the meridian itself and the offset within which
// the easting counts as on it; and the doubles about where the distortion
// warning starts and where the longitude passes 180 degrees, found on the
// scalar path.
testing::Projected_Points Hostile_Grid_Points(const grids::Transverse_Mercator& projection) {
  const double fe = projection.false_easting;
  const double fn = projection.false_northing;
  const double de = projection.delta_easting;
  const double dn = projection.delta_northing;
  testing::Projected_Points hostile = testing::Hostile_Projected_Points(
      fe, fn, {fe - de, fe + de, fe, fe + 1e-4, fe - 1e-4}, {fn - dn, fn + dn, fn});
  const auto inverse = [&](double e, double n, double* lon) {
    double lat = 0.0;
    return projection.Inverse(e, n, &lat, lon);
  };
  double lon = 0.0;
  for (double n : {fn, fn + 2e6, fn - 3e6}) {
    for (double side : {-1.0, 1.0}) {
      const double warning_starts = testing::Turning_Point(fe, fe + side * 2e6, [&](double e) {
        return inverse(e, n, &lon) == TRANMERC_LON_WARNING;
      });
      for (double e : testing::Ulps_Around(warning_starts)) hostile.Add(e, n);
    }
  }
  if (PI - projection.central_meridian < Rad(5.0)) {
    const double antimeridian = testing::Turning_Point(fe, fe + 6e5, [&](double e) {
      inverse(e, fn, &lon);
      return lon < 0.0;
    });
    for (double e : testing::Ulps_Around(antimeridian)) hostile.Add(e, fn);
  }
  return hostile;
}

TEST_P(Transverse_Mercator_Many_Test, InverseBlocksMatchInverse) {
  for (const Projection_Case& c : PROJECTIONS) {
    const grids::Transverse_Mercator projection = Make(c);
    testing::Agreement agreement(
        std::string("tm_inverse_") + c.name + "_" + testing::Level_Name(GetParam()), 0.0);
    const testing::Projected_Points hostile = Hostile_Grid_Points(projection);
    const double fe = projection.false_easting;
    const double fn = projection.false_northing;
    // Over the whole window and past it, where the series is far out of
    // its range, and over a grid's own range, 1,000 km about the meridian.
    const testing::Projected_Points window = testing::Random_Projected_Block(
        hostile, 2000, fe, fn, projection.delta_easting, projection.delta_northing);
    const testing::Projected_Points grid =
        testing::Random_Projected_Block(hostile, 2000, fe, fn, 1e6, projection.delta_northing);
    const auto many = [&](std::size_t n, const double* e, const double* nn, double* lat,
                          double* lon, uint32_t* bits) {
      grids::Inverse_Many(projection, GetParam(), n, e, nn, lat, lon, bits);
    };
    for (const testing::Projected_Points& points : {window, grid}) {
      testing::Expect_Inverse_Blocks(agreement, projection, TRANMERC_LON_WARNING, points, many);
    }
    // Every hostile point in every lane of a tile.
    for (std::size_t turn = 1; turn < VECTOR_TILE; ++turn) {
      testing::Expect_Inverse_Blocks(agreement, projection, TRANMERC_LON_WARNING,
                                     hostile.Rotated(turn), many);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, Transverse_Mercator_Many_Test,
                         ::testing::ValuesIn(testing::Supported_Levels()),
                         testing::Level_Test_Name);

}  // namespace
}  // namespace graticule
