/*
 * Checks the gnomonic setter, getter and both conversions against PROJ, against hand-worked points
 * and by round trips, with the neighbourhood of the poles tested on its own. The module keeps its
 * parameters between calls, so a test sets an origin first and the conversions after it use that
 * origin. The shared helpers receive Set and the two conversions as functions and go through
 * SETUPS themselves. A refused set must leave the earlier parameters in place, which the getter
 * test relies on.
 */
#include "projections/gnomonic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/angles.h"
#include "projections/projection_checks.h"

namespace graticule {
namespace {

constexpr double D = DEG_TO_RAD;
// Radius in metres of the sphere that the expected coordinates are worked out on.
constexpr double RA = 6371007.1810824;
const double NaN = std::nan("");

// After the name come the origin latitude and longitude in radians, then the false easting and
// northing in metres.
const testing::Origin_Setup SETUPS[] = {
    {"equatorial", 0, 0, 0, 0},
    {"oblique", 45 * D, 0, 0, 0},
    {"oblique south", -20 * D, 170 * D, 1000, -1000},
    {"north polar", 90 * D, -30 * D, 0, 0},
    {"south polar", -90 * D, 0, 0, 0},
};

// Fixes the ellipsoid, so a setup varies only the origin and the offsets.
uint32_t Set(const testing::Origin_Setup& s) {
  return Set_Gnomonic_Parameters(WGS84_A, WGS84_F, s.lat0, s.lon0, s.fe, s.fn);
}

// PROJ's gnom on a sphere of radius Ra is the same projection.
TEST(Gnomonic, MatchesProjOnTheRaSphere) {
#ifdef GRATICULE_HAVE_PROJ
  testing::Expect_Matches_Peer_Near_Centre(SETUPS, Set, "gnom", Convert_Geodetic_To_Gnomonic,
                                           Convert_Gnomonic_To_Geodetic, 75 * D, 1e-6, 1e-11);
#else
  GTEST_SKIP() << "PROJ not available";
#endif
}

// Every projectable point of the oblique aspect returns to within 1e-9 degrees.
TEST(Gnomonic, RoundTrip) {
  // The tolerance is in radians; 1e-11 is about 5.7e-10 degrees.
  testing::Expect_Round_Trips_Near_Centre(SETUPS, Set, Convert_Geodetic_To_Gnomonic,
                                          Convert_Gnomonic_To_Geodetic, 75 * D, 1e-11);
}

TEST(Gnomonic, SetterChecksAndGetter) {
  struct Case {
    const char* name;
    double a, f, lat0, lon0;
    uint32_t bits;
  } cases[] = {
      {"bounds", WGS84_A, 1 / 250.0, PI_OVER_2, -PI, 0},
      {"a", -5, WGS84_F, 0, 0, GNOM_A_ERROR},
      {"1/f", WGS84_A, 1 / 360.0, 0, 0, GNOM_INV_F_ERROR},
      {"origin latitude", WGS84_A, WGS84_F, -2, 0, GNOM_ORIGIN_LAT_ERROR},
      {"central meridian", WGS84_A, WGS84_F, 0, 7, GNOM_CENT_MER_ERROR},
      {"NaN", NaN, NaN, NaN, NaN,
       GNOM_A_ERROR | GNOM_INV_F_ERROR | GNOM_ORIGIN_LAT_ERROR | GNOM_CENT_MER_ERROR},
  };
  // Each faulty row breaks one parameter and expects that bit alone; the NaN row expects all four
  // together.
  for (const Case& c : cases) {
    EXPECT_EQ(Set_Gnomonic_Parameters(c.a, c.f, c.lat0, c.lon0, 0, 0), c.bits) << c.name;
  }
  ASSERT_EQ(Set_Gnomonic_Parameters(WGS84_A, WGS84_F, 5 * D, 350 * D, 7, 8), 0u);
  // This refused call comes between the good set and the getter, so the values read back show that
  // it changed nothing. The central meridian given as 350 degrees comes back as -10.
  EXPECT_NE(Set_Gnomonic_Parameters(NaN, WGS84_F, 0, 0, 0, 0), 0u);
  double v[6];
  Get_Gnomonic_Parameters(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  const double expected[6] = {WGS84_A, WGS84_F, 5 * D, -10 * D, 7, 8};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], expected[i], 1e-15) << i;
}

TEST(Gnomonic, Edges) {
  // Distances follow the tangent of the angle from the centre: 45 degrees gives one radius, 90
  // degrees has no image. In the polar rows that radius splits by the 30 degrees of longitude into
  // a half and the root of 0.75, with the northing negative from the north pole.
  struct Case {
    const char* name;
    double lat0, lat, lon;
    uint32_t bits;
    double easting, northing;
  } cases[] = {
      {"centre", 0, 0, 0, 0, 0, 0},
      {"45 degrees east", 0, 0, 45 * D, 0, RA, 0},
      {"90 degrees east", 0, 0, 90 * D, GNOM_LON_ERROR, 0, 0},
      {"equator from the north pole", PI_OVER_2, 0, 10 * D, GNOM_LON_ERROR, 0, 0},
      {"north polar", PI_OVER_2, 45 * D, 30 * D, 0, RA * 0.5, -RA * std::sqrt(0.75)},
      {"south polar", -PI_OVER_2, -45 * D, 30 * D, 0, RA * 0.5, RA * std::sqrt(0.75)},
      {"nearly south polar, oblique formula", -89.99 * D, -45 * D, 30 * D, 0, RA * 0.5,
       RA * std::sqrt(0.75)},
      {"NaN", 0, NaN, NaN, GNOM_LAT_ERROR | GNOM_LON_ERROR, 0, 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Set_Gnomonic_Parameters(WGS84_A, WGS84_F, c.lat0, 0, 0, 0), 0u);
    double e = 0, n = 0;
    EXPECT_EQ(Convert_Geodetic_To_Gnomonic(c.lat, c.lon, &e, &n), c.bits) << c.name;
    if (c.bits) continue;
    // The nearly polar row differs from the polar one by the 0.01 degree tilt.
    const double tolerance = c.lat0 == -89.99 * D ? 2000.0 : 1e-6;
    // The tilt of 0.01 degrees is 1112 m on the sphere. At this point it moves the northing by
    // about 1.75 times that, 1946 m, just inside the 2000 m allowed.
    EXPECT_NEAR(e, c.easting, tolerance) << c.name;
    EXPECT_NEAR(n, c.northing, tolerance) << c.name;
    testing::Expect_Point_Round_Trip(Convert_Geodetic_To_Gnomonic, Convert_Gnomonic_To_Geodetic,
                                     c.lat, c.lon, 1e-12, c.name);
  }
  double lat = 1, lon = 1;
  // The window's limit itself is accepted on both axes, and one metre more is refused.
  EXPECT_EQ(Convert_Gnomonic_To_Geodetic(40000000, -40000000, &lat, &lon), 0u);
  EXPECT_EQ(Convert_Gnomonic_To_Geodetic(40000001, 0, &lat, &lon), GNOM_EASTING_ERROR);
  EXPECT_EQ(Convert_Gnomonic_To_Geodetic(NaN, NaN, &lat, &lon),
            GNOM_EASTING_ERROR | GNOM_NORTHING_ERROR);
}

// The pole's own image sent an arcsine argument just past 1 for some origin
// latitudes, and the inverse returned NaN.
TEST(Gnomonic, PoleImageInvertsForEveryOriginLatitude) {
  // A quarter is exact in binary, so the steps gather no rounding and the last latitude is
  // reached.
  for (double lat0 = 0.25; lat0 <= 89.75; lat0 += 0.25) {
    for (double sign : {1.0, -1.0}) {
      ASSERT_EQ(Set_Gnomonic_Parameters(WGS84_A, WGS84_F, sign * lat0 * D, 0, 0, 0), 0u);
      double e = 0, n = 0, lat = 0, lon = 0;
      ASSERT_EQ(Convert_Geodetic_To_Gnomonic(sign * PI_OVER_2, 0, &e, &n), 0u);
      // The pole's image lies RA over the tangent of the origin latitude away: 40,200 km at 9
      // degrees, which is skipped, and 39,100 km at 9.25, which is tested.
      if (Convert_Gnomonic_To_Geodetic(e, n, &lat, &lon) != 0) continue;  // beyond the window
      EXPECT_NEAR(lat, sign * PI_OVER_2, 1e-7) << sign * lat0;
      // At a pole any longitude names the same point, so it need only be finite.
      EXPECT_TRUE(std::isfinite(lon)) << lat0;
    }
  }
}

// Points within a few metres of a pole came back from the inverse up to
// 13 cm off: the arcsine of a sine next to 1 keeps only half its digits.
TEST(Gnomonic, PointsNextToAPoleComeBack) {
  testing::Expect_Near_Pole_Round_Trips(SETUPS, Set, Convert_Geodetic_To_Gnomonic,
                                        Convert_Gnomonic_To_Geodetic);
}

}  // namespace
}  // namespace graticule
