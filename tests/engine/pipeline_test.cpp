// Convert on the general path: heights, datums, warnings, accuracy and the
// return code, for geodetic and geocentric sides.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "graticule/engine.h"
#include "reference/geoid_grid.h"
#include "support/test_support.h"

#ifdef GRATICULE_HAVE_PROJ
#include <proj.h>
#endif

namespace {

constexpr double PI_FULL = 3.14159265358979323846;
constexpr double PI_HALF = PI_FULL / 2.0;
constexpr double DEG = PI_FULL / 180.0;

struct Accuracy_Record {
  double ce;
  double le;
  double se;
};

class Pipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(graticule::testing::Initialize_Engine_On_Data_Copy(), 0u);
  }

  // Defines a zero-shift datum on WGS 84 with the given standard errors and
  // rectangle (degrees) and returns its index.
  int32_t Define(const char* code, double sigma, double south = -90, double north = 90,
                 double west = -180, double east = 180) {
    EXPECT_EQ(Define_Datum(code, "Test datum", "WE", 0, 0, 0, sigma, sigma, sigma, south * DEG,
                           north * DEG, west * DEG, east * DEG),
              0u);
    int32_t index = 0;
    EXPECT_EQ(Get_Datum_Index(code, &index), 0u);
    return index;
  }

  void Geodetic_Side(int32_t direction, Height_Type height, int32_t datum = 1) {
    ASSERT_EQ(Set_Coordinate_System(0, direction, Geodetic), 0u);
    Geodetic_Params params = {height};
    ASSERT_EQ(Set_Geodetic_Params(0, direction, &params), 0u);
    ASSERT_EQ(Set_Datum(0, direction, datum), 0u);
  }

  void Input_Point(double latitude_deg, double longitude_deg, double height) {
    Geodetic_Coordinates point = {longitude_deg * DEG, latitude_deg * DEG, height};
    ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &point), 0u);
  }

  Geodetic_Coordinates Output_Point() {
    Geodetic_Coordinates point = {};
    EXPECT_EQ(Get_Geodetic_Coordinates(0, Output, &point), 0u);
    return point;
  }

  uint32_t Status(int32_t direction) {
    uint32_t status = 0;
    EXPECT_EQ(Get_Conversion_Status(0, direction, &status), 0u);
    return status;
  }

  Accuracy_Record Accuracy() {
    Accuracy_Record record{};
    EXPECT_EQ(Get_Conversion_Errors(0, &record.ce, &record.le, &record.se), 0u);
    return record;
  }
};

TEST_F(Pipeline, RefusesBadStateAndUninitialisedUse) { EXPECT_EQ(Convert(2), 0x400u); }

TEST_F(Pipeline, SameDatumCopiesThePointAndLeavesAccuracy) {
  struct Case {
    const char* name;
    Height_Type in;
    Height_Type out;
    double expected_height;
  } cases[] = {{"ellipsoid both sides", Ellipsoid_Height, Ellipsoid_Height, 123.5},
               {"no height in", No_Height, Ellipsoid_Height, 0.0},
               {"no height out", Ellipsoid_Height, No_Height, 0.0},
               {"geoid both sides", Geoid_Height, Geoid_Height, 123.5}};
  for (const Case& c : cases) {
    Geodetic_Side(Input, c.in);
    Geodetic_Side(Output, c.out);
    Input_Point(45.25, -120.5, 123.5);
    ASSERT_EQ(Set_Conversion_Errors(0, 5, 3, 6), 0u);
    EXPECT_EQ(Convert(0), 0u) << c.name;
    const Geodetic_Coordinates out = Output_Point();
    EXPECT_EQ(out.Latitude, 45.25 * DEG) << c.name;
    EXPECT_EQ(out.Longitude, -120.5 * DEG) << c.name;
    EXPECT_EQ(out.Height, c.expected_height) << c.name;
    EXPECT_EQ(Status(Input) | Status(Output), 0u) << c.name;
    const Accuracy_Record accuracy = Accuracy();
    EXPECT_EQ(accuracy.ce, 5.0);
    EXPECT_EQ(accuracy.le, 3.0);
    EXPECT_EQ(accuracy.se, 6.0);
  }
}

TEST_F(Pipeline, GeoidHeightsUseTheSeparationAtThePoint) {
  const double lat = 27.5, lon = 86.9;
  double separation = 0.0;
  ASSERT_EQ(graticule::Geoid_Separation(lat * DEG, lon * DEG, &separation), 0u);
  ASSERT_NE(separation, 0.0);
  struct Case {
    Height_Type in;
    Height_Type out;
    double expected;
  } cases[] = {{Geoid_Height, Ellipsoid_Height, 100.0 + separation},
               {Ellipsoid_Height, Geoid_Height, 100.0 - separation}};
  for (const Case& c : cases) {
    Geodetic_Side(Input, c.in);
    Geodetic_Side(Output, c.out);
    Input_Point(lat, lon, 100.0);
    EXPECT_EQ(Convert(0), 0u);
    EXPECT_NEAR(Output_Point().Height, c.expected, 1e-9);
  }
}

TEST_F(Pipeline, GeoidHeightPassesUnchangedThroughBothShifts) {
  ASSERT_EQ(Define_Datum("TST-B", "Shifted", "CC", 100, -50, 30, 2, 2, 2, -PI_HALF, PI_HALF,
                         -PI_FULL, PI_FULL),
            0u);
  int32_t shifted = 0;
  ASSERT_EQ(Get_Datum_Index("TST-B", &shifted), 0u);
  Geodetic_Side(Input, Geoid_Height, shifted);
  Geodetic_Side(Output, Geoid_Height, 1);
  Input_Point(40.0, 10.0, 250.0);
  EXPECT_EQ(Convert(0), 0u);
  const Geodetic_Coordinates out = Output_Point();
  EXPECT_EQ(out.Height, 250.0);
  EXPECT_NE(out.Latitude, 40.0 * DEG);
}

TEST_F(Pipeline, PointsOutsideADatumRectangleWarn) {
  const int32_t small = Define("TST-S", 3, 0, 10, 0, 10);
  struct Case {
    const char* name;
    int32_t in_datum;
    int32_t out_datum;
    uint32_t rc;
    uint32_t in_status;
    uint32_t out_status;
  } cases[] = {{"outside the input datum", small, 1, 0x1, 0x200, 0},
               {"outside the output datum", 1, small, 0x4, 0, 0x200}};
  for (const Case& c : cases) {
    Geodetic_Side(Input, Ellipsoid_Height, c.in_datum);
    Geodetic_Side(Output, Ellipsoid_Height, c.out_datum);
    Input_Point(45.0, 45.0, 0.0);
    ASSERT_EQ(Set_Conversion_Errors(0, 5, 3, 6), 0u);
    EXPECT_EQ(Convert(0), c.rc) << c.name;
    EXPECT_EQ(Status(Input), c.in_status) << c.name;
    EXPECT_EQ(Status(Output), c.out_status) << c.name;
    EXPECT_EQ(Accuracy().ce, -1.0) << c.name;
    EXPECT_NEAR(Output_Point().Latitude, 45.0 * DEG, 1e-12) << c.name;
  }
  // On its own datum with equal height types the rectangle is not tested.
  Geodetic_Side(Input, Ellipsoid_Height, small);
  Geodetic_Side(Output, Ellipsoid_Height, small);
  EXPECT_EQ(Convert(0), 0u);
}

TEST_F(Pipeline, AccuracyCombinesInputErrorsWithBothDatums) {
  const int32_t a = Define("TST-A", 3);
  const int32_t b = Define("TST-C", 3);
  Geodetic_Side(Input, Ellipsoid_Height, a);
  Geodetic_Side(Output, Ellipsoid_Height, b);
  Input_Point(0.0, 0.0, 0.0);
  ASSERT_EQ(Set_Conversion_Errors(1, 5, 3, 6), 0u);  // one record for both states
  EXPECT_EQ(Convert(0), 0u);
  // sigma 3 on every axis at (0, 0): sigma N = E = U = 3.
  const double ce = 3.0 * 2.146, le = 1.6449 * 3.0, se = 9.0 * 2.5003 / 3.0;
  const Accuracy_Record accuracy = Accuracy();
  EXPECT_NEAR(accuracy.ce, std::sqrt(25.0 + 2 * ce * ce), 1e-9);
  EXPECT_NEAR(accuracy.le, std::sqrt(9.0 + 2 * le * le), 1e-9);
  EXPECT_NEAR(accuracy.se, std::sqrt(36.0 + 2 * se * se), 1e-9);
}

TEST_F(Pipeline, StaleDatumIndexIsRefusedBeforeConverting) {
  const int32_t doomed = Define("TST-D", 3);
  Geodetic_Side(Input, Ellipsoid_Height, doomed);
  Geodetic_Side(Output, Ellipsoid_Height, doomed);
  Geodetic_Coordinates before = {0.25, 0.5, 7.0};
  ASSERT_EQ(Set_Geodetic_Coordinates(0, Output, &before), 0u);
  ASSERT_EQ(Remove_Datum("TST-D"), 0u);
  ASSERT_EQ(Set_Conversion_Errors(0, 5, 3, 6), 0u);
  EXPECT_EQ(Convert(0), 0x2u | 0x8u | 0x1000u);
  EXPECT_EQ(Output_Point().Height, 7.0);
  EXPECT_EQ(Accuracy().ce, -1.0);
}

TEST_F(Pipeline, NonFiniteInputFailsOnTheInputSide) {
  const double nan = std::nan("");
  const double inf = HUGE_VAL;
  struct Case {
    double lat, lon, h;
    uint32_t status;
  } cases[] = {{nan, 0.0, 0.0, 0x10000000}, {0.0, inf, 0.0, 0x20000000},
               {0.0, 0.0, -inf, 0x10000000}, {nan, nan, 0.0, 0x30000000}};
  Geodetic_Side(Input, Ellipsoid_Height);
  ASSERT_EQ(Set_Coordinate_System(0, Output, Geocentric), 0u);
  for (const Case& c : cases) {
    Geodetic_Coordinates point = {c.lon, c.lat, c.h};
    ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &point), 0u);
    EXPECT_EQ(Convert(0), 0x2u);
    EXPECT_EQ(Status(Input), c.status);
    Geocentric_Coordinates out = {};
    EXPECT_EQ(Get_Geocentric_Coordinates(0, Output, &out), 0u);
    EXPECT_EQ(out.X, 0.0);
  }
}

#ifdef GRATICULE_HAVE_PROJ
TEST_F(Pipeline, GeocentricAgreesWithProjBothWays) {
  PJ* cart = proj_create(PJ_DEFAULT_CTX, "+proj=cart +ellps=WGS84");
  ASSERT_NE(cart, nullptr);
  const double points[][3] = {{0, 0, 0}, {51.5, -0.1, 45}, {-33.9, 151.2, 1200},
                              {89.999, 10, -30}, {-70, -120, 5000}};
  for (const auto& p : points) {
    Geodetic_Side(Input, Ellipsoid_Height);
    ASSERT_EQ(Set_Coordinate_System(0, Output, Geocentric), 0u);
    Input_Point(p[0], p[1], p[2]);
    ASSERT_EQ(Convert(0), 0u);
    Geocentric_Coordinates xyz = {};
    ASSERT_EQ(Get_Geocentric_Coordinates(0, Output, &xyz), 0u);
    const PJ_COORD peer = proj_trans(cart, PJ_FWD, proj_coord(p[1] * DEG, p[0] * DEG, p[2], 0));
    EXPECT_NEAR(xyz.X, peer.xyz.x, 1e-6);
    EXPECT_NEAR(xyz.Y, peer.xyz.y, 1e-6);
    EXPECT_NEAR(xyz.Z, peer.xyz.z, 1e-6);

    ASSERT_EQ(Set_Coordinate_System(0, Input, Geocentric), 0u);
    Geodetic_Side(Output, Ellipsoid_Height);
    ASSERT_EQ(Set_Geocentric_Coordinates(0, Input, &xyz), 0u);
    ASSERT_EQ(Convert(0), 0u);
    const Geodetic_Coordinates back = Output_Point();
    // The inverse is closed-form with one correction step: a few millimetres
    // at these heights (up to 7e-10 rad and 5 mm seen), not iterated to round-off.
    EXPECT_NEAR(back.Latitude, p[0] * DEG, 2e-9);
    EXPECT_NEAR(back.Longitude, p[1] * DEG, 1e-12);
    EXPECT_NEAR(back.Height, p[2], 1e-2);
  }
  proj_destroy(cart);
}
#endif

}  // namespace
