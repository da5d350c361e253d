/*
 * Tests the Eckert VI forward and inverse conversions against PROJ, against each other, and at the
 * window's edges, the equator and the poles. The conversions take no projection arguments: they
 * use the parameters of the last accepted set, so each test calls the setter and requires 0 before
 * converting. The refusal tests also rely on that state, reading it back to show that a refused
 * set leaves it alone.
 */
#include "projections/eckert6.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/angles.h"
#include "projections/projection_test_support.h"

namespace graticule {
namespace {

using namespace graticule::testing;

const double NaN = std::nan("");
// Authalic radius of WGS 84 over sqrt(2 + pi), about 2809695 m. A pole's northing is K pi, about
// 8826918.85 m, and the equator's half-width is twice that.
const double K = 6371007.1810824 / std::sqrt(2.0 + PI);

// PROJ's eck6 is the same sinusoid family member. The window's numbers are
// those of WGS 84, so on a larger ellipsoid the last degrees before the
// opposite meridian and the poles fall outside it.
TEST(Eckert6, MatchesProjAndRoundTrips) {
  for (const Basic_Setting& s : BASIC_SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set_Eckert6_Parameters(s.a, 1.0 / s.inv_f, s.central_meridian, s.false_easting,
                                     s.false_northing),
              0u);
    Expect_Round_Trip(Convert_Geodetic_To_Eckert6, Convert_Eckert6_To_Geodetic, s.central_meridian,
                      {-89.5, 89.5, 0.5, -178.0, 178.0, 1.0}, 1e-3);
    Proj_Peer peer(Sphere_Definition("eck6", s));
    // The skip returns from the whole test, after the first setting's round trip has run.
    if (!peer.Usable()) GTEST_SKIP() << "PROJ not available";
    Expect_Matches_Peer(Convert_Geodetic_To_Eckert6, Convert_Eckert6_To_Geodetic, peer,
                        s.central_meridian, {-89.5, 89.5, 5.5, -178.0, 178.0, 11.0}, 1e-3);
  }
}

TEST(Eckert6, RefusesOutOfRangeValues) {
  ASSERT_EQ(Set_Eckert6_Parameters(WGS84_A, WGS84_F, 0.5, 10.0, 20.0), 0u);
  // The helper passes four doubles; this setter has no latitude parameter, so the last is ignored.
  // The false origin 1, 2 differs from the 10, 20 set above, so a refused set that stored anything
  // would show in the getter.
  Expect_Setter_Refusals(
      [](double a, double f, double cm, double) {
        return Set_Eckert6_Parameters(a, f, cm, 1.0, 2.0);
      },
      {
          {"a nan", NaN, WGS84_F, 0.0, 0, ECK6_A_ERROR},
          {"f nan", WGS84_A, NaN, 0.0, 0, ECK6_INV_F_ERROR},
          {"meridian nan", WGS84_A, WGS84_F, NaN, 0, ECK6_CENT_MER_ERROR},
          {"all three", 0.0, 0.0, 6.3, 0, ECK6_A_ERROR | ECK6_INV_F_ERROR | ECK6_CENT_MER_ERROR},
      });
  double a, f, cm, fe, fn;
  Get_Eckert6_Parameters(&a, &f, &cm, &fe, &fn);
  EXPECT_EQ(cm, 0.5);
  EXPECT_EQ(fe, 10.0);
  // The set with false origin 10, 20 is still in force, so each inverse case has one bad
  // coordinate and the other at the origin.
  Expect_Refusals(Convert_Geodetic_To_Eckert6, {{"latitude nan", NaN, 0.0, ECK6_LAT_ERROR},
                                                {"longitude nan", 0.0, NaN, ECK6_LON_ERROR}});
  Expect_Refusals(Convert_Eckert6_To_Geodetic, {{"easting nan", NaN, 20.0, ECK6_EASTING_ERROR},
                                                {"northing nan", 10.0, NaN, ECK6_NORTHING_ERROR}});
}

// East of 0 the western edge lies one metre beyond the full offset.
TEST(Eckert6, WindowFollowsTheCentralMeridian) {
  const double fe = 1000.0, fn = -2000.0;
  struct Case {
    double central_meridian_deg, west, east;
  } cases[] = {{0.0, -17653838.0, 17653838.0},
               {10.0, -17653839.0, 17555761.0},
               {-10.0, -17555761.0, 17653838.0}};
  // One degree at the equator is 17653838 / 180, about 98077 m: with the meridian at 10 the
  // eastern edge is 17653838 - 98077 = 17555761.
  for (const auto& c : cases) {
    ASSERT_EQ(Set_Eckert6_Parameters(WGS84_A, WGS84_F, c.central_meridian_deg * DEG_TO_RAD, fe, fn),
              0u);
    Expect_Window_Edges(Convert_Eckert6_To_Geodetic, fe, fn, {c.west, c.east},
                        {-8826919.0, 8826919.0}, ECK6_EASTING_ERROR, ECK6_NORTHING_ERROR);
  }
}

TEST(Eckert6, EquatorAndPoles) {
  const double fe = 500000.0, fn = 1000000.0;
  ASSERT_EQ(Set_Eckert6_Parameters(WGS84_A, WGS84_F, 0.0, fe, fn), 0u);
  double e, n;
  ASSERT_EQ(Convert_Geodetic_To_Eckert6(0.0, 0.0, &e, &n), 0u);
  // Exact comparison: the projection's centre must add nothing to the false origin.
  EXPECT_EQ(e, fe);
  EXPECT_EQ(n, fn);
  ASSERT_EQ(Convert_Geodetic_To_Eckert6(0.0, PI, &e, &n), 0u);
  EXPECT_NEAR(e - fe, 17653837.706968855, 1e-6);
  for (double pole : {-PI_OVER_2, PI_OVER_2}) {
    ASSERT_EQ(Convert_Geodetic_To_Eckert6(pole, 1.0, &e, &n), 0u);
    EXPECT_NEAR(n - fn, std::copysign(K * PI, pole), 1e-6);
  }
  Expect_Every_Latitude_Converts(Convert_Geodetic_To_Eckert6);
}

}  // namespace
}  // namespace graticule
