/*
 * Tests the Miller cylindrical setter, getter and both conversions against round trips, PROJ,
 * refused values and the edges of the inverse window. The conversions work on parameters kept from
 * the last accepted set, so each test begins with its own set and the order of calls within it
 * matters. Shared helpers take the conversion functions as arguments and do the sweeping and
 * comparing.
 */
#include "projections/miller_cylindrical.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/angles.h"
#include "projections/projection_test_support.h"

namespace graticule {
namespace {

using namespace graticule::testing;

const double NaN = std::nan("");

uint32_t Set(const Basic_Setting& s) {
  // The settings store the inverse flattening while the setter wants the flattening, hence the
  // reciprocal.
  return Set_Miller_Cylindrical_Parameters(s.a, 1.0 / s.inv_f, s.central_meridian, s.false_easting,
                                           s.false_northing);
}

// The window's numbers are those of WGS 84 whatever the ellipsoid, so on a
// larger one the last degrees before the opposite meridian and the poles fall
// outside it; the grids stop short of them.
TEST(MillerCylindrical, MatchesProjAndRoundTrips) {
  for (const Basic_Setting& s : BASIC_SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set(s), 0u);
    // The round trip needs no PROJ, so it comes before the peer is built and can use the finer
    // grid.
    Expect_Round_Trip(Convert_Geodetic_To_Miller_Cylindrical,
                      Convert_Miller_Cylindrical_To_Geodetic, s.central_meridian,
                      {-89.5, 89.5, 0.5, -178.0, 178.0, 1.0}, 1e-6);
    Proj_Peer peer(Sphere_Definition("mill", s));
    if (!peer.Usable()) GTEST_SKIP() << "PROJ not available";
    Expect_Matches_Peer(Convert_Geodetic_To_Miller_Cylindrical,
                        Convert_Miller_Cylindrical_To_Geodetic, peer, s.central_meridian,
                        {-89.5, 89.5, 5.5, -178.0, 178.0, 11.0}, 1e-6);
  }
}

TEST(MillerCylindrical, RefusesOutOfRangeValues) {
  ASSERT_EQ(Set_Miller_Cylindrical_Parameters(WGS84_A, WGS84_F, 0.5, 10.0, 20.0), 0u);
  Expect_Setter_Refusals(
      [](double a, double f, double cm, double) {
        return Set_Miller_Cylindrical_Parameters(a, f, cm, 1.0, 2.0);
      },
      {
          {"a nan", NaN, WGS84_F, 0.0, 0, MILL_A_ERROR},
          {"f nan", WGS84_A, NaN, 0.0, 0, MILL_INV_F_ERROR},
          {"meridian nan", WGS84_A, WGS84_F, NaN, 0, MILL_CENT_MER_ERROR},
          {"all three", 0.0, 1.0 / 400.0, 7.0, 0,
           MILL_A_ERROR | MILL_INV_F_ERROR | MILL_CENT_MER_ERROR},
      });
  double a, f, cm, fe, fn;
  // The refused calls carried a false origin of 1 and 2, so reading 0.5 and 20 shows that they
  // left the first set untouched.
  Get_Miller_Cylindrical_Parameters(&a, &f, &cm, &fe, &fn);
  EXPECT_EQ(cm, 0.5);
  EXPECT_EQ(fn, 20.0);
  Expect_Refusals(Convert_Geodetic_To_Miller_Cylindrical,
                  {{"latitude nan", NaN, 0.0, MILL_LAT_ERROR},
                   {"longitude nan", 0.0, NaN, MILL_LON_ERROR},
                   {"both", 2.0, -4.0, MILL_LAT_ERROR | MILL_LON_ERROR}});
  // The other coordinate of each row is the false origin itself, which is valid, so just one error
  // bit may appear.
  Expect_Refusals(Convert_Miller_Cylindrical_To_Geodetic,
                  {{"easting nan", NaN, 20.0, MILL_EASTING_ERROR},
                   {"northing nan", 10.0, NaN, MILL_NORTHING_ERROR}});
}

// The window follows the sign of the central meridian and stays the same
// numbers on any ellipsoid.
TEST(MillerCylindrical, FixedWindow) {
  // A central meridian of 10 degrees shortens the east side by 111195 m, one degree on the sphere
  // and not ten; -10 does the same on the west side.
  struct Case {
    const char* name;
    double a, f, central_meridian_deg, west, east;
  } cases[] = {
      {"wgs84", WGS84_A, WGS84_F, 0.0, -20015110.0, 20015110.0},
      {"east", WGS84_A, WGS84_F, 10.0, -20015110.0, 19903915.0},
      {"west", WGS84_A, WGS84_F, -10.0, -19903915.0, 20015110.0},
      {"international", 6378388.0, 1.0 / 297.0, 0.0, -20015110.0, 20015110.0},
      {"everest", 6377276.345, 1.0 / 300.8017, 0.0, -20015110.0, 20015110.0},
  };
  const double fe = 1000.0, fn = -5000.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(
        Set_Miller_Cylindrical_Parameters(c.a, c.f, c.central_meridian_deg * DEG_TO_RAD, fe, fn),
        0u);
    Expect_Window_Edges(Convert_Miller_Cylindrical_To_Geodetic, fe, fn, {c.west, c.east},
                        {-14675058.0, 14675058.0}, MILL_EASTING_ERROR, MILL_NORTHING_ERROR);
  }
}

// The pole lies just inside the northing limit, and the limit gives the pole.
TEST(MillerCylindrical, Poles) {
  const double fn = 300.0;
  ASSERT_EQ(Set_Miller_Cylindrical_Parameters(WGS84_A, WGS84_F, 0.0, 0.0, fn), 0u);
  double e, n, lat, lon;
  ASSERT_EQ(Convert_Geodetic_To_Miller_Cylindrical(PI_OVER_2, 0.0, &e, &n), 0u);
  // Miller's northing is 1.25 R ln(tan(45 deg + 0.4 lat)), and a latitude of 90 gives 45 + 36 = 81
  // degrees.
  EXPECT_NEAR(n - fn, 1.25 * 6371007.1810824 * std::log(std::tan(81.0 * DEG_TO_RAD)), 1e-6);
  EXPECT_NEAR(n - fn, 14675057.85, 0.01);
  for (double limit : {-14675058.0, 14675058.0}) {
    ASSERT_EQ(Convert_Miller_Cylindrical_To_Geodetic(0.0, fn + limit, &lat, &lon), 0u);
    // The limit is about 0.15 m beyond the pole, which unclamped would overshoot by some 7e-9 rad,
    // more than this tolerance.
    EXPECT_NEAR(lat, std::copysign(PI_OVER_2, limit), 1e-9);
    EXPECT_LE(std::fabs(lat), PI_OVER_2);
  }
}

}  // namespace
}  // namespace graticule
