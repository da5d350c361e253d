#include "projections/stereographic.h"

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
    {"oblique", 45 * D, 0.5 * D, 0, 0},
    {"oblique south", -60 * D, 120 * D, 500000, -300000},
    {"north polar", 90 * D, 30 * D, 0, 0},
    {"south polar", -90 * D, -150 * D, 100, 200},
};

uint32_t Set(const testing::Origin_Setup& s) {
  return Set_Stereographic_Parameters(WGS84_A, WGS84_F, s.lat0, s.lon0, s.fe, s.fn);
}

// PROJ's stere on a sphere of radius Ra with k_0 = 1 is the same projection.
TEST(Stereographic, MatchesProjOnTheRaSphere) {
#ifdef GRATICULE_HAVE_PROJ
  testing::Expect_Matches_Peer_Near_Centre(SETUPS, Set, "stere", Convert_Geodetic_To_Stereographic,
                                           Convert_Stereographic_To_Geodetic, 150 * D, 1e-6, 1e-11);
#else
  GTEST_SKIP() << "PROJ not available";
#endif
}

TEST(Stereographic, RoundTrip) {
  testing::Expect_Round_Trips_Near_Centre(SETUPS, Set, Convert_Geodetic_To_Stereographic,
                                          Convert_Stereographic_To_Geodetic, 150 * D, 1e-11);
}

TEST(Stereographic, SetterChecks) {
  struct Case {
    const char* name;
    double a, f, lat0, lon0;
    uint32_t bits;
  } cases[] = {
      {"bounds", WGS84_A, 1 / 350.0, -PI_OVER_2, TWO_PI, 0},
      {"a", 0, WGS84_F, 0, 0, STEREO_A_ERROR},
      {"1/f", WGS84_A, 0.0, 0, 0, STEREO_INV_F_ERROR},
      {"origin latitude", WGS84_A, WGS84_F, 90.001 * D, 0, STEREO_ORIGIN_LAT_ERROR},
      {"central meridian", WGS84_A, WGS84_F, 0, -180.001 * D, STEREO_CENT_MER_ERROR},
      {"NaN", NaN, NaN, NaN, NaN,
       STEREO_A_ERROR | STEREO_INV_F_ERROR | STEREO_ORIGIN_LAT_ERROR | STEREO_CENT_MER_ERROR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Set_Stereographic_Parameters(c.a, c.f, c.lat0, c.lon0, 0, 0), c.bits) << c.name;
  }
  ASSERT_EQ(Set_Stereographic_Parameters(WGS84_A, WGS84_F, 10 * D, 200 * D, 1, 2), 0u);
  EXPECT_NE(Set_Stereographic_Parameters(WGS84_A, WGS84_F, NaN, 0, 0, 0), 0u);
  double v[6];
  Get_Stereographic_Parameters(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  const double expected[6] = {WGS84_A, WGS84_F, 10 * D, -160 * D, 1, 2};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], expected[i], 1e-15) << i;
}

TEST(Stereographic, ForwardEdges) {
  struct Case {
    const char* name;
    double lat0, lat, lon;
    uint32_t bits;
    double easting, northing;
  } cases[] = {
      {"centre", 0, 0, 0, 0, 0, 0},
      {"antipode", 0, 0, PI, STEREO_LON_ERROR, 0, 0},
      {"north pole on the north polar aspect", PI_OVER_2, PI_OVER_2, 1, 0, 0, 0},
      {"equator from the north pole", PI_OVER_2, 0, 0, 0, 0, -2 * RA},
      {"south pole from the north pole", PI_OVER_2, -PI_OVER_2, 0, STEREO_LON_ERROR, 0, 0},
      {"meridian 0 lies north of the south pole", -PI_OVER_2, 0, 0, 0, 0, 2 * RA},
      {"latitude out of range", 0, -91 * D, 0, STEREO_LAT_ERROR, 0, 0},
      {"NaN", 0, NaN, NaN, STEREO_LAT_ERROR | STEREO_LON_ERROR, 0, 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Set_Stereographic_Parameters(WGS84_A, WGS84_F, c.lat0, 0, 0, 0), 0u);
    double e = 0, n = 0;
    EXPECT_EQ(Convert_Geodetic_To_Stereographic(c.lat, c.lon, &e, &n), c.bits) << c.name;
    if (c.bits) continue;
    EXPECT_NEAR(e, c.easting, 1e-6) << c.name;
    EXPECT_NEAR(n, c.northing, 1e-6) << c.name;
  }
}

TEST(Stereographic, InverseEdges) {
  // The easting window of an oblique aspect ends at the image of the point
  // 1 degree short of the antipode, central meridian 0.5 degrees or not.
  ASSERT_EQ(Set_Stereographic_Parameters(WGS84_A, WGS84_F, 45 * D, 0.5 * D, 0, 0), 0u);
  double edge = 0, n = 0, lat = 0, lon = 0;
  ASSERT_EQ(Convert_Geodetic_To_Stereographic(-45 * D, 179.5 * D, &edge, &n), 0u);
  EXPECT_EQ(Convert_Stereographic_To_Geodetic(edge, 0, &lat, &lon), 0u);
  EXPECT_EQ(Convert_Stereographic_To_Geodetic(edge + 1, 0, &lat, &lon), STEREO_EASTING_ERROR);
  EXPECT_EQ(Convert_Stereographic_To_Geodetic(0, 1460090227.0, &lat, &lon), STEREO_NORTHING_ERROR);
  EXPECT_EQ(Convert_Stereographic_To_Geodetic(NaN, NaN, &lat, &lon),
            STEREO_EASTING_ERROR | STEREO_NORTHING_ERROR);
  // Within 1e-10 m of the false origin: the centre exactly.
  EXPECT_EQ(Convert_Stereographic_To_Geodetic(5e-11, 0, &lat, &lon), 0u);
  EXPECT_EQ(lat, 45 * D);
  EXPECT_EQ(lon, 0.5 * D);
}

// Within about 0.05 degrees of a pole (but not on it) the point 1 degree
// short of the antipode, on which the setter sizes the easting window, has no
// image; the window then collapsed onto the false easting and every other
// point was refused.
TEST(Stereographic, NearPolarOriginKeepsTheEastingWindow) {
  struct Case {
    const char* name;
    double lat0, fe;
  } cases[] = {
      {"0.04 degrees from the north pole", 89.96 * D, 0},
      {"1e-4 degrees from the north pole", 89.9999 * D, 500000},
      {"0.01 degrees from the south pole", -89.99 * D, -200000},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Set_Stereographic_Parameters(WGS84_A, WGS84_F, c.lat0, 0, c.fe, 0), 0u) << c.name;
    const double lat = c.lat0 > 0 ? 80 * D : -80 * D;
    testing::Expect_Point_Round_Trip(Convert_Geodetic_To_Stereographic,
                                     Convert_Stereographic_To_Geodetic, lat, 40 * D, 1e-11, c.name);
    double e = 0, n = 0;
    EXPECT_EQ(Convert_Stereographic_To_Geodetic(c.fe + 1460090226.0, 0, &e, &n), 0u) << c.name;
  }
}

// The pole's own image sent an arcsine argument just past 1 for some origin
// latitudes, and the inverse returned NaN.
TEST(Stereographic, PoleImageInvertsForEveryOriginLatitude) {
  for (double lat0 = -89.75; lat0 <= 89.75; lat0 += 0.25) {
    ASSERT_EQ(Set_Stereographic_Parameters(WGS84_A, WGS84_F, lat0 * D, 0, 0, 0), 0u);
    for (double pole : {PI_OVER_2, -PI_OVER_2}) {
      double e = 0, n = 0, lat = 0, lon = 0;
      if (std::fabs(pole - lat0 * D) > 170 * D) continue;  // beyond the window
      ASSERT_EQ(Convert_Geodetic_To_Stereographic(pole, 0, &e, &n), 0u);
      ASSERT_EQ(Convert_Stereographic_To_Geodetic(e, n, &lat, &lon), 0u);
      EXPECT_NEAR(lat, pole, 1e-7) << lat0;
      EXPECT_TRUE(std::isfinite(lon)) << lat0;
    }
  }
}

// Latitudes below 2.2e-8 and longitudes below 2e-7 rad used to be set to 0,
// and longitudes a little beyond pi to pi: moves of up to 22 m.
TEST(Stereographic, NoMeasurableSnaps) {
  struct Case {
    const char* name;
    double lon0, lat, lon;
  } cases[] = {
      {"latitude near zero", 0, 1e-8, 10 * D},
      {"longitude near zero", 0, 20 * D, 1e-7},
      {"longitude just past pi", PI, 10 * D, -PI + 1e-6},
      {"longitude further past pi", PI, 10 * D, -PI + 1e-5},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Set_Stereographic_Parameters(WGS84_A, WGS84_F, 30 * D, c.lon0, 0, 0), 0u);
    double e = 0, n = 0, lat = 0, lon = 0;
    ASSERT_EQ(Convert_Geodetic_To_Stereographic(c.lat, c.lon, &e, &n), 0u);
    ASSERT_EQ(Convert_Stereographic_To_Geodetic(e, n, &lat, &lon), 0u);
    EXPECT_NEAR(lat, c.lat, 1e-13) << c.name;
    EXPECT_NEAR(lon, c.lon, 1e-13) << c.name;
  }
}

// Points within a few metres of a pole came back from the inverse up to
// 13 cm off: the arcsine of a sine next to 1 keeps only half its digits.
TEST(Stereographic, PointsNextToAPoleComeBack) {
  testing::Expect_Near_Pole_Round_Trips(SETUPS, Set, Convert_Geodetic_To_Stereographic,
                                        Convert_Stereographic_To_Geodetic);
}

}  // namespace
}  // namespace graticule
