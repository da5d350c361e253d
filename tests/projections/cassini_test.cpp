#include "projections/cassini.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/angles.h"
#include "projections/projection_checks.h"

namespace graticule {
namespace {

constexpr double D = DEG_TO_RAD;
const double NaN = std::nan("");

struct Cass_Setup {
  const char* name;
  double lat0, lon0, fe, fn;
};

const Cass_Setup SETUPS[] = {
    {"initial", 0, 0, 0, 0},
    {"mid latitude", 52 * D, 13.5 * D, 40000, 10000},
    {"southern", -35 * D, 175 * D, 0, 0},
};

uint32_t Set(const Cass_Setup& s) {
  return Set_Cassini_Parameters(WGS84_A, WGS84_F, s.lat0, s.lon0, s.fe, s.fn);
}

// PROJ's cass of a setup.
std::string Peer_Definition(const Cass_Setup& s) {
  return testing::Origin_Definition("cass", s.lat0, s.lon0, s.fe, s.fn, testing::WGS84_ELLIPSOID);
}

// Within 4 degrees of the central meridian, where the series hold.
template <typename Check>
void For_Points(const Cass_Setup& s, Check check) {
  for (double lat = -80; lat <= 80; lat += 8) {
    for (double dlon = -3.75; dlon <= 3.75; dlon += 0.75) {
      check(lat * D, Wrap_Longitude(s.lon0 + dlon * D));
    }
  }
}

// PROJ's cass evaluates the same series, with an exact meridian distance and
// footpoint where the engine takes four-term series: the forwards agree to
// a few millimetres, the inverses (whose series are truncated after D^5) to
// a few centimetres.
TEST(Cassini, MatchesProj) {
#ifdef GRATICULE_HAVE_PROJ
  for (const Cass_Setup& s : SETUPS) {
    ASSERT_EQ(Set(s), 0u) << s.name;
    testing::Proj_Peer peer(Peer_Definition(s));
    ASSERT_TRUE(peer.Usable());
    For_Points(s, [&](double lat, double lon) {
      testing::Expect_Matches_Peer(peer, Convert_Geodetic_To_Cassini, Convert_Cassini_To_Geodetic,
                                   lat, lon, 5e-3, 3e-8, testing::Point_Label(s.name, lat, lon));
    });
  }
#else
  GTEST_SKIP() << "PROJ not available";
#endif
}

TEST(Cassini, RoundTrip) {
  for (const Cass_Setup& s : SETUPS) {
    ASSERT_EQ(Set(s), 0u) << s.name;
    For_Points(s, [&](double lat, double lon) {
      testing::Expect_Point_Round_Trip(Convert_Geodetic_To_Cassini, Convert_Cassini_To_Geodetic,
                                       lat, lon, 1e-6 * D, testing::Point_Label(s.name, lat, lon));
    });
  }
}

TEST(Cassini, SetterChecksAndGetter) {
  struct Case {
    const char* name;
    double a, f, lat0, lon0;
    uint32_t bits;
  } cases[] = {
      {"bounds", WGS84_A, 1 / 350.0, -PI_OVER_2, -PI, 0},
      {"a", -1, WGS84_F, 0, 0, CASS_A_ERROR},
      {"1/f", WGS84_A, 1 / 249.0, 0, 0, CASS_INV_F_ERROR},
      {"origin latitude", WGS84_A, WGS84_F, 1.6, 0, CASS_ORIGIN_LAT_ERROR},
      {"central meridian", WGS84_A, WGS84_F, 0, 6.3, CASS_CENT_MER_ERROR},
      {"NaN", NaN, NaN, NaN, NaN,
       CASS_A_ERROR | CASS_INV_F_ERROR | CASS_ORIGIN_LAT_ERROR | CASS_CENT_MER_ERROR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Set_Cassini_Parameters(c.a, c.f, c.lat0, c.lon0, 0, 0), c.bits) << c.name;
  }
  ASSERT_EQ(Set_Cassini_Parameters(WGS84_A, WGS84_F, 10 * D, 300 * D, 5, 6), 0u);
  EXPECT_NE(Set_Cassini_Parameters(WGS84_A, WGS84_F, 0, NaN, 0, 0), 0u);
  double v[6];
  Get_Cassini_Parameters(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  const double expected[6] = {WGS84_A, WGS84_F, 10 * D, -60 * D, 5, 6};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], expected[i], 1e-15) << i;
}

TEST(Cassini, ForwardEdges) {
  struct Case {
    const char* name;
    double lon0, lat, lon;
    uint32_t bits;
  } cases[] = {
      {"4 degrees exactly", 0, 30 * D, 0.06981317007977318, 0},
      {"a hair more", 0, 30 * D, 0.0698131700797732, CASS_LON_WARNING},
      // The difference is wrapped: 359 degrees is 1 degree from 0.
      {"359 degrees", 0, 30 * D, 359 * D, 0},
      {"181 degrees from 180", 180 * D, 30 * D, 181 * D - TWO_PI, 0},
      {"270 degrees", 0, 30 * D, 270 * D, CASS_LON_WARNING},
      {"NaN", 0, NaN, NaN, CASS_LAT_ERROR | CASS_LON_ERROR},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Set_Cassini_Parameters(WGS84_A, WGS84_F, 0, c.lon0, 0, 0), 0u);
    double e = NaN, n = NaN;
    EXPECT_EQ(Convert_Geodetic_To_Cassini(c.lat, c.lon, &e, &n), c.bits) << c.name;
    if (!(c.bits & (CASS_LAT_ERROR | CASS_LON_ERROR))) {
      EXPECT_TRUE(std::isfinite(e) && std::isfinite(n)) << c.name;
    }
  }
  ASSERT_EQ(Set_Cassini_Parameters(WGS84_A, WGS84_F, 0, 0, 0, 0), 0u);
  double e = 0, n = 0;
  EXPECT_EQ(Convert_Geodetic_To_Cassini(45 * D, 5 * D, &e, &n), CASS_LON_WARNING);
  EXPECT_NEAR(e, 393983.65, 0.005);
  EXPECT_NEAR(n, 4997123.34, 0.005);
  ASSERT_EQ(Set(SETUPS[1]), 0u);
  EXPECT_EQ(Convert_Geodetic_To_Cassini(SETUPS[1].lat0, SETUPS[1].lon0, &e, &n), 0u);
  EXPECT_NEAR(e, SETUPS[1].fe, 1e-9);
  EXPECT_NEAR(n, SETUPS[1].fn, 1e-9);
}

TEST(Cassini, InverseWindowAndWarnings) {
  // The northing window has 0.1 m of slack beyond the limit the setter finds.
  double e = 0, top = 0, lat = 0, lon = 0;
  Convert_Geodetic_To_Cassini(31 * D, PI, &e, &top);
  EXPECT_EQ(Convert_Cassini_To_Geodetic(0, top + 0.05, &lat, &lon) & CASS_NORTHING_ERROR, 0u);
  EXPECT_EQ(Convert_Cassini_To_Geodetic(0, top + 0.2, &lat, &lon), CASS_NORTHING_ERROR);
  // Before any set the limit is the setter's own, to the last bit.
  EXPECT_EQ(Convert_Cassini_To_Geodetic(0, top + 0.1, &lat, &lon) & CASS_NORTHING_ERROR, 0u);
  EXPECT_EQ(Convert_Cassini_To_Geodetic(0, std::nextafter(top + 0.1, 1e300), &lat, &lon),
            CASS_NORTHING_ERROR);
  EXPECT_EQ(Convert_Cassini_To_Geodetic(20037508.5, 0, &lat, &lon), CASS_EASTING_ERROR);
  EXPECT_EQ(Convert_Cassini_To_Geodetic(NaN, NaN, &lat, &lon),
            CASS_EASTING_ERROR | CASS_NORTHING_ERROR);
  // 600 km east at 30 degrees is more than 4 degrees away.
  EXPECT_EQ(Convert_Cassini_To_Geodetic(600000, 3300000, &lat, &lon), CASS_LON_WARNING);
  // With the central meridian at 180, a result at -179 degrees is 1 degree away.
  ASSERT_EQ(Set_Cassini_Parameters(WGS84_A, WGS84_F, 0, PI, 0, 0), 0u);
  double n = 0;
  ASSERT_EQ(Convert_Geodetic_To_Cassini(30 * D, -179 * D, &e, &n), 0u);
  EXPECT_EQ(Convert_Cassini_To_Geodetic(e, n, &lat, &lon), 0u);
  EXPECT_NEAR(lon, -179 * D, 1e-9);
}

// A footpoint on a pole is returned as the pole on the central meridian
// even 10 km east of it; the warning says so. A point 30 m short of the pole
// is no longer put on it (its footpoint lies beyond the pole's band): half a
// metre east it converts without a warning, 10 km west the series are far
// outside their range and warn.
TEST(Cassini, PoleSnapWarnsWhenItMovesThePoint) {
  ASSERT_EQ(Set(SETUPS[1]), 0u);
  double e = 0, pole = 0;
  ASSERT_EQ(Convert_Geodetic_To_Cassini(PI_OVER_2, SETUPS[1].lon0, &e, &pole), 0u);
  struct Case {
    const char* name;
    double dx, dy;
    uint32_t bits;
  } cases[] = {
      {"on the central meridian", 0, 0, 0},
      {"half a metre east, just short of the pole", 0.5, -30, 0},
      {"10 km east", 10000, 0, CASS_LON_WARNING},
      {"10 km west", -10000, -30, CASS_LON_WARNING},
  };
  for (const Case& c : cases) {
    double lat = 0, lon = 0;
    EXPECT_EQ(Convert_Cassini_To_Geodetic(SETUPS[1].fe + c.dx, pole + c.dy, &lat, &lon), c.bits)
        << c.name;
    if (c.dy == 0) {
      EXPECT_EQ(lat, PI_OVER_2) << c.name;
      EXPECT_EQ(lon, SETUPS[1].lon0) << c.name;
    } else if (c.bits == 0) {
      EXPECT_LT(lat, PI_OVER_2) << c.name;
    }
  }
}

// Footpoints within 1e-5 rad of a pole (64 m) used to give the pole itself:
// points near the central meridian close to a pole moved by up to 64 m.
TEST(Cassini, PointsNearAPoleKeepTheirPlace) {
#ifdef GRATICULE_HAVE_PROJ
  for (const Cass_Setup& s : SETUPS) {
    ASSERT_EQ(Set(s), 0u) << s.name;
    testing::Proj_Peer peer(Peer_Definition(s));
    ASSERT_TRUE(peer.Usable());
    testing::Expect_Inverts_Peer_Near_Poles(peer, Convert_Cassini_To_Geodetic, s.lon0,
                                            {1e-5, 3e-6, 1e-6, 1e-7, 1e-8},
                                            {-3.9, -1.0, 0.0, 0.01, 2.5}, s.name);
  }
#else
  GTEST_SKIP() << "PROJ not available";
#endif
}

}  // namespace
}  // namespace graticule
