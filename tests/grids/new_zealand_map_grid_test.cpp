#include "grids/new_zealand_map_grid.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "graticule/engine.h"
#include "support/test_support.h"

#ifdef GRATICULE_HAVE_PROJ
#include <proj.h>
#endif

namespace graticule {
namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

double Rad(double degrees) { return degrees * PI / 180.0; }

TEST(NewZealandMapGrid, SetterTakesOnlyInternational) {
  EXPECT_EQ(Set_NZMG_Parameters("IN"), 0u);
  for (const char* code : {"WE", "in", "INX", "I", ""}) {
    EXPECT_EQ(Set_NZMG_Parameters(code), NZMG_ELLIPSOID_ERROR) << code;
  }
}

TEST(NewZealandMapGrid, KnownPoints) {
  struct Case {
    const char* name;
    double latitude, longitude;  // degrees
    double easting, northing;
    double tolerance;          // metres
    double inverse_tolerance;  // degrees
  } cases[] = {
      {"origin", -41, 173, 2510000, 6023150, 1e-6, 1e-12},
      {"wellington area", -40, 175, 2680778.57, 6132228.08, 0.01, 1e-9},
      // Far from the origin the two Newton steps leave a few 1e-9 degrees.
      {"north-west corner of the limits", -33.5, 165.5, 1811179.4, 6835233.0, 0.1, 1e-8},
  };
  for (const Case& c : cases) {
    double e = 0, n = 0;
    EXPECT_EQ(Convert_Geodetic_To_NZMG(Rad(c.latitude), Rad(c.longitude), &e, &n), 0u) << c.name;
    EXPECT_NEAR(e, c.easting, c.tolerance) << c.name;
    EXPECT_NEAR(n, c.northing, c.tolerance) << c.name;
    double lat = 0, lon = 0;
    EXPECT_EQ(Convert_NZMG_To_Geodetic(e, n, &lat, &lon), 0u) << c.name;
    EXPECT_NEAR(lat * RAD_TO_DEG, c.latitude, c.inverse_tolerance) << c.name;
    EXPECT_NEAR(lon * RAD_TO_DEG, c.longitude, c.inverse_tolerance) << c.name;
  }
}

// PROJ's nzmg evaluates the same published polynomials; its inverse iterates
// Newton's method to convergence from the grid point itself where ours takes
// two steps from a first approximation, which the inverse tolerance allows.
TEST(NewZealandMapGrid, AgreesWithProjNzmg) {
#ifndef GRATICULE_HAVE_PROJ
  GTEST_SKIP() << "PROJ not available";
#else
  PJ* peer = proj_create(PJ_DEFAULT_CTX, "+proj=nzmg +ellps=intl");
  ASSERT_NE(peer, nullptr);
  int compared = 0;
  for (double lat = -48.5; lat <= -33.5; lat += 0.75) {
    for (double lon = 165.5; lon <= 180.0; lon += 0.725) {
      double e = 0, n = 0;
      const uint32_t bits = Convert_Geodetic_To_NZMG(Rad(lat), Rad(lon), &e, &n);
      // Parts of the latitude and longitude window fall outside the grid.
      if (bits == NZMG_EASTING_ERROR || bits == NZMG_NORTHING_ERROR ||
          bits == (NZMG_EASTING_ERROR | NZMG_NORTHING_ERROR)) {
        continue;
      }
      ASSERT_EQ(bits, 0u) << lat << " " << lon;
      const PJ_COORD xy = proj_trans(peer, PJ_FWD, proj_coord(Rad(lon), Rad(lat), 0, 0));
      EXPECT_NEAR(e, xy.xy.x, 1e-6) << lat << " " << lon;
      EXPECT_NEAR(n, xy.xy.y, 1e-6) << lat << " " << lon;

      double phi = 0, lam = 0;
      const uint32_t inverse = Convert_NZMG_To_Geodetic(xy.xy.x, xy.xy.y, &phi, &lam);
      const PJ_COORD lp = proj_trans(peer, PJ_INV, xy);
      EXPECT_EQ(inverse & ~(NZMG_LAT_ERROR | NZMG_LON_ERROR), 0u) << lat << " " << lon;
      EXPECT_NEAR(phi, lp.lp.phi, 1e-10) << lat << " " << lon;
      EXPECT_NEAR(lam, lp.lp.lam, 1e-10) << lat << " " << lon;
      ++compared;
    }
  }
  EXPECT_GT(compared, 200);
  proj_destroy(peer);
#endif
}

TEST(NewZealandMapGrid, LimitsRejectNaNAndWriteNothing) {
  struct Case {
    const char* name;
    bool forward;
    double x, y;  // latitude, longitude (radians) or easting, northing
    uint32_t bits;
  } cases[] = {
      {"NaN latitude", true, NaN, Rad(173), NZMG_LAT_ERROR},
      {"NaN longitude", true, Rad(-41), NaN, NZMG_LON_ERROR},
      {"north of limits", true, Rad(-33.4999), Rad(173), NZMG_LAT_ERROR},
      {"east of 180", true, Rad(-41), PI + 1e-12, NZMG_LON_ERROR},
      {"negative longitude", true, Rad(-41), -PI, NZMG_LON_ERROR},
      {"NaN easting", false, NaN, 6023150, NZMG_EASTING_ERROR},
      {"NaN northing", false, 2510000, NaN, NZMG_NORTHING_ERROR},
      {"west of grid", false, 1809999.9, 6023150, NZMG_EASTING_ERROR},
      {"north of grid", false, 2510000, 6900000.1, NZMG_NORTHING_ERROR},
  };
  for (const Case& c : cases) {
    double out1 = -1, out2 = -1;
    const uint32_t bits = c.forward ? Convert_Geodetic_To_NZMG(c.x, c.y, &out1, &out2)
                                    : Convert_NZMG_To_Geodetic(c.x, c.y, &out1, &out2);
    EXPECT_EQ(bits, c.bits) << c.name;
    EXPECT_EQ(out1, -1) << c.name << ": written on error";
    EXPECT_EQ(out2, -1) << c.name << ": written on error";
  }
}

// 180 degrees is inside the limits; an inverse result less than 1e-6 rad
// east of it is taken as exactly 180, one farther east is written and
// reported.
TEST(NewZealandMapGrid, InverseResultsOutsideLimitsAreWrittenAndReported) {
  double e = 0, n = 0;
  ASSERT_EQ(Convert_Geodetic_To_NZMG(Rad(-44), PI, &e, &n), 0u);
  double lat = 0, lon = 0;
  // One metre east is about 2.2e-7 rad of longitude, ten metres 2.2e-6.
  EXPECT_EQ(Convert_NZMG_To_Geodetic(e + 1.0, n, &lat, &lon), 0u);
  EXPECT_EQ(lon, PI);
  EXPECT_EQ(Convert_NZMG_To_Geodetic(e + 10.0, n, &lat, &lon), NZMG_LON_ERROR);
  EXPECT_GT(lon, PI + 1e-6);

  // South of the grid, the inverse result is written with its bit.
  EXPECT_EQ(Convert_NZMG_To_Geodetic(2510000, 5160000, &lat, &lon), NZMG_LAT_ERROR);
  EXPECT_LT(lat, Rad(-48.5));
}

}  // namespace
}  // namespace graticule

namespace graticule {
namespace {

// Through Convert, on NZGD49 (International) unless a test says otherwise.
class NewZealandMapGridConvert : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(testing::Initialize_Engine_On_Data_Copy(), 0u);
    ASSERT_EQ(Get_Datum_Index("GEO", &nzgd49_), 0u);
  }

  void Sides(Coordinate_Type input, Coordinate_Type output, int32_t datum) {
    ASSERT_EQ(Set_Coordinate_System(0, Input, input), 0u);
    ASSERT_EQ(Set_Coordinate_System(0, Output, output), 0u);
    ASSERT_EQ(Set_Datum(0, Input, datum), 0u);
    ASSERT_EQ(Set_Datum(0, Output, datum), 0u);
  }

  uint32_t Status(int32_t direction) {
    uint32_t status = 0;
    EXPECT_EQ(Get_Conversion_Status(0, direction, &status), 0u);
    return status;
  }

  int32_t nzgd49_ = 0;
};

TEST_F(NewZealandMapGridConvert, BothDirections) {
  Sides(Geodetic, NZMG, nzgd49_);
  Geodetic_Coordinates point = {Rad(175), Rad(-40), 0.0};
  ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &point), 0u);
  EXPECT_EQ(Convert(0), 0u);
  NZMG_Coordinates grid = {};
  ASSERT_EQ(Get_NZMG_Coordinates(0, Output, &grid), 0u);
  EXPECT_NEAR(grid.Easting, 2680778.57, 0.01);
  EXPECT_NEAR(grid.Northing, 6132228.08, 0.01);

  Sides(NZMG, Geodetic, nzgd49_);
  ASSERT_EQ(Set_NZMG_Coordinates(0, Input, &grid), 0u);
  EXPECT_EQ(Convert(0), 0u);
  Geodetic_Coordinates back = {};
  ASSERT_EQ(Get_Geodetic_Coordinates(0, Output, &back), 0u);
  EXPECT_NEAR(back.Latitude * RAD_TO_DEG, -40, 1e-9);
  EXPECT_NEAR(back.Longitude * RAD_TO_DEG, 175, 1e-9);
}

TEST_F(NewZealandMapGridConvert, FailuresMapToStatusBits) {
  // Not on the International ellipsoid: refused by the setter on either side.
  Sides(NZMG, Geodetic, 1);
  EXPECT_EQ(Convert(0), GRATICULE_RC_INPUT_ERROR);
  EXPECT_EQ(Status(Input), GRATICULE_STATUS_ELLIPSOID_REQUIRED);
  Sides(Geodetic, NZMG, 1);
  EXPECT_EQ(Convert(0), GRATICULE_RC_OUTPUT_ERROR);
  EXPECT_EQ(Status(Output), GRATICULE_STATUS_ELLIPSOID_REQUIRED);

  Sides(NZMG, Geodetic, nzgd49_);
  NZMG_Coordinates grid = {1800000, 7000000};
  ASSERT_EQ(Set_NZMG_Coordinates(0, Input, &grid), 0u);
  EXPECT_EQ(Convert(0), GRATICULE_RC_INPUT_ERROR);
  EXPECT_EQ(Status(Input), GRATICULE_STATUS_EASTING | GRATICULE_STATUS_NORTHING);

  // Outside the latitude window; the output record keeps its contents.
  Sides(Geodetic, NZMG, nzgd49_);
  Geodetic_Coordinates point = {Rad(175), Rad(-30), 0.0};
  ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &point), 0u);
  EXPECT_EQ(Convert(0), GRATICULE_RC_OUTPUT_ERROR);
  EXPECT_EQ(Status(Output), GRATICULE_STATUS_LATITUDE);
  NZMG_Coordinates kept = {};
  ASSERT_EQ(Get_NZMG_Coordinates(0, Output, &kept), 0u);
  EXPECT_EQ(kept.Easting, 2510000.0);
  EXPECT_EQ(kept.Northing, 6023150.0);
}

// A refused code leaves the value as it was; a made value converts as the
// module does.
TEST(NewZealandMapGrid, ValueIsMadeOnlyFromInternational) {
  grids::NZMG value;
  value.ellipsoid_code[0] = 'X';
  EXPECT_EQ(grids::Make_NZMG("WE", &value), NZMG_ELLIPSOID_ERROR);
  EXPECT_EQ(value.ellipsoid_code[0], 'X');
  ASSERT_EQ(grids::Make_NZMG("IN", &value), 0u);
  EXPECT_STREQ(value.ellipsoid_code, "IN");

  double e = 0, n = 0, module_e = 0, module_n = 0;
  EXPECT_EQ(value.Forward(Rad(-40), Rad(175), &e, &n), 0u);
  EXPECT_EQ(Convert_Geodetic_To_NZMG(Rad(-40), Rad(175), &module_e, &module_n), 0u);
  EXPECT_EQ(e, module_e);
  EXPECT_EQ(n, module_n);
}

}  // namespace
}  // namespace graticule
