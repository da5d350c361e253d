#include "projections/mollweide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/angles.h"
#include "projections/projection_test_support.h"

namespace graticule {
namespace {

using namespace graticule::testing;

const double NaN = std::nan("");
// Half the map's height for WGS 84, the pole's northing offset.
const double SQRT2_RA = std::sqrt(2.0) * Authalic_Sphere_Radius(WGS84_A, WGS84_F);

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
  for (double pole : {-PI_OVER_2, PI_OVER_2}) {
    for (double lon : {-0.3 + PI, -0.3 - PI_OVER_2, 1.0, -PI}) {
      double e, n;
      ASSERT_EQ(Convert_Geodetic_To_Mollweide(pole, lon, &e, &n), 0u);
      EXPECT_NEAR(e, fe, 1e-6) << pole << " " << lon;
      EXPECT_NEAR(n, fn + std::copysign(SQRT2_RA, pole), 1e-6) << pole << " " << lon;
    }
  }
  Expect_Every_Latitude_Converts(Convert_Geodetic_To_Mollweide);
}

// Near a pole, with colatitude c, 2 theta = +-(pi - delta) where
// delta - sin delta = pi (1 - cos c): delta = d (1 + d^2/60 + O(d^4)) with
// d^3 = 6 pi (1 - cos c). Latitudes a hair from the pole keep their place on
// the map, up to the pole's line, and come back from it; 2 theta + sin 2 theta
// would round to pi there and leave the easting up to 110 m out.
TEST(Mollweide, LatitudesNearThePolesKeepTheirPlace) {
  for (const Basic_Setting& s : BASIC_SETTINGS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set(s), 0u);
    const double ra = Authalic_Sphere_Radius(s.a, 1.0 / s.inv_f);
    for (double colatitude : {2e-3, 1e-4, 1e-6, 1e-8, 1e-9, 5e-11, 1e-13}) {
      for (double pole : {-PI_OVER_2, PI_OVER_2}) {
        const double lat = pole - std::copysign(colatitude, pole);
        const double half_sine = std::sin((PI_OVER_2 - std::fabs(lat)) / 2.0);
        const double d = std::cbrt(12.0 * PI * half_sine * half_sine);
        const double delta = d * (1.0 + d * d / 60.0);
        for (double dlam : {-3.1, PI_OVER_2, 3.0}) {
          const std::string where = std::to_string(lat) + " " + std::to_string(dlam);
          const double lon = Wrap_Longitude(s.central_meridian + dlam);
          double e, n, rlat, rlon;
          ASSERT_EQ(Convert_Geodetic_To_Mollweide(lat, lon, &e, &n), 0u) << where;
          const double x = std::sqrt(8.0) * ra / PI * dlam * std::sin(delta / 2.0);
          const double y = std::copysign(std::sqrt(2.0) * ra * std::cos(delta / 2.0), lat);
          EXPECT_NEAR(e, s.false_easting + x, 1e-3) << where;
          EXPECT_NEAR(n, s.false_northing + y, 1e-3) << where;
          // The window's northing is that of WGS 84; a larger sphere's poles
          // lie beyond it.
          if (std::fabs(y) > 9009965.0) continue;
          ASSERT_EQ(Convert_Mollweide_To_Geodetic(s.false_easting + x, s.false_northing + y, &rlat,
                                                  &rlon),
                    0u)
              << where;
          Expect_Same_Point(rlat, rlon, lat, lon, 1e-3, where);
        }
      }
    }
  }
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
