/*
 * Checks that the block versions of the Mercator forward and inverse agree with the conversions of
 * one point at a time, at each supported vector level. Both tests build a projection object per
 * setting, gather points on its limits and seams, mix them with random ones and hand the block
 * call to a shared checker as a lambda. The projection travels as an argument, so the tests need
 * no prior setter call.
 */
#include "projections/mercator_many.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "support/vector_levels.h"

namespace graticule {
namespace {

constexpr double MAX_LAT = 1.562069680534925;  // 89.5 degrees

double Rad(double degrees) { return degrees * PI / 180.0; }

// Angles are in radians, and f is the flattening itself, not its inverse. The name ends up in the
// label of each comparison.
struct Projection_Case {
  const char* name;
  double a, f, origin_latitude, central_meridian, false_easting, false_northing;
};

// True scale at the equator, and away from it next to the antimeridian with
// a false origin on another ellipsoid.
const Projection_Case PROJECTIONS[] = {
    {"equator", WGS84_A, WGS84_F, 0.0, 0.0, 0.0, 0.0},
    {"antimeridian", 6378206.4, 1.0 / 294.9786982, Rad(-40.0), Rad(179.0), 3e5, -2e6},
};

projections::Mercator Make(const Projection_Case& c) {
  projections::Mercator projection;
  double scale = 0.0;
  // EXPECT is used because an ASSERT cannot stand in a function that returns a value. After a
  // failure the test therefore carries on with whatever the projection holds.
  EXPECT_EQ(projections::Make_Mercator(c.a, c.f, c.origin_latitude, c.central_meridian,
                                       c.false_easting, c.false_northing, &scale, &projection),
            0u);
  return projection;
}

class Mercator_Many_Test : public ::testing::TestWithParam<Vector_Level> {};

TEST_P(Mercator_Many_Test, BlocksMatchForward) {
  for (const Projection_Case& c : PROJECTIONS) {
    const projections::Mercator projection = Make(c);
    const double cm = projection.origin.central_meridian;
    // A latitude of PI_OVER_2 lies past the limit, so refused points sit among accepted ones. With
    // the meridian at 179 degrees, cm + PI is 359 degrees and has to wrap to -1.
    const testing::Geodetic_Points hostile = testing::Hostile_Geodetic_Points(
        {MAX_LAT, -MAX_LAT, PI_OVER_2, 0.0, -0.0},
        {-PI, PI, TWO_PI, cm, cm + PI, cm - PI, Wrap_Longitude(cm + PI) + TWO_PI}, {});
    testing::Expect_Forward_Blocks(
        std::string("mercator_") + c.name + "_" + testing::Level_Name(GetParam()), projection, 0,
        testing::Random_Block(hostile, 2000, 0.0),
        [](double e, double n) { return std::max(std::fabs(e), std::fabs(n)); },
        [&](std::size_t n, const double* lat, const double* lon, double* e, double* nn,
            uint32_t* bits) {
          projections::Forward_Many(projection, GetParam(), n, lat, lon, e, nn, bits);
        });
  }
}

TEST_P(Mercator_Many_Test, InverseBlocksMatchInverse) {
  for (const Projection_Case& c : PROJECTIONS) {
    const projections::Mercator projection = Make(c);
    const double fe = projection.origin.false_easting;
    const double fn = projection.origin.false_northing;
    const double de = projection.delta_easting;
    const double dn = projection.delta_northing;
    // The window's edges, the false origin, and where the longitude passes
    // 180 degrees.
    const double k0a = projection.scale_factor * projection.origin.a;
    // Both eastings are the same meridian, one turn apart. With the central meridian at 179
    // degrees they lie 1 degree east and 359 degrees west of the false origin.
    const double antimeridian = fe + (PI - projection.origin.central_meridian) * k0a;
    const testing::Projected_Points hostile = testing::Hostile_Projected_Points(
        fe, fn, {fe - de, fe + de, fe, antimeridian, antimeridian - TWO_PI * k0a},
        {fn - dn, fn + dn, fn});
    testing::Agreement agreement(
        std::string("mercator_inverse_") + c.name + "_" + testing::Level_Name(GetParam()), 0.0);
    const testing::Projected_Points points =
        testing::Random_Projected_Block(hostile, 2000, fe, fn, de, dn);
    const auto many = [&](std::size_t n, const double* e, const double* nn, double* lat,
                          double* lon, uint32_t* bits) {
      projections::Inverse_Many(projection, GetParam(), n, e, nn, lat, lon, bits);
    };
    testing::Expect_Inverse_Blocks(agreement, projection, 0, points, many);
    // Every hostile point in every lane of a tile.
    for (std::size_t turn = 1; turn < VECTOR_TILE; ++turn) {
      // The same agreement object serves all the turns, so they count towards one result per
      // projection and level.
      testing::Expect_Inverse_Blocks(agreement, projection, 0, hostile.Rotated(turn), many);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, Mercator_Many_Test,
                         ::testing::ValuesIn(testing::Supported_Levels()),
                         testing::Level_Test_Name);

}  // namespace
}  // namespace graticule
