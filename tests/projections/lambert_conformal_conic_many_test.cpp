#include "projections/lambert_conformal_conic_many.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "support/vector_levels.h"

namespace graticule {
namespace {

double Rad(double degrees) { return degrees * PI / 180.0; }

struct Projection_Case {
  const char* name;
  double a, f, origin_latitude, central_meridian, std_parallel_1, std_parallel_2;
  double false_easting, false_northing;
};

// A secant cone of the north, a tangent one of the south next to the
// antimeridian on another ellipsoid.
const Projection_Case PROJECTIONS[] = {
    {"secant_north", WGS84_A, WGS84_F, Rad(23.0), Rad(-96.0), Rad(29.5), Rad(45.5), 0.0, 0.0},
    {"tangent_south", 6378388.0, 1.0 / 297.0, Rad(-40.0), Rad(179.0), Rad(-40.0), Rad(-40.0), 5e5,
     1e6},
};

projections::Lambert_Conformal_Conic Make(const Projection_Case& c) {
  projections::Lambert_Conformal_Conic projection;
  EXPECT_EQ(projections::Make_Lambert_Conformal_Conic(
                c.a, c.f, c.origin_latitude, c.central_meridian, c.std_parallel_1,
                c.std_parallel_2, c.false_easting, c.false_northing, &projection),
            0u);
  return projection;
}

class Lambert_Many_Test : public ::testing::TestWithParam<Vector_Level> {};

TEST_P(Lambert_Many_Test, BlocksMatchForward) {
  for (const Projection_Case& c : PROJECTIONS) {
    const projections::Lambert_Conformal_Conic projection = Make(c);
    const double cm = projection.origin.central_meridian;
    // The poles and their 1e-10 rad, and the meridian opposite the central
    // one, where the cone is cut.
    const testing::Geodetic_Points hostile = testing::Hostile_Geodetic_Points(
        {PI_OVER_2, -PI_OVER_2, PI_OVER_2 - 1e-10, -PI_OVER_2 + 1e-10, 0.0},
        {-PI, PI, TWO_PI, cm, cm + PI, cm - PI}, {});
    testing::Expect_Forward_Blocks(
        std::string("lambert_") + c.name + "_" + testing::Level_Name(GetParam()), projection, 0,
        testing::Random_Block(hostile, 2000, 0.0),
        // The northing is the difference of two radii of the cone.
        [&](double e, double n) {
          const double fe = projection.origin.false_easting;
          const double fn = projection.origin.false_northing;
          const double rho = std::hypot(e - fe, projection.rho0 - (n - fn));
          return std::fabs(fe) + std::fabs(fn) + std::fabs(projection.rho0) + rho;
        },
        [&](std::size_t n, const double* lat, const double* lon, double* e, double* nn,
            uint32_t* bits) {
          projections::Forward_Many(projection, GetParam(), n, lat, lon, e, nn, bits);
        });
  }
}

TEST_P(Lambert_Many_Test, InverseBlocksMatchInverse) {
  for (const Projection_Case& c : PROJECTIONS) {
    const projections::Lambert_Conformal_Conic projection = Make(c);
    const double fe = projection.origin.false_easting;
    const double fn = projection.origin.false_northing;
    const double window = 4e7;
    // The window's edges, the apex, and either side of the cut behind it.
    const double apex = fn + projection.rho0;
    const testing::Projected_Points hostile = [&] {
      testing::Projected_Points points = testing::Hostile_Projected_Points(
          fe, fn, {fe - window, fe + window, fe}, {fn - window, fn + window, fn, apex});
      for (double e : testing::Around(fe)) {
        for (double beyond : {1.0, 1e6}) {
          const double n = projection.n > 0.0 ? apex + beyond : apex - beyond;
          points.Add(e, n);
        }
      }
      return points;
    }();
    testing::Agreement agreement(
        std::string("lambert_inverse_") + c.name + "_" + testing::Level_Name(GetParam()), 0.0);
    // Over the whole window, and over the part of it within 5,000 km of the
    // false origin.
    const testing::Projected_Points window_points =
        testing::Random_Projected_Block(hostile, 2000, fe, fn, window, window);
    const testing::Projected_Points near_points =
        testing::Random_Projected_Block(hostile, 2000, fe, fn, 5e6, 5e6);
    const auto many = [&](std::size_t n, const double* e, const double* nn, double* lat,
                          double* lon, uint32_t* bits) {
      projections::Inverse_Many(projection, GetParam(), n, e, nn, lat, lon, bits);
    };
    for (const testing::Projected_Points& points : {window_points, near_points}) {
      testing::Expect_Inverse_Blocks(agreement, projection, 0, points, many);
    }
    // Every hostile point in every lane of a tile.
    for (std::size_t turn = 1; turn < VECTOR_TILE; ++turn) {
      testing::Expect_Inverse_Blocks(agreement, projection, 0, hostile.Rotated(turn), many);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, Lambert_Many_Test,
                         ::testing::ValuesIn(testing::Supported_Levels()),
                         testing::Level_Test_Name);

}  // namespace
}  // namespace graticule
