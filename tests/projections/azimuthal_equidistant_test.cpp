#include "projections/azimuthal_equidistant.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/angles.h"
#include "projections/projection_checks.h"

namespace graticule {
namespace {

constexpr double D = DEG_TO_RAD;
const double NaN = std::nan("");

const testing::Origin_Setup SETUPS[] = {
    {"equatorial", 0, 0, 0, 0},
    {"oblique", 45 * D, -75 * D, 1000, 2000},
    {"oblique south", -33 * D, 151 * D, 0, 0},
    {"north polar", 90 * D, 0, 0, 0},
    {"south polar", -90 * D, 60 * D, 500, 0},
};

uint32_t Set(const testing::Origin_Setup& s) {
  return Set_Azimuthal_Equidistant_Parameters(WGS84_A, WGS84_F, s.lat0, s.lon0, s.fe, s.fn);
}

// PROJ's aeqd on a sphere of radius Ra is the same projection.
TEST(AzimuthalEquidistant, MatchesProjOnTheRaSphere) {
#ifdef GRATICULE_HAVE_PROJ
  testing::Expect_Matches_Peer_Near_Centre(SETUPS, Set, "aeqd",
                                           Convert_Geodetic_To_Azimuthal_Equidistant,
                                           Convert_Azimuthal_Equidistant_To_Geodetic, 170 * D, 1e-6,
                                           1e-11);
#else
  GTEST_SKIP() << "PROJ not available";
#endif
}

TEST(AzimuthalEquidistant, RoundTrip) {
  testing::Expect_Round_Trips_Near_Centre(SETUPS, Set, Convert_Geodetic_To_Azimuthal_Equidistant,
                                          Convert_Azimuthal_Equidistant_To_Geodetic, 170 * D,
                                          1e-10);
}

TEST(AzimuthalEquidistant, SetterChecksAndGetter) {
  struct Case {
    const char* name;
    double a, f, lat0, lon0;
    uint32_t bits;
  } cases[] = {
      {"bounds", WGS84_A, 1 / 250.0, PI_OVER_2, -PI, 0},
      {"a", -1, WGS84_F, 0, 0, AZEQ_A_ERROR},
      {"1/f", WGS84_A, 1 / 400.0, 0, 0, AZEQ_INV_F_ERROR},
      {"origin latitude", WGS84_A, WGS84_F, -91 * D, 0, AZEQ_ORIGIN_LAT_ERROR},
      {"central meridian", WGS84_A, WGS84_F, 0, 361 * D, AZEQ_CENT_MER_ERROR},
      {"NaN", NaN, NaN, NaN, NaN,
       AZEQ_A_ERROR | AZEQ_INV_F_ERROR | AZEQ_ORIGIN_LAT_ERROR | AZEQ_CENT_MER_ERROR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Set_Azimuthal_Equidistant_Parameters(c.a, c.f, c.lat0, c.lon0, 0, 0), c.bits)
        << c.name;
  }
  ASSERT_EQ(Set_Azimuthal_Equidistant_Parameters(WGS84_A, WGS84_F, 10 * D, 270 * D, 1, 2), 0u);
  EXPECT_NE(Set_Azimuthal_Equidistant_Parameters(0, WGS84_F, 0, 0, 0, 0), 0u);
  double v[6];
  Get_Azimuthal_Equidistant_Parameters(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
  const double expected[6] = {WGS84_A, WGS84_F, 10 * D, -90 * D, 1, 2};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(v[i], expected[i], 1e-15) << i;
}

TEST(AzimuthalEquidistant, Edges) {
  double e = 0, n = 0, lat = 0, lon = 0;
  // Initial, equatorial: window FE +- 19903915; centre and antipode.
  EXPECT_EQ(Convert_Azimuthal_Equidistant_To_Geodetic(19903915, 0, &lat, &lon), 0u);
  EXPECT_EQ(Convert_Azimuthal_Equidistant_To_Geodetic(19903916, 0, &lat, &lon), AZEQ_EASTING_ERROR);
  EXPECT_EQ(Convert_Geodetic_To_Azimuthal_Equidistant(0, PI, &e, &n), AZEQ_PROJECTION_ERROR);
  EXPECT_EQ(Convert_Geodetic_To_Azimuthal_Equidistant(0, 0, &e, &n), 0u);
  EXPECT_EQ(e, 0.0);
  EXPECT_EQ(n, 0.0);
  EXPECT_EQ(Convert_Geodetic_To_Azimuthal_Equidistant(NaN, NaN, &e, &n),
            AZEQ_LAT_ERROR | AZEQ_LON_ERROR);
  EXPECT_EQ(Convert_Azimuthal_Equidistant_To_Geodetic(NaN, NaN, &lat, &lon),
            AZEQ_EASTING_ERROR | AZEQ_NORTHING_ERROR);

  // North polar: the south pole lies pi Ra away (here on the meridian of
  // 180 degrees, which runs north on the grid), inside the polar window.
  ASSERT_EQ(Set_Azimuthal_Equidistant_Parameters(WGS84_A, WGS84_F, PI_OVER_2, 0, 0, 100), 0u);
  EXPECT_EQ(Convert_Geodetic_To_Azimuthal_Equidistant(-PI_OVER_2, PI, &e, &n), 0u);
  EXPECT_NEAR(n, 100 + 20015109.35605638, 1e-6);
  EXPECT_EQ(Convert_Azimuthal_Equidistant_To_Geodetic(0, 100 + 20015110.0, &lat, &lon), 0u);

  // Oblique: the easting window reaches the point 1 degree short of the antipode.
  ASSERT_EQ(Set_Azimuthal_Equidistant_Parameters(WGS84_A, WGS84_F, 45 * D, 0, 0, 0), 0u);
  EXPECT_EQ(Convert_Azimuthal_Equidistant_To_Geodetic(19936103.5088, 0, &lat, &lon), 0u);
  EXPECT_EQ(Convert_Azimuthal_Equidistant_To_Geodetic(19936103.5089, 0, &lat, &lon),
            AZEQ_EASTING_ERROR);
  EXPECT_EQ(Convert_Azimuthal_Equidistant_To_Geodetic(0, 19903915.5, &lat, &lon),
            AZEQ_NORTHING_ERROR);
  EXPECT_EQ(Convert_Azimuthal_Equidistant_To_Geodetic(0, 0, &lat, &lon), 0u);
  EXPECT_EQ(lat, 45 * D);
  EXPECT_EQ(lon, 0.0);
}

// Within about 5e-4 degrees of a pole (but not on it) the point 1 degree
// short of the antipode, on which the setter sizes the easting window, has no
// image; the window then collapsed onto the false easting and every other
// point was refused.
TEST(AzimuthalEquidistant, NearPolarOriginKeepsTheEastingWindow) {
  struct Case {
    const char* name;
    double lat0, fe;
  } cases[] = {
      {"1e-4 degrees from the north pole", 89.9999 * D, 0},
      {"1e-6 degrees from the north pole", 89.999999 * D, 500000},
      {"1e-5 degrees from the south pole", -89.99999 * D, -200000},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Set_Azimuthal_Equidistant_Parameters(WGS84_A, WGS84_F, c.lat0, 0, c.fe, 0), 0u)
        << c.name;
    const double lat = c.lat0 > 0 ? 80 * D : -80 * D;
    testing::Expect_Point_Round_Trip(Convert_Geodetic_To_Azimuthal_Equidistant,
                                     Convert_Azimuthal_Equidistant_To_Geodetic, lat, 40 * D, 1e-11,
                                     c.name);
    double e = 0, n = 0;
    EXPECT_EQ(Convert_Azimuthal_Equidistant_To_Geodetic(c.fe + 20015110.0, 0, &e, &n), 0u)
        << c.name;
  }
}

// The pole's own image sent an arcsine argument just past 1 for some origin
// latitudes, and the inverse returned NaN.
TEST(AzimuthalEquidistant, PoleImageInvertsForEveryOriginLatitude) {
  for (double lat0 = -89.75; lat0 <= 89.75; lat0 += 0.25) {
    ASSERT_EQ(Set_Azimuthal_Equidistant_Parameters(WGS84_A, WGS84_F, lat0 * D, 0, 0, 0), 0u);
    for (double pole : {PI_OVER_2, -PI_OVER_2}) {
      double e = 0, n = 0, lat = 0, lon = 0;
      if (std::fabs(pole - lat0 * D) > 170 * D) continue;  // beyond the window
      ASSERT_EQ(Convert_Geodetic_To_Azimuthal_Equidistant(pole, 0, &e, &n), 0u);
      ASSERT_EQ(Convert_Azimuthal_Equidistant_To_Geodetic(e, n, &lat, &lon), 0u);
      EXPECT_NEAR(lat, pole, 1e-7) << lat0;
      EXPECT_TRUE(std::isfinite(lon)) << lat0;
    }
  }
}

// Points within about a metre of the centre were put on the centre itself,
// up to 0.9 m from where they belong.
TEST(AzimuthalEquidistant, PointsNextToTheCentreKeepTheirOffset) {
#ifdef GRATICULE_HAVE_PROJ
  for (const testing::Origin_Setup& s : SETUPS) {
    if (std::fabs(s.lat0) > 80 * D) continue;  // the polar aspect has no such case
    ASSERT_EQ(Set(s), 0u) << s.name;
    testing::Proj_Peer peer(
        testing::Origin_Definition("aeqd", s.lat0, s.lon0, s.fe, s.fn, testing::RA_SPHERE));
    ASSERT_TRUE(peer.Usable());
    for (double d : {1e-7, 3e-8, 1e-8, 1e-9}) {
      const double offsets[][2] = {{d, 0}, {0, d}, {-d, d}, {d, -d}};
      for (const auto& o : offsets) {
        testing::Expect_Matches_Peer(peer, Convert_Geodetic_To_Azimuthal_Equidistant,
                                     Convert_Azimuthal_Equidistant_To_Geodetic, s.lat0 + o[0],
                                     s.lon0 + o[1], 1e-4, 1e-11,
                                     testing::Point_Label(s.name, o[0], o[1]));
      }
    }
  }
#else
  GTEST_SKIP() << "PROJ not available";
#endif
}

// Points within a few metres of a pole came back from the inverse up to
// 13 cm off: the arcsine of a sine next to 1 keeps only half its digits.
TEST(AzimuthalEquidistant, PointsNextToAPoleComeBack) {
  testing::Expect_Near_Pole_Round_Trips(SETUPS, Set, Convert_Geodetic_To_Azimuthal_Equidistant,
                                        Convert_Azimuthal_Equidistant_To_Geodetic);
}

}  // namespace
}  // namespace graticule
