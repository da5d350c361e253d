#include "projections/polyconic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/angles.h"
#include "projections/projection_checks.h"

namespace graticule {
namespace {

constexpr double D = DEG_TO_RAD;
const double NaN = std::nan("");

struct Poly_Setup {
  const char* name;
  double lat0, lon0, fe, fn;
};

const Poly_Setup SETUPS[] = {
    {"initial", 0, 0, 0, 0},
    {"mid latitude", 40 * D, -96 * D, 500000, 200000},
    {"southern", -30 * D, 135 * D, 0, 10000000},
};

uint32_t Set(const Poly_Setup& s) {
  return Set_Polyconic_Parameters(WGS84_A, WGS84_F, s.lat0, s.lon0, s.fe, s.fn);
}

// PROJ's poly of a setup.
std::string Peer_Definition(const Poly_Setup& s) {
  return testing::Origin_Definition("poly", s.lat0, s.lon0, s.fe, s.fn, testing::WGS84_ELLIPSOID);
}

template <typename Check>
void For_Points(const Poly_Setup& s, Check check) {
  for (double lat = -80; lat <= 80; lat += 10) {
    for (double dlon = -60; dlon <= 60; dlon += 12) {
      check(lat * D, Wrap_Longitude(s.lon0 + dlon * D));
    }
  }
}

// PROJ's poly uses the same formulas with an exact meridian distance; the
// four-term series here differs from it by a millimetre or so.
TEST(Polyconic, MatchesProj) {
#ifdef GRATICULE_HAVE_PROJ
  for (const Poly_Setup& s : SETUPS) {
    ASSERT_EQ(Set(s), 0u) << s.name;
    testing::Proj_Peer peer(Peer_Definition(s));
    ASSERT_TRUE(peer.Usable());
    For_Points(s, [&](double lat, double lon) {
      testing::Expect_Matches_Peer(peer, Convert_Geodetic_To_Polyconic,
                                   Convert_Polyconic_To_Geodetic, lat, lon, 5e-3, 1e-8,
                                   testing::Point_Label(s.name, lat, lon));
    });
  }
#else
  GTEST_SKIP() << "PROJ not available";
#endif
}

// Within 80 degrees of the equator and 60 of the central meridian the
// damped iteration returns the point to well within 1e-6 degrees.
TEST(Polyconic, RoundTrip) {
  for (const Poly_Setup& s : SETUPS) {
    ASSERT_EQ(Set(s), 0u) << s.name;
    For_Points(s, [&](double lat, double lon) {
      testing::Expect_Point_Round_Trip(Convert_Geodetic_To_Polyconic, Convert_Polyconic_To_Geodetic,
                                       lat, lon, 1e-6 * D, testing::Point_Label(s.name, lat, lon));
    });
  }
}

TEST(Polyconic, SetterChecksAndWindows) {
  struct Case {
    const char* name;
    double a, f, lat0, lon0;
    uint32_t bits;
  } cases[] = {
      {"bounds", WGS84_A, 1 / 250.0, PI_OVER_2, TWO_PI, 0},
      {"a", 0, WGS84_F, 0, 0, POLY_A_ERROR},
      {"1/f", WGS84_A, 1 / 351.0, 0, 0, POLY_INV_F_ERROR},
      {"origin latitude", WGS84_A, WGS84_F, -1.6, 0, POLY_ORIGIN_LAT_ERROR},
      {"central meridian", WGS84_A, WGS84_F, 0, -3.2, POLY_CENT_MER_ERROR},
      {"NaN", NaN, NaN, NaN, NaN,
       POLY_A_ERROR | POLY_INV_F_ERROR | POLY_ORIGIN_LAT_ERROR | POLY_CENT_MER_ERROR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Set_Polyconic_Parameters(c.a, c.f, c.lat0, c.lon0, 0, 0), c.bits) << c.name;
  }
  // Central meridian -60: easting window [FE - 19926189, FE + 20037509].
  ASSERT_EQ(Set_Polyconic_Parameters(WGS84_A, WGS84_F, 0, -60 * D, 1000, 0), 0u);
  EXPECT_NE(Set_Polyconic_Parameters(WGS84_A, WGS84_F, NaN, 0, 0, 0), 0u);
  double v[6];
  Get_Polyconic_Parameters(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  const double expected[6] = {WGS84_A, WGS84_F, 0, -60 * D, 1000, 0};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], expected[i], 1e-15) << i;
  struct Window {
    double easting;
    uint32_t bits;
  } windows[] = {{1000 - 19926189.0, 0},
                 {1000 - 19926190.0, POLY_EASTING_ERROR},
                 {1000 + 20037509.0, 0},
                 {1000 + 20037510.0, POLY_EASTING_ERROR}};
  for (const Window& w : windows) {
    double lat = 0, lon = 0;
    EXPECT_EQ(Convert_Polyconic_To_Geodetic(w.easting, 1000, &lat, &lon) & POLY_EASTING_ERROR,
              w.bits)
        << w.easting;
  }
}

TEST(Polyconic, Edges) {
  double e = 0, n = 0, lat = 0, lon = 0;
  EXPECT_EQ(Convert_Geodetic_To_Polyconic(0, 10 * D, &e, &n), 0u);
  EXPECT_NEAR(e, 1113194.9079327357, 1e-8);
  EXPECT_EQ(n, 0.0);
  EXPECT_EQ(Convert_Geodetic_To_Polyconic(NaN, NaN, &e, &n), POLY_LAT_ERROR | POLY_LON_ERROR);
  // Latitudes so close to the equator that N cot phi overflows gave NaN and
  // infinities as success; they lie on the equator to any precision.
  for (double tiny : {1e-305, -1e-310, 5e-324}) {
    for (double lon : {0.0, 10 * D}) {
      EXPECT_EQ(Convert_Geodetic_To_Polyconic(tiny, lon, &e, &n), 0u) << tiny;
      EXPECT_NEAR(e, WGS84_A * lon, 1e-8) << tiny;
      EXPECT_NEAR(n, 0.0, 1e-8) << tiny;
    }
  }
  EXPECT_EQ(Convert_Polyconic_To_Geodetic(NaN, 0, &lat, &lon), POLY_EASTING_ERROR);
  // A pole inverts to the central meridian.
  ASSERT_EQ(Set_Polyconic_Parameters(WGS84_A, WGS84_F, 0, 30 * D, 0, 0), 0u);
  ASSERT_EQ(Convert_Geodetic_To_Polyconic(PI_OVER_2, 30 * D, &e, &n), 0u);
  EXPECT_EQ(Convert_Polyconic_To_Geodetic(e, n, &lat, &lon), 0u);
  EXPECT_NEAR(lat, PI_OVER_2, 1e-6);
  EXPECT_EQ(lon, 30 * D);
}

// The warning is made on the wrapped difference: 359 degrees is one degree
// from a central meridian of 0 and used to warn.
TEST(Polyconic, WarningTestsTheWrappedDifference) {
  struct Case {
    double lon0, lon;
    uint32_t bits;
  } cases[] = {{0, 359 * D, 0},
               {0, 100 * D, POLY_LON_WARNING},
               {0, 260 * D, POLY_LON_WARNING},
               {170 * D, -170 * D, 0}};
  for (const Case& c : cases) {
    ASSERT_EQ(Set_Polyconic_Parameters(WGS84_A, WGS84_F, 0, c.lon0, 0, 0), 0u);
    double e = NaN, n = NaN;
    EXPECT_EQ(Convert_Geodetic_To_Polyconic(30 * D, c.lon, &e, &n), c.bits) << c.lon / D;
    EXPECT_TRUE(std::isfinite(e) && std::isfinite(n));
  }
}

// Northings within a metre of the equator's used to give latitude 0 exactly.
TEST(Polyconic, NoMeasurableSnapAtTheEquator) {
  ASSERT_EQ(Set(SETUPS[1]), 0u);
  for (double lat : {1e-7, -5e-8}) {
    testing::Expect_Point_Round_Trip(Convert_Geodetic_To_Polyconic, Convert_Polyconic_To_Geodetic,
                                     lat, -90 * D, 1e-11, "near the equator");
  }
  // On the equator itself the band still answers.
  testing::Expect_Point_Round_Trip(Convert_Geodetic_To_Polyconic, Convert_Polyconic_To_Geodetic, 0,
                                   -90 * D, 1e-12, "on the equator");
}

// Across the whole window the inverse either answers with a finite point or
// refuses: no NaN, no endless loop. A point whose latitude the damped
// iteration left too far off had |x K| > 1 there and was refused; the
// polished latitude gives it its place 128 degrees west of the central
// meridian, and the forward takes it back.
TEST(Polyconic, InverseOverTheWindowNeverReturnsNaN) {
  for (double e = -20000000; e <= 20000000; e += 2000000) {
    for (double n = -15000000; n <= 15000000; n += 1500000) {
      double lat = NaN, lon = NaN;
      if (Convert_Polyconic_To_Geodetic(e, n, &lat, &lon) != 0) continue;
      EXPECT_TRUE(std::isfinite(lat) && std::isfinite(lon)) << e << " " << n;
    }
  }
  double lat = 0, lon = 0, e = 0, n = 0;
  ASSERT_EQ(Convert_Polyconic_To_Geodetic(-6437509, -11398214, &lat, &lon), 0u);
  EXPECT_EQ(Convert_Geodetic_To_Polyconic(lat, lon, &e, &n), POLY_LON_WARNING);
  EXPECT_NEAR(e, -6437509, 1e-3);
  EXPECT_NEAR(n, -11398214, 1e-3);
}

// The damped iteration stops while its steps still shrink slowly: near the
// poles and far from the central meridian it left the latitude metres off
// (30 m at 3e-6 rad from a pole), within 1e-5 rad of a pole the longitude
// became the central meridian, and some points near a pole were refused.
// PROJ's images of such points now come back within a millimetre, and
// forward and inverse far out agree to a tenth of one.
TEST(Polyconic, InverseFindsThePointNearThePolesAndFarOut) {
#ifdef GRATICULE_HAVE_PROJ
  for (const Poly_Setup& s : SETUPS) {
    ASSERT_EQ(Set(s), 0u) << s.name;
    testing::Proj_Peer peer(Peer_Definition(s));
    ASSERT_TRUE(peer.Usable());
    testing::Expect_Inverts_Peer_Near_Poles(peer, Convert_Polyconic_To_Geodetic, s.lon0,
                                            {1e-2, 2.4e-4, 1e-4, 1e-5, 3e-6, 1e-7, 1e-9},
                                            {-89, -60, -4, -1.1, 0, 0.3, 45, 89}, s.name);
    // Far out the forward's series and PROJ's exact meridian distance
    // differ by a millimetre: the module's own forward is the reference.
    for (const testing::Grid& far :
         {testing::Grid{60, 88, 7, 60, 90, 10}, testing::Grid{-88, -60, 7, -90, -60, 10}}) {
      testing::Expect_Round_Trip(Convert_Geodetic_To_Polyconic, Convert_Polyconic_To_Geodetic,
                                 s.lon0, far, 1e-4);
    }
  }
#else
  GTEST_SKIP() << "PROJ not available";
#endif
}

}  // namespace
}  // namespace graticule
