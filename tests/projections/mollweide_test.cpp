#include "projections/mollweide.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/angles.h"
#include "projections/projection_test_support.h"

namespace graticule {
namespace {

using namespace graticule::testing;

const double NaN = std::nan("");
const double SQRT2_RA = std::sqrt(2.0) * 6371007.1810824;

uint32_t Set(const Basic_Setting& s) {
  return Set_Mollweide_Parameters(s.a, 1.0 / s.inv_f, s.central_meridian, s.false_easting,
                                  s.false_northing);
}

// PROJ solves for the same auxiliary angle. The window's numbers are those of
// WGS 84, so on a larger ellipsoid the last degrees before the opposite
// meridian falls outside it.
TEST(Mollweide, MatchesProjAndRoundTrips) {
  for (const Basic_Setting& s : BASIC_SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set(s), 0u);
    Expect_Round_Trip(Convert_Geodetic_To_Mollweide, Convert_Mollweide_To_Geodetic,
                      s.central_meridian, {-89.0, 89.0, 0.5, -178.0, 178.0, 1.0}, 1e-3);
    Proj_Peer peer(Sphere_Definition("moll", s));
    if (!peer.Usable()) GTEST_SKIP() << "PROJ not available";
    Expect_Matches_Peer(Convert_Geodetic_To_Mollweide, Convert_Mollweide_To_Geodetic, peer,
                        s.central_meridian, {-89.0, 89.0, 5.5, -178.0, 178.0, 11.0}, 1e-3);
  }
}

TEST(Mollweide, RefusesOutOfRangeValues) {
  ASSERT_EQ(Set_Mollweide_Parameters(WGS84_A, WGS84_F, 0.5, 10.0, 20.0), 0u);
  Expect_Setter_Refusals(
      [](double a, double f, double cm, double) {
        return Set_Mollweide_Parameters(a, f, cm, 1.0, 2.0);
      },
      {
          {"a nan", NaN, WGS84_F, 0.0, 0, MOLL_A_ERROR},
          {"f nan", WGS84_A, NaN, 0.0, 0, MOLL_INV_F_ERROR},
          {"meridian nan", WGS84_A, WGS84_F, NaN, 0, MOLL_CENT_MER_ERROR},
          {"all three", -5.0, 0.1, -3.2, 0, MOLL_A_ERROR | MOLL_INV_F_ERROR | MOLL_CENT_MER_ERROR},
      });
  double a, f, cm, fe, fn;
  Get_Mollweide_Parameters(&a, &f, &cm, &fe, &fn);
  EXPECT_EQ(cm, 0.5);
  EXPECT_EQ(fe, 10.0);
  Expect_Refusals(Convert_Geodetic_To_Mollweide, {{"latitude nan", NaN, 0.0, MOLL_LAT_ERROR},
                                                  {"longitude nan", 0.0, NaN, MOLL_LON_ERROR}});
  Expect_Refusals(Convert_Mollweide_To_Geodetic,
                  {{"easting nan", NaN, 20.0, MOLL_EASTING_ERROR},
                   {"northing nan", 10.0, NaN, MOLL_NORTHING_ERROR}});
}

TEST(Mollweide, WindowFollowsTheCentralMeridian) {
  const double fe = 1000.0, fn = -2000.0;
  struct Case {
    double central_meridian_deg, west, east;
  } cases[] = {{0.0, -18019930.0, 18019930.0},
               {60.0, -18019930.0, 17919819.0},
               {-60.0, -17919819.0, 18019930.0}};
  for (const auto& c : cases) {
    ASSERT_EQ(
        Set_Mollweide_Parameters(WGS84_A, WGS84_F, c.central_meridian_deg * DEG_TO_RAD, fe, fn),
        0u);
    Expect_Window_Edges(Convert_Mollweide_To_Geodetic, fe, fn, {c.west, c.east},
                        {-9009965.0, 9009965.0}, MOLL_EASTING_ERROR, MOLL_NORTHING_ERROR);
  }
}

// A pole maps to one point, on the central meridian, whatever the longitude:
// the Newton steps stall short of its root and put the pole up to 112 m off
// the false easting.
TEST(Mollweide, PoleMapsToOnePoint) {
  const double fe = 500000.0, fn = 1000000.0;
  ASSERT_EQ(Set_Mollweide_Parameters(WGS84_A, WGS84_F, -0.3, fe, fn), 0u);
  for (double pole : {-PI_OVER_2, PI_OVER_2, PI_OVER_2 - 5e-11}) {
    for (double lon : {-0.3 + PI, -0.3 - PI_OVER_2, 1.0, -PI}) {
      double e, n;
      ASSERT_EQ(Convert_Geodetic_To_Mollweide(pole, lon, &e, &n), 0u);
      EXPECT_NEAR(e, fe, 1e-6) << pole << " " << lon;
      EXPECT_NEAR(n, fn + std::copysign(SQRT2_RA, pole), 1e-6) << pole << " " << lon;
    }
  }
  Expect_Every_Latitude_Converts(Convert_Geodetic_To_Mollweide);
}

TEST(Mollweide, OriginAndInversePoles) {
  const double fe = 500000.0, fn = 1000000.0;
  ASSERT_EQ(Set_Mollweide_Parameters(WGS84_A, WGS84_F, 0.4, fe, fn), 0u);
  double e, n, lat, lon;
  ASSERT_EQ(Convert_Geodetic_To_Mollweide(0.0, 0.4, &e, &n), 0u);
  EXPECT_EQ(e, fe);
  EXPECT_EQ(n, fn);
  // The pole's northing and the sliver of the window beyond it give the pole
  // on the central meridian.
  for (double dy : {SQRT2_RA, 9009965.0, -SQRT2_RA, -9009965.0}) {
    ASSERT_EQ(Convert_Mollweide_To_Geodetic(fe + 1000.0, fn + dy, &lat, &lon), 0u);
    EXPECT_EQ(lat, std::copysign(PI_OVER_2, dy));
    EXPECT_EQ(lon, 0.4);
  }
}

}  // namespace
}  // namespace graticule
