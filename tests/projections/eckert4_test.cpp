#include "projections/eckert4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/angles.h"
#include "projections/projection_test_support.h"

namespace graticule {
namespace {

using namespace graticule::testing;

const double NaN = std::nan("");
const double RA = 6371007.1810824;

// PROJ uses the projection's constants in full, the module to seven
// decimals: the test scales PROJ's eastings and northings by the ratio of
// the two (false origin at 0 for the comparison). The window's numbers are
// those of WGS 84, so on a larger ellipsoid the last degrees before the
// opposite meridian and the poles fall outside it. At the poles the Newton
// steps stall 1e-8 short of the root, which moves the pole line's ends by
// some centimetres; the grids stop short of them.
TEST(Eckert4, MatchesProjAndRoundTrips) {
  const double cx = 2.0 / std::sqrt(PI * (4.0 + PI));
  const double cy = 2.0 * std::sqrt(PI / (4.0 + PI));
  for (const Basic_Setting& s : BASIC_SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set_Eckert4_Parameters(s.a, 1.0 / s.inv_f, s.central_meridian, s.false_easting,
                                     s.false_northing),
              0u);
    Expect_Round_Trip(Convert_Geodetic_To_Eckert4, Convert_Eckert4_To_Geodetic, s.central_meridian,
                      {-89.0, 89.0, 0.5, -178.0, 178.0, 1.0}, 1e-3);
    const Basic_Setting at_origin = {s.name, s.a, s.inv_f, s.central_meridian, 0.0, 0.0};
    ASSERT_EQ(Set_Eckert4_Parameters(s.a, 1.0 / s.inv_f, s.central_meridian, 0.0, 0.0), 0u);
    Proj_Peer peer(Sphere_Definition("eck4", at_origin), 0.4222382 / cx, 1.3265004 / cy);
    if (!peer.Usable()) GTEST_SKIP() << "PROJ not available";
    Expect_Matches_Peer(Convert_Geodetic_To_Eckert4, Convert_Eckert4_To_Geodetic, peer,
                        s.central_meridian, {-89.0, 89.0, 5.5, -178.0, 178.0, 11.0}, 1e-3);
  }
}

TEST(Eckert4, RefusesOutOfRangeValues) {
  ASSERT_EQ(Set_Eckert4_Parameters(WGS84_A, WGS84_F, 0.5, 10.0, 20.0), 0u);
  Expect_Setter_Refusals(
      [](double a, double f, double cm, double) {
        return Set_Eckert4_Parameters(a, f, cm, 1.0, 2.0);
      },
      {
          {"a nan", NaN, WGS84_F, 0.0, 0, ECK4_A_ERROR},
          {"f nan", WGS84_A, NaN, 0.0, 0, ECK4_INV_F_ERROR},
          {"meridian nan", WGS84_A, WGS84_F, NaN, 0, ECK4_CENT_MER_ERROR},
          {"all three", 0.0, 0.0, 6.3, 0, ECK4_A_ERROR | ECK4_INV_F_ERROR | ECK4_CENT_MER_ERROR},
      });
  double a, f, cm, fe, fn;
  Get_Eckert4_Parameters(&a, &f, &cm, &fe, &fn);
  EXPECT_EQ(cm, 0.5);
  EXPECT_EQ(fe, 10.0);
  Expect_Refusals(Convert_Geodetic_To_Eckert4, {{"latitude nan", NaN, 0.0, ECK4_LAT_ERROR},
                                                {"longitude nan", 0.0, NaN, ECK4_LON_ERROR}});
  Expect_Refusals(Convert_Eckert4_To_Geodetic, {{"easting nan", NaN, 20.0, ECK4_EASTING_ERROR},
                                                {"northing nan", 10.0, NaN, ECK4_NORTHING_ERROR}});
}

TEST(Eckert4, WindowFollowsTheCentralMeridian) {
  const double fe = 1000.0, fn = -2000.0;
  struct Case {
    double central_meridian_deg, west, east;
  } cases[] = {{0.0, -16902288.0, 16902288.0},
               {10.0, -16902288.0, 16808386.0},
               {-10.0, -16808386.0, 16902288.0}};
  for (const auto& c : cases) {
    ASSERT_EQ(Set_Eckert4_Parameters(WGS84_A, WGS84_F, c.central_meridian_deg * DEG_TO_RAD, fe, fn),
              0u);
    Expect_Window_Edges(Convert_Eckert4_To_Geodetic, fe, fn, {c.west, c.east},
                        {-8451144.0, 8451144.0}, ECK4_EASTING_ERROR, ECK4_NORTHING_ERROR);
  }
}

// The pole's Newton steps converge slowly but end within the bound, a little
// short of the root; the pole line is half the equator.
TEST(Eckert4, EquatorAndPoles) {
  const double fe = 500000.0, fn = 1000000.0;
  ASSERT_EQ(Set_Eckert4_Parameters(WGS84_A, WGS84_F, 0.0, fe, fn), 0u);
  double e, n;
  ASSERT_EQ(Convert_Geodetic_To_Eckert4(0.0, 0.0, &e, &n), 0u);
  EXPECT_EQ(e, fe);
  EXPECT_EQ(n, fn);
  ASSERT_EQ(Convert_Geodetic_To_Eckert4(0.0, PI, &e, &n), 0u);
  EXPECT_NEAR(e - fe, 16902287.494608812, 1e-6);
  for (double pole : {-PI_OVER_2, PI_OVER_2}) {
    ASSERT_EQ(Convert_Geodetic_To_Eckert4(pole, PI, &e, &n), 0u);
    EXPECT_NEAR(n - fn, std::copysign(RA * 1.3265004, pole), 1e-6);
    EXPECT_NEAR(e - fe, RA * 0.4222382 * PI, 0.1);
  }
  Expect_Every_Latitude_Converts(Convert_Geodetic_To_Eckert4);
}

}  // namespace
}  // namespace graticule
