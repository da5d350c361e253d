#include "projections/eckert4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/angles.h"
#include "projections/projection_test_support.h"

namespace graticule {
namespace {

using namespace graticule::testing;

const double NaN = std::nan("");
const double RA = 6371007.1810824;

uint32_t Set(const Basic_Setting& s) {
  return Set_Eckert4_Parameters(s.a, 1.0 / s.inv_f, s.central_meridian, s.false_easting,
                                s.false_northing);
}

// PROJ uses the projection's constants in full, the module to seven
// decimals: the test scales PROJ's eastings and northings by the ratio of
// the two (false origin at 0 for the comparison). The window's numbers are
// those of WGS 84, so on a larger ellipsoid the last degrees before the
// opposite meridian and the poles fall outside it. Near the poles the
// northing resolves the latitude to some 1e-8 only; the grids stop short of
// them.
TEST(Eckert4, MatchesProjAndRoundTrips) {
  const double cx = 2.0 / std::sqrt(PI * (4.0 + PI));
  const double cy = 2.0 * std::sqrt(PI / (4.0 + PI));
  for (const Basic_Setting& s : BASIC_SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set(s), 0u);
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

// The pole line is half the equator.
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

// Near a pole, with colatitude c, theta = +-(pi/2 - delta) where
// (delta - sin delta cos delta) + 4 sin^2(delta/2) = (2 + pi/2)(1 - cos c),
// whose left side is delta^2 + 2 delta^3/3 - delta^4/12 + O(delta^5): so
// delta = t (1 - t/3 + 23 t^2/72 + O(t^3)) with t^2 the right side.
// Latitudes a hair from the pole keep their place on the map, up to the ends
// of the pole's line; the equation's two sides, equal to all but a few digits
// there, would stop the Newton steps some 0.1 m short.
TEST(Eckert4, LatitudesNearThePolesKeepTheirPlace) {
  for (const Basic_Setting& s : BASIC_SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set(s), 0u);
    const double ra = Authalic_Sphere_Radius(s.a, 1.0 / s.inv_f);
    for (double colatitude : {2e-3, 1e-4, 1e-6, 1e-8, 1e-10, 1e-12, 0.0}) {
      for (double pole : {-PI_OVER_2, PI_OVER_2}) {
        const double lat = pole - std::copysign(colatitude, pole);
        const double t =
            std::sqrt(2.0 * (2.0 + PI_OVER_2)) * std::sin((PI_OVER_2 - std::fabs(lat)) / 2.0);
        const double delta = t * (1.0 - t / 3.0 + 23.0 * t * t / 72.0);
        for (double dlam : {-3.1, PI_OVER_2, 3.0}) {
          const std::string where = std::to_string(lat) + " " + std::to_string(dlam);
          double e, n;
          ASSERT_EQ(
              Convert_Geodetic_To_Eckert4(lat, Wrap_Longitude(s.central_meridian + dlam), &e, &n),
              0u)
              << where;
          EXPECT_NEAR(e, s.false_easting + ra * 0.4222382 * dlam * (1.0 + std::sin(delta)), 1e-3)
              << where;
          EXPECT_NEAR(n, s.false_northing + std::copysign(ra * 1.3265004 * std::cos(delta), lat),
                      1e-3)
              << where;
        }
      }
    }
  }
}

}  // namespace
}  // namespace graticule
