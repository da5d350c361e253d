#include "projections/oblique_mercator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/angles.h"
#include "projections/projection_checks.h"

namespace graticule {
namespace {

constexpr double D = DEG_TO_RAD;
const double NaN = std::nan("");

struct Omerc_Setup {
  const char* name;
  double lat0, lat1, lon1, lat2, lon2, fe, fn, k0;
  double lon_c;  // longitude of the central line's origin, degrees (rounded)
};

const Omerc_Setup SETUPS[] = {
    {"initial", 45 * D, 40 * D, -5 * D, 50 * D, 5 * D, 0, 0, 1.0, -26.78},
    {"southern", -30 * D, -20 * D, 100 * D, -40 * D, 130 * D, 500000, 200000, 0.9996, 0},
    {"across the antimeridian", 20 * D, 10 * D, 175 * D, 30 * D, -175 * D, 0, 0, 1.0, 0},
};

uint32_t Set(const Omerc_Setup& s) {
  return Set_Oblique_Mercator_Parameters(WGS84_A, WGS84_F, s.lat0, s.lat1, s.lon1, s.lat2, s.lon2,
                                         s.fe, s.fn, s.k0);
}

// Points within 60 degrees of the two points' midpoint meridian, where the
// grid does not fold over, and where the forward converts without warning.
template <typename Check>
void For_Points(const Omerc_Setup& s, Check check) {
  const double midpoint = s.lon1 + std::remainder(s.lon2 - s.lon1, TWO_PI) / 2;
  for (double lat = -80; lat <= 80; lat += 16) {
    for (double dlon = -60; dlon <= 60; dlon += 15) {
      const double lon = Wrap_Longitude(midpoint + dlon * D);
      double e = 0, n = 0;
      if (Convert_Geodetic_To_Oblique_Mercator(lat * D, lon, &e, &n) == 0) check(lat * D, lon);
    }
  }
}

// PROJ's omerc with lat_1/lon_1/lat_2/lon_2 is the same two-point form with
// the grid rotated by alpha_c and the origin moved to the projection centre.
// PROJ takes u by atan2 where the engine takes atan, which agree while the
// point is within 90 degrees of the central line's origin; the points
// compared stay well inside that.
std::string Peer_Definition(const Omerc_Setup& s) {
  using testing::Degrees;
  return testing::Origin_Definition("omerc", s.lat0, 0, s.fe, s.fn, testing::WGS84_ELLIPSOID) +
         " +lat_1=" + Degrees(s.lat1) + " +lon_1=" + Degrees(s.lon1) +
         " +lat_2=" + Degrees(s.lat2) + " +lon_2=" + Degrees(s.lon2) +
         " +k_0=" + std::to_string(s.k0);
}

TEST(ObliqueMercator, MatchesProj) {
#ifdef GRATICULE_HAVE_PROJ
  for (const Omerc_Setup& s : SETUPS) {
    ASSERT_EQ(Set(s), 0u) << s.name;
    testing::Proj_Peer peer(Peer_Definition(s));
    ASSERT_TRUE(peer.Usable()) << s.name;
    For_Points(s, [&](double lat, double lon) {
      testing::Expect_Matches_Peer(peer, Convert_Geodetic_To_Oblique_Mercator,
                                   Convert_Oblique_Mercator_To_Geodetic, lat, lon, 1e-5, 1e-9,
                                   testing::Point_Label(s.name, lat, lon));
    });
  }
#else
  GTEST_SKIP() << "PROJ not available";
#endif
}

TEST(ObliqueMercator, RoundTrip) {
  for (const Omerc_Setup& s : SETUPS) {
    ASSERT_EQ(Set(s), 0u) << s.name;
    For_Points(s, [&](double lat, double lon) {
      testing::Expect_Point_Round_Trip(Convert_Geodetic_To_Oblique_Mercator,
                                       Convert_Oblique_Mercator_To_Geodetic, lat, lon, 1e-9,
                                       testing::Point_Label(s.name, lat, lon));
    });
  }
}

TEST(ObliqueMercator, SetterChecks) {
  struct Case {
    const char* name;
    double a, f, lat0, lat1, lon1, lat2, lon2, k0;
    uint32_t bits;
  } cases[] = {
      {"valid", WGS84_A, WGS84_F, 45 * D, 40 * D, -5 * D, 50 * D, 5 * D, 1, 0},
      {"latitude 2 of zero", WGS84_A, WGS84_F, 10 * D, 40 * D, -5 * D, 0, 5 * D, 1, 0},
      {"scale bounds", WGS84_A, WGS84_F, 45 * D, 40 * D, -5 * D, 50 * D, 5 * D, 3.0, 0},
      {"a", -1, WGS84_F, 45 * D, 40 * D, -5 * D, 50 * D, 5 * D, 1, OMERC_A_ERROR},
      {"1/f", WGS84_A, 1 / 249.0, 45 * D, 40 * D, -5 * D, 50 * D, 5 * D, 1, OMERC_INV_F_ERROR},
      {"origin at the pole", WGS84_A, WGS84_F, PI_OVER_2, 40 * D, -5 * D, 50 * D, 5 * D, 1,
       OMERC_ORIGIN_LAT_ERROR},
      {"latitude 1 of zero", WGS84_A, WGS84_F, 45 * D, 0, -5 * D, 50 * D, 5 * D, 1,
       OMERC_LAT1_ERROR},
      {"latitude 2 at the pole", WGS84_A, WGS84_F, 45 * D, 40 * D, -5 * D, -PI_OVER_2, 5 * D, 1,
       OMERC_LAT2_ERROR | OMERC_DIFF_HEMISPHERE_ERROR},
      {"equal latitudes", WGS84_A, WGS84_F, 45 * D, 30 * D, -5 * D, 30 * D, 5 * D, 1,
       OMERC_LAT1_LAT2_ERROR},
      {"hemispheres", WGS84_A, WGS84_F, 45 * D, 30 * D, -5 * D, -10 * D, 5 * D, 1,
       OMERC_DIFF_HEMISPHERE_ERROR},
      {"longitudes", WGS84_A, WGS84_F, 45 * D, 40 * D, -181 * D, 50 * D, 361 * D, 1,
       OMERC_LON1_ERROR | OMERC_LON2_ERROR},
      {"scale", WGS84_A, WGS84_F, 45 * D, 40 * D, -5 * D, 50 * D, 5 * D, 0.29,
       OMERC_SCALE_FACTOR_ERROR},
      {"NaN everywhere", NaN, NaN, NaN, NaN, NaN, NaN, NaN, NaN,
       OMERC_A_ERROR | OMERC_INV_F_ERROR | OMERC_ORIGIN_LAT_ERROR | OMERC_LAT1_ERROR |
           OMERC_LAT2_ERROR | OMERC_LON1_ERROR | OMERC_LON2_ERROR | OMERC_SCALE_FACTOR_ERROR},
      // The central line through the initial points turns back before 70
      // degrees: |D sin gamma0| > 1 left alpha_c NaN.
      {"central line short of the origin latitude", WGS84_A, WGS84_F, 70 * D, 40 * D, -5 * D,
       50 * D, 5 * D, 1, OMERC_ORIGIN_LAT_ERROR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Set_Oblique_Mercator_Parameters(c.a, c.f, c.lat0, c.lat1, c.lon1, c.lat2, c.lon2, 0,
                                              0, c.k0),
              c.bits)
        << c.name;
  }
}

TEST(ObliqueMercator, GetterReturnsAdjustedLongitude2AndFailedSetKeepsAll) {
  ASSERT_EQ(Set(SETUPS[2]), 0u);
  EXPECT_EQ(Set_Oblique_Mercator_Parameters(WGS84_A, WGS84_F, 70 * D, 40 * D, -5 * D, 50 * D, 5 * D,
                                            0, 0, 1),
            OMERC_ORIGIN_LAT_ERROR);
  double v[10];
  Get_Oblique_Mercator_Parameters(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                                  &v[9]);
  const double expected[10] = {WGS84_A, WGS84_F, 20 * D, 10 * D, 175 * D,
                               30 * D,  185 * D, 0,      0,      1.0};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(v[i], expected[i], 1e-15) << i;
}

TEST(ObliqueMercator, InitialParametersAndTheirConstants) {
  // The false origin is the projection centre: latitude 45 on the central line.
  double lat = 0, lon = 0;
  EXPECT_EQ(Convert_Oblique_Mercator_To_Geodetic(0, 0, &lat, &lon), 0u);
  EXPECT_NEAR(lat, 45 * D, 1e-10);
  EXPECT_NEAR(lon, -0.5465 * D, 1e-4 * D);
  // The initial constants are those the setter derives.
  double before[2], after[2];
  Convert_Geodetic_To_Oblique_Mercator(60 * D, 30 * D, &before[0], &before[1]);
  ASSERT_EQ(Set(SETUPS[0]), 0u);
  Convert_Geodetic_To_Oblique_Mercator(60 * D, 30 * D, &after[0], &after[1]);
  EXPECT_NEAR(before[0], after[0], 1e-8);
  EXPECT_NEAR(before[1], after[1], 1e-8);
}

TEST(ObliqueMercator, ForwardEdges) {
  struct Case {
    const char* name;
    double lat, lon;
    uint32_t bits;
  } cases[] = {
      {"north pole", PI_OVER_2, 0, 0},
      {"south pole", -PI_OVER_2, 0, 0},
      {"95 degrees from the origin of the central line", 10 * D, (-26.78 + 95) * D,
       OMERC_LON_WARNING},
      {"latitude out of range", 91 * D, 0, OMERC_LAT_ERROR},
      {"longitude out of range", 0, 361 * D, OMERC_LON_ERROR},
      {"NaN", NaN, NaN, OMERC_LAT_ERROR | OMERC_LON_ERROR},
  };
  for (const Case& c : cases) {
    double e = NaN, n = NaN;
    EXPECT_EQ(Convert_Geodetic_To_Oblique_Mercator(c.lat, c.lon, &e, &n), c.bits) << c.name;
    if (!(c.bits & (OMERC_LAT_ERROR | OMERC_LON_ERROR))) {
      EXPECT_TRUE(std::isfinite(e) && std::isfinite(n)) << c.name;
    }
  }
  double lat = 0, lon = 0;
  EXPECT_EQ(Convert_Oblique_Mercator_To_Geodetic(40000001, 0, &lat, &lon), OMERC_EASTING_ERROR);
  EXPECT_EQ(Convert_Oblique_Mercator_To_Geodetic(0, NaN, &lat, &lon), OMERC_NORTHING_ERROR);
}

// Results within 2e-7 rad (over a metre) of zero used to be set to zero.
TEST(ObliqueMercator, NoMeasurableSnapToZero) {
  const double points[][2] = {{1.5e-7, -10 * D}, {30 * D, 1.5e-7}};
  for (const auto& p : points) {
    double e = 0, n = 0, lat = 0, lon = 0;
    ASSERT_EQ(Convert_Geodetic_To_Oblique_Mercator(p[0], p[1], &e, &n), 0u);
    ASSERT_EQ(Convert_Oblique_Mercator_To_Geodetic(e, n, &lat, &lon), 0u);
    EXPECT_NEAR(lat, p[0], 1e-12);
    EXPECT_NEAR(lon, p[1], 1e-12);
  }
}

// With the central line's origin near 180 degrees, a point at -179 is a
// degree or so away; the unwrapped difference made it 359 degrees.
TEST(ObliqueMercator, WarningTestsTheWrappedDifference) {
  ASSERT_EQ(Set(SETUPS[2]), 0u);
  double e = 0, n = 0, lat = 0, lon = 0;
  for (double lon_in : {-179 * D, 179 * D, 181 * D}) {
    EXPECT_EQ(Convert_Geodetic_To_Oblique_Mercator(20 * D, lon_in, &e, &n), 0u) << lon_in / D;
    EXPECT_EQ(Convert_Oblique_Mercator_To_Geodetic(e, n, &lat, &lon), 0u) << lon_in / D;
  }
  EXPECT_EQ(Convert_Geodetic_To_Oblique_Mercator(20 * D, 80 * D, &e, &n) & OMERC_LON_WARNING,
            OMERC_LON_WARNING);
}

// B exceeds 1, so between 90/B and 90 degrees from the central line's
// origin B dlon is past a right angle: the forward folded the grid over
// there, some 20000 km off, without its warning. Every point the forward
// converts without a warning matches PROJ, on a sweep round the globe.
TEST(ObliqueMercator, NoFoldWithoutTheWarning) {
#ifdef GRATICULE_HAVE_PROJ
  for (const Omerc_Setup& s : SETUPS) {
    ASSERT_EQ(Set(s), 0u) << s.name;
    testing::Proj_Peer peer(Peer_Definition(s));
    ASSERT_TRUE(peer.Usable()) << s.name;
    for (double lat : {-60.0, 0.0, 45.0, 80.0}) {
      for (double lon = -180; lon < 180; lon += 0.05) {
        double e = 0, n = 0;
        if (Convert_Geodetic_To_Oblique_Mercator(lat * D, lon * D, &e, &n) != 0) continue;
        testing::Expect_Matches_Peer(peer, Convert_Geodetic_To_Oblique_Mercator,
                                     Convert_Oblique_Mercator_To_Geodetic, lat * D, lon * D, 1e-5,
                                     1e-9, testing::Point_Label(s.name, lat * D, lon * D));
      }
    }
  }
#else
  GTEST_SKIP() << "PROJ not available";
#endif
}

// Points within some 90 m of a pole, where the sine of the aposphere
// latitude lies within 1e-10 of 1, all came back as the pole itself. PROJ's
// images of points next to either pole, within 60 degrees of the central
// line's origin, now come back within a millimetre.
TEST(ObliqueMercator, PointsNearAPoleKeepTheirPlace) {
#ifdef GRATICULE_HAVE_PROJ
  const Omerc_Setup& s = SETUPS[0];
  ASSERT_EQ(Set(s), 0u);
  testing::Proj_Peer peer(Peer_Definition(s));
  ASSERT_TRUE(peer.Usable());
  testing::Expect_Inverts_Peer_Near_Poles(peer, Convert_Oblique_Mercator_To_Geodetic, s.lon_c * D,
                                          {1e-4, 1e-5, 3e-6, 1e-7, 1e-8}, {-60, -25, 0, 10, 45},
                                          s.name);
#else
  GTEST_SKIP() << "PROJ not available";
#endif
}

}  // namespace
}  // namespace graticule
