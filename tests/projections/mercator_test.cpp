// Mercator, against PROJ's merc with the same latitude of true scale.
#include "projections/mercator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/angles.h"
#include "graticule/engine.h"
#include "support/test_support.h"

#ifdef GRATICULE_HAVE_PROJ
#include <proj.h>
#endif

namespace graticule {
namespace {

constexpr double DEG = PI / 180.0;

TEST(Mercator, AgreesWithProj) {
#ifndef GRATICULE_HAVE_PROJ
  GTEST_SKIP() << "PROJ not available";
#else
  struct Case {
    double lat_ts, lon0;
  } settings[] = {{0, 0}, {60, -90}, {-33, 150}};
  // Latitude and longitude in degrees. The last longitude, 200, is past the half turn and must
  // come back as -160.
  const double points[][2] = {{0, 0}, {45, 10}, {-60, -170}, {89.5, 179}, {-89.5, 90}, {12, 200}};
  for (const Case& s : settings) {
    double k0 = 0;
    // The conversions take no projection argument: they use the parameters of the latest
    // successful set, so this has to precede them in each round.
    ASSERT_EQ(Set_Mercator_Parameters(WGS84_A, WGS84_F, s.lat_ts * DEG, s.lon0 * DEG, 1000, -500,
                                      &k0),
              0u);
    // The false origin repeats the 1000 and -500 given to the setter, and the angles stay in
    // degrees, as PROJ's definitions expect.
    const std::string definition = "+proj=merc +ellps=WGS84 +x_0=1000 +y_0=-500 +lat_ts=" +
                                   std::to_string(s.lat_ts) + " +lon_0=" + std::to_string(s.lon0);
    PJ* pj = proj_create(PJ_DEFAULT_CTX, definition.c_str());
    ASSERT_NE(pj, nullptr);
    for (const auto& p : points) {
      double e = 0, n = 0;
      ASSERT_EQ(Convert_Geodetic_To_Mercator(p[0] * DEG, p[1] * DEG, &e, &n), 0u);
      // PROJ takes longitude before latitude, both in radians, the reverse of the engine's
      // argument order.
      const PJ_COORD peer =
          proj_trans(pj, PJ_FWD, proj_coord(Wrap_Longitude(p[1] * DEG), p[0] * DEG, 0, 0));
      EXPECT_NEAR(e, peer.xy.x, 1e-3) << definition << " " << p[0] << " " << p[1];
      EXPECT_NEAR(n, peer.xy.y, 1e-3) << definition << " " << p[0] << " " << p[1];
      double lat = 0, lon = 0;
      ASSERT_EQ(Convert_Mercator_To_Geodetic(e, n, &lat, &lon), 0u);
      // The inverse series in e^2 is good to about 1e-10 rad.
      EXPECT_NEAR(lat, p[0] * DEG, 1e-9);
      EXPECT_NEAR(lon, Wrap_Longitude(p[1] * DEG), 1e-12);
    }
    proj_destroy(pj);
  }
#endif
}

TEST(Mercator, ScaleFactorAndLimits) {
  double k0 = 0;
  ASSERT_EQ(Set_Mercator_Parameters(WGS84_A, WGS84_F, 60 * DEG, 270 * DEG, 0, 0, &k0), 0u);
  const double e2 = 2 * WGS84_F - WGS84_F * WGS84_F;
  // The radius of the parallel at 60 degrees over the equatorial radius: 0.5 / sqrt(1 - 0.00669 *
  // 0.75), about 0.50126.
  EXPECT_NEAR(k0, std::cos(60 * DEG) / std::sqrt(1 - e2 * std::pow(std::sin(60 * DEG), 2)), 1e-15);
  double a, f, lat0, lon0, fe, fn, k;
  Get_Mercator_Parameters(&a, &f, &lat0, &lon0, &fe, &fn, &k);
  EXPECT_EQ(k, k0);
  // The setter was given 270 degrees; the getter returns it wrapped to -90.
  EXPECT_NEAR(lon0, -90 * DEG, 1e-15);
  struct Case {
    double lat;
    uint32_t bits;
  } cases[] = {{1.562069680534925, 0}, {1.5621, 0x1}, {-1.5621, 0x1}, {std::nan(""), 0x1}};
  // Each latitude is tried both as a point and as the latitude of true scale, which share the
  // limit but report it with different bits. NaN must be refused too, so a range check that is
  // merely false for NaN would not do.
  for (const Case& c : cases) {
    double e = 0, n = 0;
    EXPECT_EQ(Convert_Geodetic_To_Mercator(c.lat, 0, &e, &n), c.bits) << c.lat;
    EXPECT_EQ(Set_Mercator_Parameters(WGS84_A, WGS84_F, c.lat, 0, 0, 0, &k0), c.bits ? 0x10u : 0u);
  }
  // The loop's accepted set left true scale at 89.5 degrees, where the scale factor is about
  // 0.0088 and the window shrinks with it. True scale goes back to the equator before the window
  // is tested.
  ASSERT_EQ(Set_Mercator_Parameters(WGS84_A, WGS84_F, 0, 0, 0, 0, &k0), 0u);
  double lat = 0, lon = 0;
  const double delta_e = 1.01 * WGS84_A * PI;
  // The edge is near 20237883 m, so these factors probe about 20 m to either side of it.
  EXPECT_EQ(Convert_Mercator_To_Geodetic(delta_e * 0.999999, 0, &lat, &lon), 0u);
  EXPECT_EQ(Convert_Mercator_To_Geodetic(delta_e * 1.000001, 0, &lat, &lon), 0x4u);
}

// Before any set: the equator and the central meridian meet at the false
// origin, and the inverse window is the one a set of the initial values gives.
TEST(Mercator, InitialParametersAndWindow) {
  // Starting from 1 shows that a zero below was really written by the call.
  double e = 1, n = 1, lat = 1, lon = 1;
  ASSERT_EQ(Convert_Geodetic_To_Mercator(0, 0, &e, &n), 0u);
  EXPECT_EQ(e, 0.0);
  EXPECT_NEAR(n, 0.0, 1e-9);  // ln(tan(pi/4)) is -1e-16 in doubles
  ASSERT_EQ(Convert_Mercator_To_Geodetic(0, 0, &lat, &lon), 0u);
  EXPECT_EQ(lat, 0.0);
  EXPECT_EQ(lon, 0.0);
  const double delta_e = 1.01 * WGS84_A * PI;
  EXPECT_EQ(Convert_Mercator_To_Geodetic(-delta_e * 0.999999, 0, &lat, &lon), 0u);
  EXPECT_EQ(Convert_Mercator_To_Geodetic(-delta_e * 1.000001, 0, &lat, &lon), 0x4u);
}

// The window reaches 1.01 times the image of (89.5 deg, lambda0 + pi) from
// the false origin, whatever the false origin and the central meridian;
// northings inside it but beyond the latitude limit come back without error.
TEST(Mercator, InverseWindowAboutTheFalseOrigin) {
#ifndef GRATICULE_HAVE_PROJ
  GTEST_SKIP() << "PROJ not available";
#else
  struct Case {
    const char* name;
    double lat_ts, lon0, fe, fn;  // degrees, metres
  } cases[] = {{"plain", 0, 0, 0, 0},
               {"false origin and central meridian", 0, 100, 3e6, -2e6},
               {"true scale at 45 degrees", 45, -30, -5e5, 1e6}};
  for (const Case& c : cases) {
    double k0 = 0;
    ASSERT_EQ(Set_Mercator_Parameters(WGS84_A, WGS84_F, c.lat_ts * DEG, c.lon0 * DEG, c.fe, c.fn,
                                      &k0),
              0u);
    // No central meridian or false origin is given, so PROJ's result at longitude PI is the plain
    // offset from the false origin, usable for each case whatever its own origin.
    const std::string definition = "+proj=merc +ellps=WGS84 +lat_ts=" + std::to_string(c.lat_ts);
    PJ* pj = proj_create(PJ_DEFAULT_CTX, definition.c_str());
    ASSERT_NE(pj, nullptr);
    const PJ_COORD limit = proj_trans(pj, PJ_FWD, proj_coord(PI, 1.562069680534925, 0, 0));
    proj_destroy(pj);
    const double delta_e = 1.01 * limit.xy.x, delta_n = 1.01 * limit.xy.y;
    double lat = 0, lon = 0;
    EXPECT_EQ(Convert_Mercator_To_Geodetic(c.fe + delta_e * 0.999999, c.fn, &lat, &lon), 0u)
        << c.name;
    EXPECT_EQ(Convert_Mercator_To_Geodetic(c.fe - delta_e * 1.000001, c.fn, &lat, &lon), 0x4u)
        << c.name;
    EXPECT_EQ(Convert_Mercator_To_Geodetic(c.fe, c.fn - delta_n * 1.000001, &lat, &lon), 0x8u)
        << c.name;
    // ASSERT, because the latitude is read below. One percent more northing takes 89.5 degrees to
    // about 89.53: the distance to the pole shrinks by exp(-0.054).
    ASSERT_EQ(Convert_Mercator_To_Geodetic(c.fe, c.fn + delta_n * 0.999999, &lat, &lon), 0u)
        << c.name;
    EXPECT_GT(lat, 1.562069680534925) << c.name;
    EXPECT_LT(lat, PI_OVER_2) << c.name;
  }
#endif
}

TEST(Mercator, ConvertWritesTheDerivedScaleFactorBack) {
  ASSERT_EQ(testing::Initialize_Engine_On_Data_Copy(), 0u);
  ASSERT_EQ(Set_Coordinate_System(0, Output, ::Mercator), 0u);
  // The scale factor of 7.0 is deliberately wrong: the final check passes only if it has been
  // replaced by the one derived from 60 degrees.
  Mercator_Params params = {60 * DEG, 0, 7.0, 0, 0};
  ASSERT_EQ(Set_Mercator_Params(0, Output, &params), 0u);
  Geodetic_Coordinates point = {10 * DEG, 45 * DEG, 0};
  ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &point), 0u);
  ASSERT_EQ(Convert(0), 0u);
  // The parameters are read back after Convert, since that is the call expected to store the
  // derived scale.
  ASSERT_EQ(Get_Mercator_Params(0, Output, &params), 0u);
  EXPECT_NEAR(params.Scale_Factor, 0.50126, 1e-5);
}

}  // namespace
}  // namespace graticule
