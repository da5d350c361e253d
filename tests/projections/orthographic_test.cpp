#include "projections/orthographic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/angles.h"
#include "projections/projection_checks.h"

namespace graticule {
namespace {

constexpr double D = DEG_TO_RAD;
constexpr double RA = 6371007.1810824;
const double NaN = std::nan("");

const testing::Origin_Setup SETUPS[] = {
    {"equatorial", 0, 0, 0, 0},
    {"oblique", 50 * D, 10 * D, 500000, 0},
    {"oblique south", -35 * D, -60 * D, 0, 100000},
    {"north polar", 90 * D, 0, 0, 0},
    {"south polar", -90 * D, 100 * D, 0, 0},
};

uint32_t Set(const testing::Origin_Setup& s) {
  return Set_Orthographic_Parameters(WGS84_A, WGS84_F, s.lat0, s.lon0, s.fe, s.fn);
}

// PROJ's ortho on a sphere of radius Ra is the same projection.
TEST(Orthographic, MatchesProjOnTheRaSphere) {
#ifdef GRATICULE_HAVE_PROJ
  testing::Expect_Matches_Peer_Near_Centre(SETUPS, Set, "ortho", Convert_Geodetic_To_Orthographic,
                                           Convert_Orthographic_To_Geodetic, 80 * D, 1e-6, 1e-10);
#else
  GTEST_SKIP() << "PROJ not available";
#endif
}

TEST(Orthographic, RoundTrip) {
  testing::Expect_Round_Trips_Near_Centre(SETUPS, Set, Convert_Geodetic_To_Orthographic,
                                          Convert_Orthographic_To_Geodetic, 80 * D, 1e-10);
}

TEST(Orthographic, SetterChecksAndGetter) {
  struct Case {
    const char* name;
    double a, f, lat0, lon0;
    uint32_t bits;
  } cases[] = {
      {"bounds", WGS84_A, 1 / 350.0, -PI_OVER_2, TWO_PI, 0},
      {"a", 0, WGS84_F, 0, 0, ORTH_A_ERROR},
      {"1/f", WGS84_A, 1 / 200.0, 0, 0, ORTH_INV_F_ERROR},
      {"origin latitude", WGS84_A, WGS84_F, 95 * D, 0, ORTH_ORIGIN_LAT_ERROR},
      {"central meridian", WGS84_A, WGS84_F, 0, -4, ORTH_CENT_MER_ERROR},
      {"NaN", NaN, NaN, NaN, NaN,
       ORTH_A_ERROR | ORTH_INV_F_ERROR | ORTH_ORIGIN_LAT_ERROR | ORTH_CENT_MER_ERROR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Set_Orthographic_Parameters(c.a, c.f, c.lat0, c.lon0, 0, 0), c.bits) << c.name;
  }
  ASSERT_EQ(Set_Orthographic_Parameters(WGS84_A, WGS84_F, -10 * D, 190 * D, 3, 4), 0u);
  EXPECT_NE(Set_Orthographic_Parameters(WGS84_A, NaN, 0, 0, 0, 0), 0u);
  double v[6];
  Get_Orthographic_Parameters(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  const double expected[6] = {WGS84_A, WGS84_F, -10 * D, -170 * D, 3, 4};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], expected[i], 1e-15) << i;
}

TEST(Orthographic, Edges) {
  struct Case {
    const char* name;
    double lat0, fe, lat, lon;
    uint32_t bits;
    double easting, northing;
  } forward[] = {
      {"centre", 0, 0, 0, 0, 0, 0, 0},
      {"horizon accepted", 0, 0, 0, 90 * D, 0, RA, 0},
      {"just beyond the horizon", 0, 0, 0, 90.001 * D, ORTH_LON_ERROR, 0, 0},
      {"far side and bad latitude", 0, 0, 91 * D, 0, ORTH_LAT_ERROR | ORTH_LON_ERROR, 0, 0},
      {"NaN", 0, 0, NaN, NaN, ORTH_LAT_ERROR | ORTH_LON_ERROR, 0, 0},
  };
  for (const Case& c : forward) {
    ASSERT_EQ(Set_Orthographic_Parameters(WGS84_A, WGS84_F, c.lat0, 0, c.fe, 0), 0u);
    double e = 0, n = 0;
    EXPECT_EQ(Convert_Geodetic_To_Orthographic(c.lat, c.lon, &e, &n), c.bits) << c.name;
    if (c.bits) continue;
    EXPECT_NEAR(e, c.easting, 1e-6) << c.name;
    EXPECT_NEAR(n, c.northing, 1e-6) << c.name;
  }

  // The disc test is made about the false origin, inside the square window.
  ASSERT_EQ(Set_Orthographic_Parameters(WGS84_A, WGS84_F, 30 * D, 0, 500000, 0), 0u);
  const double off = RA * 1.000001 / std::sqrt(2.0);
  double lat = 0, lon = 0;
  EXPECT_EQ(Convert_Orthographic_To_Geodetic(500000 + off, off, &lat, &lon), ORTH_RADIUS_ERROR);
  EXPECT_EQ(Convert_Orthographic_To_Geodetic(500000 + RA + 1, 0, &lat, &lon), ORTH_EASTING_ERROR);
  EXPECT_EQ(Convert_Orthographic_To_Geodetic(NaN, NaN, &lat, &lon),
            ORTH_EASTING_ERROR | ORTH_NORTHING_ERROR);
  EXPECT_EQ(Convert_Orthographic_To_Geodetic(500000, 0, &lat, &lon), 0u);
  EXPECT_EQ(lat, 30 * D);
  EXPECT_EQ(lon, 0.0);
  // The rim, rho = Ra: a point on the horizon, 90 degrees from the centre
  // (to the digits that the arcsine keeps next to 1).
  EXPECT_EQ(Convert_Orthographic_To_Geodetic(500000 + RA, 0, &lat, &lon), 0u);
  EXPECT_NEAR(std::cos(30 * D) * std::cos(lat) * std::cos(lon) + std::sin(30 * D) * std::sin(lat),
              0, 1e-6);

  // North polar: a point 135 degrees east of the central meridian comes back.
  ASSERT_EQ(Set_Orthographic_Parameters(WGS84_A, WGS84_F, PI_OVER_2, 0, 0, 0), 0u);
  testing::Expect_Point_Round_Trip(Convert_Geodetic_To_Orthographic,
                                   Convert_Orthographic_To_Geodetic, 45 * D, 135 * D, 1e-12,
                                   "polar, 135 degrees");
}

// Points exactly on the horizon were refused wherever the far-side
// expression rounds below zero (cos(pi/2) is 6.1e-17, not 0): the equator
// half a turn from the central meridian in the polar aspects, among others.
// Each is accepted with PROJ's image; a picoradian beyond is still refused.
TEST(Orthographic, HorizonPointsAcceptedDespiteRoundOff) {
  struct Case {
    const char* name;
    double lat0, lon0, lat, lon;  // degrees
    double beyond;                // radians added to the latitude
    uint32_t bits;
  } cases[] = {
      {"north polar, equator opposite", 90, 0, 0, 180, 0, 0},
      {"north polar, other meridian", 90, 30, 0, -150, 0, 0},
      {"south polar, equator opposite", -90, 100, 0, -80, 0, 0},
      {"equatorial, 270 degrees before wrapping", 0, 100, 0, -170, 0, 0},
      {"oblique north", 30, 0, 60, 180, 0, 0},
      {"oblique, origin's own latitude", 45, 0, 45, 180, 0, 0},
      {"north polar, just beyond", 90, 0, 0, 180, -1e-12, ORTH_LON_ERROR},
      {"south polar, just beyond", -90, 100, 0, -80, 1e-12, ORTH_LON_ERROR},
      {"oblique, just beyond", 30, 0, 60, 180, -1e-12, ORTH_LON_ERROR},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Set_Orthographic_Parameters(WGS84_A, WGS84_F, c.lat0 * D, c.lon0 * D, 0, 0), 0u);
    const double lat = c.lat * D + c.beyond, lon = c.lon * D;
    double e = 0, n = 0;
    ASSERT_EQ(Convert_Geodetic_To_Orthographic(lat, lon, &e, &n), c.bits) << c.name;
    if (c.bits) continue;
#ifdef GRATICULE_HAVE_PROJ
    const testing::Proj_Peer peer(
        testing::Origin_Definition("ortho", c.lat0 * D, c.lon0 * D, 0, 0, testing::RA_SPHERE));
    ASSERT_TRUE(peer.Usable());
    double pe = 0, pn = 0;
    peer.Forward(lat, lon, &pe, &pn);
    EXPECT_NEAR(e, pe, 1e-6) << c.name;
    EXPECT_NEAR(n, pn, 1e-6) << c.name;
#endif
    EXPECT_NEAR(std::hypot(e, n), RA, 1e-6) << c.name;
  }
}

// The pole's own image sent an arcsine argument just past 1 for some origin
// latitudes, and the inverse returned NaN.
TEST(Orthographic, PoleImageInvertsForEveryOriginLatitude) {
  for (double lat0 = 0.25; lat0 <= 89.75; lat0 += 0.25) {
    for (double sign : {1.0, -1.0}) {
      ASSERT_EQ(Set_Orthographic_Parameters(WGS84_A, WGS84_F, sign * lat0 * D, 0, 0, 0), 0u);
      double e = 0, n = 0, lat = 0, lon = 0;
      ASSERT_EQ(Convert_Geodetic_To_Orthographic(sign * PI_OVER_2, 0, &e, &n), 0u);
      ASSERT_EQ(Convert_Orthographic_To_Geodetic(e, n, &lat, &lon), 0u);
      EXPECT_NEAR(lat, sign * PI_OVER_2, 1e-7) << sign * lat0;
      EXPECT_TRUE(std::isfinite(lon)) << lat0;
    }
  }
}

// Points within a few metres of a pole came back from the inverse up to
// 13 cm off: the arcsine of a sine next to 1 keeps only half its digits.
TEST(Orthographic, PointsNextToAPoleComeBack) {
  testing::Expect_Near_Pole_Round_Trips(SETUPS, Set, Convert_Geodetic_To_Orthographic,
                                        Convert_Orthographic_To_Geodetic);
}

}  // namespace
}  // namespace graticule
