/*
 * Checks the Albers equal-area conic conversions against PROJ, against their own inverse and at
 * the edges of their input. The module keeps one set of parameters for the whole process: a
 * successful setter call governs the conversions that follow, and a refused one leaves the earlier
 * set in force. The grid tests therefore set a cone from the shared table and stop if that fails.
 * Tests that convert without setting rely on the initial cone, with origin 45 N 0 E, parallels 40
 * and 50 and no false origin.
 */
#include "projections/albers_equal_area_conic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "common/angles.h"
#include "projections/projection_checks.h"

namespace graticule {
namespace {

constexpr double D = DEG_TO_RAD;
// Every ordered comparison with NaN is false, so a check written as "below minimum or above
// maximum" would let it through. The refusal cases use it to catch that.
const double NaN = std::nan("");

struct Albers_Setup {
  const char* name;
  // Angles in radians, false easting and northing in metres.
  double lat0, lon0, sp1, sp2, fe, fn;
};

// The cones differ in the sign and form of the cone constant n, which on a sphere is (sin sp1 +
// sin sp2) / 2. The southern cone has n < 0, the tangent cone has equal parallels, where a
// quotient of differences would be 0/0, and parallels of -10 and 40 still give a positive n, about
// 0.235.
const Albers_Setup SETUPS[] = {
    {"initial", 45 * D, 0, 40 * D, 50 * D, 0, 0},
    {"southern cone", -30 * D, 130 * D, -20 * D, -40 * D, 500000, 1000000},
    {"tangent cone", 30 * D, -100 * D, 30 * D, 30 * D, 0, 0},
    {"across the equator", 0, 10 * D, -10 * D, 40 * D, 0, 0},
};

uint32_t Set(const Albers_Setup& s) {
  return Set_Albers_Equal_Area_Conic_Parameters(WGS84_A, WGS84_F, s.lat0, s.lon0, s.sp1, s.sp2,
                                                s.fe, s.fn);
}

// PROJ's aea of a setup.
std::string Peer_Definition(const Albers_Setup& s) {
  return testing::Origin_Definition("aea", s.lat0, s.lon0, s.fe, s.fn, testing::WGS84_ELLIPSOID) +
         " +lat_1=" + testing::Degrees(s.sp1) + " +lat_2=" + testing::Degrees(s.sp2);
}

TEST(AlbersEqualAreaConic, MatchesProj) {
#ifdef GRATICULE_HAVE_PROJ
  for (const Albers_Setup& s : SETUPS) {
    // Going on after a refusal would compare PROJ's new cone with the module's previous one.
    ASSERT_EQ(Set(s), 0u) << s.name;
    testing::Proj_Peer peer(Peer_Definition(s));
    ASSERT_TRUE(peer.Usable());
    for (double lat = -80; lat <= 80; lat += 20) {
      for (double dlon = -150; dlon <= 150; dlon += 50) {
        // The sum can leave the usual range: 130 + 150 = 280 degrees in the southern cone is the
        // meridian of -80.
        const double lon = Wrap_Longitude(s.lon0 + dlon * D);
        testing::Expect_Matches_Peer(peer, Convert_Geodetic_To_Albers_Equal_Area_Conic,
                                     Convert_Albers_Equal_Area_Conic_To_Geodetic, lat * D, lon,
                                     1e-6, 1e-10, testing::Point_Label(s.name, lat * D, lon));
      }
    }
  }
#else
  GTEST_SKIP() << "PROJ not available";
#endif
}

// Forward then inverse over the whole globe (the poles excepted, whose
// longitude is arbitrary) in every setup, including n < 0.
TEST(AlbersEqualAreaConic, RoundTrip) {
  for (const Albers_Setup& s : SETUPS) {
    ASSERT_EQ(Set(s), 0u) << s.name;
    // The steps give 38 latitudes, from -89.5 to 86.25, and 33 longitude offsets, from -179 to
    // 173, so 1254 points per setup.
    for (double lat = -89.5; lat <= 89.5; lat += 4.75) {
      for (double dlon = -179; dlon <= 179; dlon += 11) {
        const double lon = Wrap_Longitude(s.lon0 + dlon * D);
        testing::Expect_Point_Round_Trip(Convert_Geodetic_To_Albers_Equal_Area_Conic,
                                         Convert_Albers_Equal_Area_Conic_To_Geodetic, lat * D, lon,
                                         1e-9, testing::Point_Label(s.name, lat * D, lon));
      }
    }
  }
}

TEST(AlbersEqualAreaConic, SetterChecks) {
  struct Case {
    const char* name;
    double a, f, lat0, lon0, sp1, sp2;
    // The exact return value. Errors accumulate, so a row with several bad values expects all
    // their bits. The NaN row expects none of the bits that compare the two parallels, since NaN
    // equals nothing.
    uint32_t bits;
  } cases[] = {
      {"valid", WGS84_A, WGS84_F, 45 * D, 0, 40 * D, 50 * D, 0},
      {"bounds inclusive", WGS84_A, 1 / 250.0, PI_OVER_2, TWO_PI, -PI_OVER_2, 10 * D, 0},
      {"a", 0, WGS84_F, 45 * D, 0, 40 * D, 50 * D, ALBERS_A_ERROR},
      {"1/f", WGS84_A, 1 / 351.0, 45 * D, 0, 40 * D, 50 * D, ALBERS_INV_F_ERROR},
      {"origin latitude", WGS84_A, WGS84_F, 91 * D, 0, 40 * D, 50 * D, ALBERS_ORIGIN_LAT_ERROR},
      {"central meridian", WGS84_A, WGS84_F, 45 * D, -181 * D, 40 * D, 50 * D,
       ALBERS_CENT_MER_ERROR},
      {"parallel 1", WGS84_A, WGS84_F, 45 * D, 0, -91 * D, 50 * D, ALBERS_FIRST_STDP_ERROR},
      {"parallel 2", WGS84_A, WGS84_F, 45 * D, 0, 40 * D, 91 * D, ALBERS_SECOND_STDP_ERROR},
      {"both zero, also opposite", WGS84_A, WGS84_F, 45 * D, 0, 0.0, -0.0,
       ALBERS_FIRST_SECOND_ERROR | ALBERS_HEMISPHERE_ERROR},
      {"equal and opposite", WGS84_A, WGS84_F, 45 * D, 0, 30 * D, -30 * D, ALBERS_HEMISPHERE_ERROR},
      {"NaN everywhere", NaN, NaN, NaN, NaN, NaN, NaN,
       ALBERS_A_ERROR | ALBERS_INV_F_ERROR | ALBERS_ORIGIN_LAT_ERROR | ALBERS_CENT_MER_ERROR |
           ALBERS_FIRST_STDP_ERROR | ALBERS_SECOND_STDP_ERROR},
      // A cone constant of 0 (one parallel at the equator, the other 1e-11
      // away) or one so small that a/n overflows would divide by zero.
      {"n of zero", WGS84_A, WGS84_F, 45 * D, 0, 0.0, 1e-11, ALBERS_FIRST_SECOND_ERROR},
      {"infinite rho0", WGS84_A, WGS84_F, 45 * D, 0, 1e-320, 0.0, ALBERS_FIRST_SECOND_ERROR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Set_Albers_Equal_Area_Conic_Parameters(c.a, c.f, c.lat0, c.lon0, c.sp1, c.sp2, 0, 0),
              c.bits)
        << c.name;
  }
}

TEST(AlbersEqualAreaConic, FailedSetKeepsParametersAndGetterNormalises) {
  ASSERT_EQ(Set_Albers_Equal_Area_Conic_Parameters(WGS84_A, WGS84_F, 45 * D, 270 * D, 30 * D,
                                                   30 * D, 10, 20),
            0u);
  // Both parallels are within range, and only the cone constant derived from them is unusable. A
  // setter that stored its arguments before deriving n would fail the comparison below.
  EXPECT_NE(Set_Albers_Equal_Area_Conic_Parameters(WGS84_A, WGS84_F, 45 * D, 0, 0.0, 1e-11, 0, 0),
            0u);
  double v[8];
  Get_Albers_Equal_Area_Conic_Parameters(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]);
  // In the setter's argument order. The 270 degrees given comes back as -90, and the refused
  // call's zero false origin must not show.
  const double expected[8] = {WGS84_A, WGS84_F, 45 * D, -90 * D, 30 * D, 30 * D, 10, 20};
  for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(v[i], expected[i]) << i;
}

// The initial derived constants are those the setter derives from the
// initial parameters.
TEST(AlbersEqualAreaConic, InitialConstantsMatchTheSetter) {
  const double points[][2] = {{60 * D, 20 * D}, {-10 * D, -100 * D}};
  double before[2][2], after[2][2];
  for (int i = 0; i < 2; ++i) {
    // Must run before any setter call in the process, or these results would come from another
    // test's cone instead of the initial constants.
    Convert_Geodetic_To_Albers_Equal_Area_Conic(points[i][0], points[i][1], &before[i][0],
                                                &before[i][1]);
  }
  ASSERT_EQ(Set(SETUPS[0]), 0u);
  for (int i = 0; i < 2; ++i) {
    Convert_Geodetic_To_Albers_Equal_Area_Conic(points[i][0], points[i][1], &after[i][0],
                                                &after[i][1]);
    EXPECT_NEAR(before[i][0], after[i][0], 1e-8);
    EXPECT_NEAR(before[i][1], after[i][1], 1e-8);
  }
}

TEST(AlbersEqualAreaConic, ConversionEdges) {
  // Starting at 1 shows that the zeros expected below were really written by the calls.
  double e = 1, n = 1, lat = 1, lon = 1;
  EXPECT_EQ(Convert_Geodetic_To_Albers_Equal_Area_Conic(45 * D, 0, &e, &n), 0u);
  EXPECT_NEAR(e, 0, 1e-9);
  EXPECT_NEAR(n, 0, 1e-9);
  EXPECT_EQ(Convert_Albers_Equal_Area_Conic_To_Geodetic(0, 0, &lat, &lon), 0u);
  EXPECT_NEAR(lat, 45 * D, 1e-12);
  EXPECT_NEAR(lon, 0, 1e-15);
  // 270 degrees is projected as -90.
  double e2 = 0, n2 = 0;
  EXPECT_EQ(Convert_Geodetic_To_Albers_Equal_Area_Conic(30 * D, 270 * D, &e, &n), 0u);
  EXPECT_EQ(Convert_Geodetic_To_Albers_Equal_Area_Conic(30 * D, -90 * D, &e2, &n2), 0u);
  EXPECT_NEAR(e, e2, 1e-6);
  EXPECT_NEAR(n, n2, 1e-6);
  // The apex: theta = 0, so the central meridian.
  Convert_Geodetic_To_Albers_Equal_Area_Conic(PI_OVER_2, 0, &e, &n);
  EXPECT_EQ(Convert_Albers_Equal_Area_Conic_To_Geodetic(0, n, &lat, &lon), 0u);
  // Easting 0 lies on the central meridian, so the longitude can be compared exactly.
  EXPECT_EQ(lon, 0.0);

  struct Case {
    const char* name;
    double easting, northing;
    uint32_t bits;
  } windows[] = {
      {"east edge", 40000000, 0, 0},
      {"west edge", -40000000, 0, 0},
      {"beyond east", 40000001, 0, ALBERS_EASTING_ERROR},
      {"beyond north", 0, 40000001, ALBERS_NORTHING_ERROR},
      {"NaN", NaN, NaN, ALBERS_EASTING_ERROR | ALBERS_NORTHING_ERROR},
  };
  for (const Case& c : windows) {
    // The mask keeps only the window's bits, so a point inside the window that draws some other
    // error still passes. The window includes its edge: 40000000 is accepted and 40000001 refused.
    EXPECT_EQ(Convert_Albers_Equal_Area_Conic_To_Geodetic(c.easting, c.northing, &lat, &lon) &
                  (ALBERS_EASTING_ERROR | ALBERS_NORTHING_ERROR),
              c.bits)
        << c.name;
  }
  EXPECT_EQ(Convert_Geodetic_To_Albers_Equal_Area_Conic(NaN, NaN, &e, &n),
            ALBERS_LAT_ERROR | ALBERS_LON_ERROR);
}

// Points between about 2573 and 2623 km from the apex have q beyond the
// pole's value while |q/2| <= 1: no latitude solves for them, and the
// iteration used to run for ever. They come back as the pole of q's sign.
TEST(AlbersEqualAreaConic, NoHangBeyondThePoleValueOfQ) {
  const auto start = std::chrono::steady_clock::now();
  // Uses the cone in force at the start, which must be the initial one for these northings to fall
  // in the band beyond the pole.
  for (double northing : {3800000.0, 3790000.0, 3815000.0}) {
    double lat = 0, lon = 0;
    EXPECT_EQ(Convert_Albers_Equal_Area_Conic_To_Geodetic(0, northing, &lat, &lon), 0u) << northing;
    EXPECT_EQ(lat, PI_OVER_2) << northing;
  }
  // A southern cone: the mirror image gives the south pole.
  ASSERT_EQ(
      Set_Albers_Equal_Area_Conic_Parameters(WGS84_A, WGS84_F, -45 * D, 0, -40 * D, -50 * D, 0, 0),
      0u);
  double lat = 0, lon = 0;
  EXPECT_EQ(Convert_Albers_Equal_Area_Conic_To_Geodetic(0, -3800000, &lat, &lon), 0u);
  EXPECT_EQ(lat, -PI_OVER_2);
  // Reached only after every call has returned, so it bounds slow convergence; an endless loop
  // shows as a test that does not finish.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// Points within about 6 km of a pole, where q lies within 1e-6 of its pole
// value, all came back as the pole itself.
TEST(AlbersEqualAreaConic, PointsNearAPoleKeepTheirLatitude) {
#ifdef GRATICULE_HAVE_PROJ
  for (const Albers_Setup& s : SETUPS) {
    ASSERT_EQ(Set(s), 0u) << s.name;
    testing::Proj_Peer peer(Peer_Definition(s));
    ASSERT_TRUE(peer.Usable());
    // Near a pole q is short of its pole value by about the square of the angular distance: 1e-3
    // radians, some 6.4 km, leaves only 1e-6. A tolerance on q that looks tight therefore covers
    // kilometres on the ground.
    testing::Expect_Inverts_Peer_Near_Poles(peer, Convert_Albers_Equal_Area_Conic_To_Geodetic,
                                            s.lon0, {5e-4, 3e-4, 1e-4, 3e-5, 1e-5},
                                            {-170, -120, -70, -20, 30, 80, 130, 180}, s.name);
  }
#else
  GTEST_SKIP() << "PROJ not available";
#endif
}

}  // namespace
}  // namespace graticule
