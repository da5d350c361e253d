// Lambert Conformal Conic and Ney's, against PROJ's lcc on the same ellipsoid.
#include "projections/lambert_conformal_conic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/angles.h"
#include "graticule/engine.h"
#include "projections/neys.h"
#include "support/test_support.h"

#ifdef GRATICULE_HAVE_PROJ
#include <proj.h>
#endif

namespace graticule {
namespace {

constexpr double DEG = PI / 180.0;

struct Point {
  double lat, lon;  // degrees
};

#ifdef GRATICULE_HAVE_PROJ
// Forward and inverse agree with PROJ to a millimetre (and 1e-11 rad back).
void Expect_Agrees_With_Proj(const std::string& definition, const Point* points, size_t count,
                             uint32_t (*forward)(double, double, double*, double*),
                             uint32_t (*inverse)(double, double, double*, double*)) {
  PJ* pj = proj_create(PJ_DEFAULT_CTX, definition.c_str());
  ASSERT_NE(pj, nullptr) << definition;
  for (size_t i = 0; i < count; ++i) {
    const Point& p = points[i];
    double e = 0, n = 0;
    ASSERT_EQ(forward(p.lat * DEG, p.lon * DEG, &e, &n), 0u) << p.lat << " " << p.lon;
    const PJ_COORD peer = proj_trans(pj, PJ_FWD, proj_coord(p.lon * DEG, p.lat * DEG, 0, 0));
    EXPECT_NEAR(e, peer.xy.x, 1e-3) << definition << " at " << p.lat << " " << p.lon;
    EXPECT_NEAR(n, peer.xy.y, 1e-3) << definition << " at " << p.lat << " " << p.lon;
    double lat = 0, lon = 0;
    ASSERT_EQ(inverse(e, n, &lat, &lon), 0u);
    EXPECT_NEAR(lat, p.lat * DEG, 1e-11);
    EXPECT_NEAR(lon, p.lon * DEG, 1e-11);
  }
  proj_destroy(pj);
}
#endif

TEST(LambertConformalConic, AgreesWithProjForOneAndTwoParallels) {
#ifndef GRATICULE_HAVE_PROJ
  GTEST_SKIP() << "PROJ not available";
#else
  const Point north[] = {{45, 0}, {33, -96 + 10}, {60, 25}, {10, -30}, {89, 100}, {-30, 5}};
  ASSERT_EQ(Set_Lambert_Conformal_Conic_Parameters(WGS84_A, WGS84_F, 23 * DEG, -96 * DEG,
                                                   33 * DEG, 45 * DEG, 500000, 200000),
            0u);
  const Point usa[] = {{45, -90}, {33, -96}, {25, -80}, {49, -124}, {60, -150}};
  Expect_Agrees_With_Proj("+proj=lcc +lat_0=23 +lon_0=-96 +lat_1=33 +lat_2=45 +x_0=500000 "
                          "+y_0=200000 +ellps=WGS84",
                          usa, std::size(usa), Convert_Geodetic_To_Lambert_Conformal_Conic,
                          Convert_Lambert_Conformal_Conic_To_Geodetic);
  // One standard parallel (the tangent cone), in the south, on Clarke 1866.
  const double a = 6378206.4, f = 1 / 294.978698213898;
  ASSERT_EQ(Set_Lambert_Conformal_Conic_Parameters(a, f, -35 * DEG, 147 * DEG, -35 * DEG,
                                                   -35 * DEG, 0, 0),
            0u);
  const Point south[] = {{-35, 147}, {-20, 130}, {-44, 170}, {-80, -170}};
  Expect_Agrees_With_Proj("+proj=lcc +lat_0=-35 +lat_1=-35 +lon_0=147 +a=6378206.4 "
                          "+rf=294.978698213898",
                          south, std::size(south), Convert_Geodetic_To_Lambert_Conformal_Conic,
                          Convert_Lambert_Conformal_Conic_To_Geodetic);
  // Parallels within 1e-10 rad of each other make the tangent cone too.
  ASSERT_EQ(Set_Lambert_Conformal_Conic_Parameters(WGS84_A, WGS84_F, 35 * DEG, 10 * DEG, 35 * DEG,
                                                   35 * DEG + 5e-11, 0, 0),
            0u);
  Expect_Agrees_With_Proj("+proj=lcc +lat_0=35 +lat_1=35 +lon_0=10 +ellps=WGS84", north,
                          std::size(north), Convert_Geodetic_To_Lambert_Conformal_Conic,
                          Convert_Lambert_Conformal_Conic_To_Geodetic);
#endif
}

// Before any set the module holds its initial parameters and the constants
// derived from them, so the origin (45 deg, 0) lands on the false origin and
// comes back, as it does after a set of the same values.
TEST(LambertConformalConic, InitialParametersTakeTheOriginToTheFalseOrigin) {
  double e = 1, n = 1, lat = 0, lon = 1;
  ASSERT_EQ(Convert_Geodetic_To_Lambert_Conformal_Conic(45 * DEG, 0, &e, &n), 0u);
  EXPECT_NEAR(e, 0.0, 1e-9);
  EXPECT_NEAR(n, 0.0, 1e-9);
  ASSERT_EQ(Convert_Lambert_Conformal_Conic_To_Geodetic(0, 0, &lat, &lon), 0u);
  EXPECT_NEAR(lat, 45 * DEG, 1e-11);
  EXPECT_EQ(lon, 0.0);
}

TEST(LambertConformalConic, SetterChecksAccumulate) {
  struct Case {
    const char* name;
    double a, f, lat0, lon0, lat1, lat2;
    uint32_t bits;
  } cases[] = {
      {"both parallels zero count as equal and opposite", WGS84_A, WGS84_F, 0, 0, 0, 0, 0x0C00},
      {"equal and opposite", WGS84_A, WGS84_F, 0, 0, 30 * DEG, -30 * DEG, 0x0400},
      {"bound itself accepted", WGS84_A, WGS84_F, 1.5707914786580854, 0, 1.5707914786580854,
       1.5707914786580854, 0},
      {"pole rejected", WGS84_A, WGS84_F, PI_OVER_2, 0, PI_OVER_2, 40 * DEG, 0x0050},
      {"everything at once", 0, 1 / 200.0, 2, 7, 2, 2, 0x03F0},
      {"NaN fails every check", std::nan(""), std::nan(""), std::nan(""), std::nan(""),
       std::nan(""), std::nan(""), 0x03F0},
      // Parallels a hair off the equator flatten the cone (n = 0): refused
      // rather than stored to make every later point NaN.
      {"cone constant zero", WGS84_A, WGS84_F, 0, 0, 0, 1e-9, 0x0800},
      {"cone constant zero, both non-zero", WGS84_A, WGS84_F, 0, 0, 1e-9, -2e-9, 0x0800},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Set_Lambert_Conformal_Conic_Parameters(c.a, c.f, c.lat0, c.lon0, c.lat1, c.lat2, 0, 0),
              c.bits)
        << c.name;
  }
  // A failed set keeps the previous parameters.
  double a, f, lat0, lon0, lat1, lat2, fe, fn;
  Get_Lambert_Conformal_Conic_Parameters(&a, &f, &lat0, &lon0, &lat1, &lat2, &fe, &fn);
  EXPECT_EQ(lat1, 1.5707914786580854);
}

// The pole at the apex of the cone maps to the apex (rho = 0) and back to
// the central meridian; the other pole has no image. In the south (n < 0)
// the roles of the poles swap.
TEST(LambertConformalConic, PolesAndApex) {
  struct Case {
    const char* name;
    double lat0, lat1, lat2;  // degrees
    double apex_pole, far_pole;
  } cases[] = {{"north, n > 0", 45, 40, 50, PI_OVER_2, -PI_OVER_2},
               {"south, n < 0", -45, -40, -50, -PI_OVER_2, PI_OVER_2}};
  for (const Case& c : cases) {
    ASSERT_EQ(Set_Lambert_Conformal_Conic_Parameters(WGS84_A, WGS84_F, c.lat0 * DEG, 0.3,
                                                     c.lat1 * DEG, c.lat2 * DEG, 1000, 2000),
              0u)
        << c.name;
    double e = 0, n = 0;
    EXPECT_EQ(Convert_Geodetic_To_Lambert_Conformal_Conic(c.far_pole, 0, &e, &n), 0x0001u)
        << c.name;
    ASSERT_EQ(Convert_Geodetic_To_Lambert_Conformal_Conic(c.apex_pole, -0.2, &e, &n), 0u);
    EXPECT_EQ(e, 1000.0) << c.name;
#ifdef GRATICULE_HAVE_PROJ
    // The apex lies rho0 from the false origin along the central meridian.
    const std::string definition =
        "+proj=lcc +ellps=WGS84 +lon_0=0.3r +x_0=1000 +y_0=2000 +lat_0=" + std::to_string(c.lat0) +
        " +lat_1=" + std::to_string(c.lat1) + " +lat_2=" + std::to_string(c.lat2);
    PJ* pj = proj_create(PJ_DEFAULT_CTX, definition.c_str());
    ASSERT_NE(pj, nullptr);
    const PJ_COORD apex = proj_trans(pj, PJ_FWD, proj_coord(0.3, c.apex_pole, 0, 0));
    EXPECT_NEAR(n, apex.xy.y, 1e-3) << c.name;
    proj_destroy(pj);
#endif
    double lat = 0, lon = 0;
    ASSERT_EQ(Convert_Lambert_Conformal_Conic_To_Geodetic(e, n, &lat, &lon), 0u);
    EXPECT_EQ(lat, c.apex_pole) << c.name;
    EXPECT_EQ(lon, 0.3) << c.name;
  }
  double lat = 0, lon = 0;
  EXPECT_EQ(Convert_Lambert_Conformal_Conic_To_Geodetic(1000 + 4.1e7, 0, &lat, &lon), 0x0004u);
}

TEST(LambertConformalConic, InverseLongitudeBeyondPiWraps) {
  // The old clean-up set a longitude up to 3.5e-6 rad past pi to pi itself
  // (22 m off); it now wraps like any other.
  ASSERT_EQ(Set_Lambert_Conformal_Conic_Parameters(WGS84_A, WGS84_F, 45 * DEG, PI - 1e-6,
                                                   40 * DEG, 50 * DEG, 0, 0),
            0u);
  const double target = -PI + 2e-6;  // 3e-6 rad east of the central meridian
  double e = 0, n = 0, lat = 0, lon = 0;
  ASSERT_EQ(Convert_Geodetic_To_Lambert_Conformal_Conic(45 * DEG, target, &e, &n), 0u);
  ASSERT_EQ(Convert_Lambert_Conformal_Conic_To_Geodetic(e, n, &lat, &lon), 0u);
  EXPECT_NEAR(lon, target, 1e-12);
}

TEST(LambertConformalConic, SmallLatitudesAndLongitudesAreNotSnapped) {
  // The old clean-up put anything within 2e-7 rad (1.28 m) of zero on zero.
  ASSERT_EQ(Set_Lambert_Conformal_Conic_Parameters(WGS84_A, WGS84_F, 0, 0, 10 * DEG, 20 * DEG, 0,
                                                   0),
            0u);
  for (double small : {1.5e-7, -1e-7, 3e-9}) {
    double e = 0, n = 0, lat = 0, lon = 0;
    ASSERT_EQ(Convert_Geodetic_To_Lambert_Conformal_Conic(small, small, &e, &n), 0u);
    ASSERT_EQ(Convert_Lambert_Conformal_Conic_To_Geodetic(e, n, &lat, &lon), 0u);
    EXPECT_NEAR(lat, small, 1e-11);  // the iteration stops within 4.85e-10
    EXPECT_NEAR(lon, small, 1e-13);
  }
}

TEST(Neys, StandardParallelIsOneOfTwoStoredValues) {
  struct Case {
    double parallel;
    uint32_t bits;
  } cases[] = {{1.239183768915974, 0},
               {1.2915436464758039, 0},
               {1.2391837689159741, 0x0010},
               {72 * DEG, 0x0010},
               {std::nan(""), 0x0010}};
  for (const Case& c : cases) {
    EXPECT_EQ(Set_Neys_Parameters(WGS84_A, WGS84_F, 80 * DEG, 0, c.parallel, 0, 0), c.bits)
        << c.parallel;
  }
}

// An axis that passes the checks but overflows the cone is refused, rather
// than reported stored while Lambert keeps converting with its old cone.
TEST(Neys, OverflowingConeIsRefused) {
  EXPECT_EQ(Set_Neys_Parameters(1e308, WGS84_F, 80 * DEG, 0, 1.239183768915974, 0, 0), 0x0080u);
  double a, f, lat0, lon0, parallel, fe, fn;
  Get_Neys_Parameters(&a, &f, &lat0, &lon0, &parallel, &fe, &fn);
  EXPECT_EQ(a, WGS84_A);
}

TEST(Neys, SouthernOriginNegatesTheParallelsAndDrivesLambert) {
  ASSERT_EQ(Set_Neys_Parameters(WGS84_A, WGS84_F, -80 * DEG, 0, 1.239183768915974, 0, 0), 0u);
  double a, f, lat0, lon0, parallel, fe, fn;
  Get_Neys_Parameters(&a, &f, &lat0, &lon0, &parallel, &fe, &fn);
  EXPECT_EQ(parallel, -1.239183768915974);
  double lat1 = 0, lat2 = 0;
  Get_Lambert_Conformal_Conic_Parameters(&a, &f, &lat0, &lon0, &lat1, &lat2, &fe, &fn);
  EXPECT_EQ(lat1, -1.239183768915974);
  EXPECT_EQ(lat2, -1.5707914786580854);
  double e = 0, n = 0;
  EXPECT_EQ(Convert_Geodetic_To_Neys(PI_OVER_2, 0, &e, &n), 0x0001u);
#ifdef GRATICULE_HAVE_PROJ
  const Point points[] = {{-80, 0}, {-75, 45}, {-89, -120}, {-65, 170}};
  Expect_Agrees_With_Proj("+proj=lcc +lat_0=-80 +lon_0=0 +lat_1=-71 +lat_2=-89.99972222222222 "
                          "+ellps=WGS84",
                          points, std::size(points), Convert_Geodetic_To_Neys,
                          Convert_Neys_To_Geodetic);
#endif
}

// A set of the initial parameters takes the origin to the false origin; the
// Lambert module then holds Ney's cone, also for its own conversions, and the
// pole away from the apex has no image.
TEST(Neys, InitialParametersSetTheLambertCone) {
  double a, f, lat0, lon0, parallel, fe, fn;
  Get_Neys_Parameters(&a, &f, &lat0, &lon0, &parallel, &fe, &fn);
  ASSERT_EQ(Set_Neys_Parameters(a, f, lat0, lon0, parallel, fe, fn), 0u);
  double e = 1, n = 1;
  ASSERT_EQ(Convert_Geodetic_To_Neys(80 * DEG, 0, &e, &n), 0u);
  EXPECT_NEAR(e, 0.0, 1e-9);
  EXPECT_NEAR(n, 0.0, 1e-9);
  EXPECT_EQ(Convert_Geodetic_To_Neys(-PI_OVER_2, 0, &e, &n), 0x0001u);
#ifdef GRATICULE_HAVE_PROJ
  const Point points[] = {{80, 0}, {72, 60}, {88, -150}};
  Expect_Agrees_With_Proj("+proj=lcc +lat_0=80 +lon_0=0 +lat_1=71 +lat_2=89.99972222222222 "
                          "+ellps=WGS84",
                          points, std::size(points), Convert_Geodetic_To_Lambert_Conformal_Conic,
                          Convert_Lambert_Conformal_Conic_To_Geodetic);
#endif
}

// Through Convert: the side starts from the module's initial parameters, a
// standard parallel other than 71 or 74 degrees is the first parallel's error,
// and an accepted one projects as PROJ's lcc with the fixed second parallel.
TEST(NeysThroughConvert, DefaultsRefusalAndProjection) {
  ASSERT_EQ(testing::Initialize_Engine_On_Data_Copy(), 0u);
  ASSERT_EQ(Set_Coordinate_System(0, Output, ::Neys), 0u);
  Neys_Params params = {};
  ASSERT_EQ(Get_Neys_Params(0, Output, &params), 0u);
  EXPECT_EQ(params.Origin_Latitude, 1.3962634015954636);
  EXPECT_EQ(params.Std_Parallel_1, 1.239183768915974);
  const Geodetic_Coordinates point = {30 * DEG, 75 * DEG, 0};
  ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &point), 0u);

  params.Std_Parallel_1 = 72 * DEG;
  ASSERT_EQ(Set_Neys_Params(0, Output, &params), 0u);
  EXPECT_EQ(Convert(0), GRATICULE_RC_OUTPUT_ERROR);
  uint32_t status = 0;
  ASSERT_EQ(Get_Conversion_Status(0, Output, &status), 0u);
  EXPECT_EQ(status, GRATICULE_STATUS_FIRST_STD_PARALLEL);

  params = {80 * DEG, 10 * DEG, 1.2915436464758039, 1000, 2000};
  ASSERT_EQ(Set_Neys_Params(0, Output, &params), 0u);
  ASSERT_EQ(Convert(0), 0u);
#ifdef GRATICULE_HAVE_PROJ
  Neys_Coordinates grid = {};
  ASSERT_EQ(Get_Neys_Coordinates(0, Output, &grid), 0u);
  PJ* pj = proj_create(PJ_DEFAULT_CTX,
                       "+proj=lcc +lat_0=80 +lon_0=10 +lat_1=74 +lat_2=89.99972222222222 "
                       "+x_0=1000 +y_0=2000 +ellps=WGS84");
  ASSERT_NE(pj, nullptr);
  const PJ_COORD peer = proj_trans(pj, PJ_FWD, proj_coord(30 * DEG, 75 * DEG, 0, 0));
  proj_destroy(pj);
  EXPECT_NEAR(grid.Easting, peer.xy.x, 1e-3);
  EXPECT_NEAR(grid.Northing, peer.xy.y, 1e-3);
#endif
}

}  // namespace
}  // namespace graticule
