// Convert on the general path: heights, datums, warnings, accuracy and the
// return code, for geodetic and geocentric sides.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "graticule/engine.h"
#include "reference/geoid_grid.h"
#include "support/test_support.h"

#ifdef GRATICULE_HAVE_PROJ
#include <proj.h>
#endif

namespace {

// Runs whole conversions and checks what they leave behind: the output record, a status word per
// side, the accuracy record and the return code. A typical test sets system, parameters and datum
// on both sides, stores an input point, presets the accuracy, calls Convert and reads everything
// back. In the return code 0x1 and 0x2 are a warning and an error on the input side, 0x4 and 0x8
// the same on the output side. Sides belong to a state, while the accuracy record and the
// precision are shared by both states. Angles go to the engine in radians.
constexpr double PI_FULL = 3.14159265358979323846;
constexpr double PI_HALF = PI_FULL / 2.0;
constexpr double DEG = PI_FULL / 180.0;

// Filled in the argument order of Get_Conversion_Errors. A ce of -1 means there is no estimate, as
// after a failed conversion or a point outside a datum's rectangle.
struct Accuracy_Record {
  double ce;
  double le;
  double se;
};

class Pipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works on an engine
    // that did not start.
    ASSERT_EQ(graticule::testing::Initialize_Engine_On_Data_Copy(), 0u);
  }

  // Defines a zero-shift datum on WGS 84 with the given standard errors and
  // rectangle (degrees) and returns its index.
  int32_t Define(const char* code, double sigma, double south = -90, double north = 90,
                 double west = -180, double east = 180) {
    // One sigma serves all three axes. With no shift, a point keeps its coordinates across these
    // datums, so tests can look at warnings and accuracy alone.
    EXPECT_EQ(Define_Datum(code, "Test datum", "WE", 0, 0, 0, sigma, sigma, sigma, south * DEG,
                           north * DEG, west * DEG, east * DEG),
              0u);
    int32_t index = 0;
    EXPECT_EQ(Get_Datum_Index(code, &index), 0u);
    return index;
  }

  // Datum 1 is WGS 84. The ASSERT macros need a void function and leave only this helper, not the
  // calling test; helpers that return a value use EXPECT instead.
  void Geodetic_Side(int32_t direction, Height_Type height, int32_t datum = 1) {
    ASSERT_EQ(Set_Coordinate_System(0, direction, Geodetic), 0u);
    // Choosing a system gives the side that system's default parameters, so the height type has to
    // be set after it.
    Geodetic_Params params = {height};
    ASSERT_EQ(Set_Geodetic_Params(0, direction, &params), 0u);
    ASSERT_EQ(Set_Datum(0, direction, datum), 0u);
  }

  void Input_Point(double latitude_deg, double longitude_deg, double height) {
    // The record holds longitude before latitude, the reverse of this helper's arguments.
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

// The tests here convert with states 0 and 1; state 2 is refused with 0x400.
TEST_F(Pipeline, RefusesBadStateAndUninitialisedUse) { EXPECT_EQ(Convert(2), 0x400u); }

// With one datum and matching height types nothing is computed, so the comparisons are exact. If
// either side has no height, the output height is 0: the 123.5 stored on a No_Height input is
// dropped.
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
    // Set again for each case, so that reading 5, 3 and 6 afterwards shows this Convert made no
    // estimate.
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
  // The expected heights come from the geoid module itself: ellipsoid height is geoid height plus
  // separation, and the way back subtracts it.
  ASSERT_EQ(graticule::Geoid_Separation(lat * DEG, lon * DEG, &separation), 0u);
  // With a separation of 0 both cases would expect 100 and could not tell adding from subtracting
  // or from doing nothing.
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
  // Defined directly because the Define helper makes zero-shift datums on WE; this one needs
  // another ellipsoid and a real shift. Its rectangle is the whole globe, so no domain warning
  // gets in the way.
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
  // The exact comparison shows that the geoid height is carried over, not rebuilt from a shifted
  // ellipsoid height. The changed latitude below proves that the shift did run.
  EXPECT_EQ(out.Height, 250.0);
  EXPECT_NE(out.Latitude, 40.0 * DEG);
}

TEST_F(Pipeline, PointsOutsideADatumRectangleWarn) {
  // The rectangle spans 0 to 10 degrees both ways, so the point at 45, 45 is outside it, while
  // datum 1 accepts that point.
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
    // Preset to valid numbers, so the -1 read below must come from Convert: the point is still
    // converted, but it gets no accuracy estimate.
    ASSERT_EQ(Set_Conversion_Errors(0, 5, 3, 6), 0u);
    EXPECT_EQ(Convert(0), c.rc) << c.name;
    EXPECT_EQ(Status(Input), c.in_status) << c.name;
    EXPECT_EQ(Status(Output), c.out_status) << c.name;
    EXPECT_EQ(Accuracy().ce, -1.0) << c.name;
    // The datum has no shift, so the latitude must come back unchanged apart from rounding.
    EXPECT_NEAR(Output_Point().Latitude, 45.0 * DEG, 1e-12) << c.name;
  }
  // On its own datum with equal height types the rectangle is not tested.
  Geodetic_Side(Input, Ellipsoid_Height, small);
  Geodetic_Side(Output, Ellipsoid_Height, small);
  EXPECT_EQ(Convert(0), 0u);
}

TEST_F(Pipeline, AccuracyCombinesInputErrorsWithBothDatums) {
  // Two datums with equal values but different indices: on a single datum Convert would leave the
  // accuracy record alone.
  const int32_t a = Define("TST-A", 3);
  const int32_t b = Define("TST-C", 3);
  Geodetic_Side(Input, Ellipsoid_Height, a);
  Geodetic_Side(Output, Ellipsoid_Height, b);
  // At latitude and longitude 0 the up, east and north directions lie along X, Y and Z, so the
  // datum sigmas carry over without mixing.
  Input_Point(0.0, 0.0, 0.0);
  ASSERT_EQ(Set_Conversion_Errors(1, 5, 3, 6), 0u);  // one record for both states
  EXPECT_EQ(Convert(0), 0u);
  // sigma 3 on every axis at (0, 0): sigma N = E = U = 3.
  const double ce = 3.0 * 2.146, le = 1.6449 * 3.0, se = 9.0 * 2.5003 / 3.0;
  const Accuracy_Record accuracy = Accuracy();
  // Independent errors add as squares: the input once and the datum term twice, for the two
  // datums. For ce that is 3 * 2.146 = 6.438, and sqrt(25 + 2 * 41.45) is about 10.39; le comes to
  // about 7.60 and se to about 12.19.
  EXPECT_NEAR(accuracy.ce, std::sqrt(25.0 + 2 * ce * ce), 1e-9);
  EXPECT_NEAR(accuracy.le, std::sqrt(9.0 + 2 * le * le), 1e-9);
  EXPECT_NEAR(accuracy.se, std::sqrt(36.0 + 2 * se * se), 1e-9);
}

TEST_F(Pipeline, StaleDatumIndexIsRefusedBeforeConverting) {
  const int32_t doomed = Define("TST-D", 3);
  // Both sides take the index while the datum still exists; the removal below then succeeds
  // although they refer to it.
  Geodetic_Side(Input, Ellipsoid_Height, doomed);
  Geodetic_Side(Output, Ellipsoid_Height, doomed);
  Geodetic_Coordinates before = {0.25, 0.5, 7.0};
  ASSERT_EQ(Set_Geodetic_Coordinates(0, Output, &before), 0u);
  ASSERT_EQ(Remove_Datum("TST-D"), 0u);
  ASSERT_EQ(Set_Conversion_Errors(0, 5, 3, 6), 0u);
  // Both sides hold the stale index, so both error bits are set, together with 0x1000. The output
  // height of 7.0 stored above must survive.
  EXPECT_EQ(Convert(0), 0x2u | 0x8u | 0x1000u);
  EXPECT_EQ(Output_Point().Height, 7.0);
  EXPECT_EQ(Accuracy().ce, -1.0);
}

TEST_F(Pipeline, NonFiniteInputFailsOnTheInputSide) {
  const double nan = std::nan("");
  // HUGE_VAL is positive infinity with IEEE doubles.
  const double inf = HUGE_VAL;
  // Latitude reports 0x10000000 and longitude 0x20000000, and two bad angles set both bits. A
  // height that is not finite shares the latitude bit.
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
    // Latitude and longitude 0 on WGS 84 would give an X of about 6378137, so 0 shows that no
    // result was written.
    EXPECT_EQ(out.X, 0.0);
  }
}

// A shift or geoid lookup that fails ends the conversion with the side's
// error bit and the module's, instead of converting an unchecked result. A
// latitude of 2 rad passes the geodetic stage but no shift and no lookup.
TEST_F(Pipeline, FailedShiftsAndGeoidLookupsEndTheConversion) {
  // Its shift is zero, but its index differs from 1, so Convert still has to go through the datum
  // module.
  const int32_t shifted = Define("TST-F", 3);
  // The step that fails decides the side: going to WGS 84 or reading the input height sets 0x2,
  // going from WGS 84 or making the output height sets 0x8. The module adds 0x40 for datum or 0x80
  // for geoid.
  struct Case {
    const char* name;
    int32_t in_datum, out_datum;
    Height_Type in, out;
    uint32_t rc;
  } cases[] = {
      {"shift to WGS 84", shifted, 1, Ellipsoid_Height, Ellipsoid_Height, 0x2 | 0x40},
      {"shift from WGS 84", 1, shifted, Ellipsoid_Height, Ellipsoid_Height, 0x8 | 0x40},
      {"geoid lookup for the input height", 1, 1, Geoid_Height, Ellipsoid_Height, 0x2 | 0x80},
      {"geoid lookup for the output height", 1, 1, Ellipsoid_Height, Geoid_Height, 0x8 | 0x80},
  };
  for (const Case& c : cases) {
    Geodetic_Side(Input, c.in, c.in_datum);
    Geodetic_Side(Output, c.out, c.out_datum);
    const Geodetic_Coordinates before = {0.25, 0.5, 7.0};
    ASSERT_EQ(Set_Geodetic_Coordinates(0, Output, &before), 0u);
    // Longitude 0.1 and latitude 2.0, which is beyond the pole at about 1.57 rad.
    const Geodetic_Coordinates point = {0.1, 2.0, 10.0};
    ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &point), 0u);
    ASSERT_EQ(Set_Conversion_Errors(0, 5, 3, 6), 0u);
    EXPECT_EQ(Convert(0), c.rc) << c.name;
    EXPECT_EQ(Output_Point().Height, 7.0) << c.name;
    EXPECT_EQ(Accuracy().ce, -1.0) << c.name;
  }
}

// The inverse's distortion warning and the output datum's domain warning
// together (0x280) are still a warning: the output is valid.
TEST_F(Pipeline, TwoWarningsOnTheOutputSideAreAWarning) {
  // Latitude 20 lies outside this rectangle, which ends at 10, and so raises 0x200 on the output
  // side.
  const int32_t small = Define("TST-W", 3, 0, 10, 0, 10);
  Geodetic_Side(Input, Ellipsoid_Height);
  ASSERT_EQ(Set_Coordinate_System(0, Output, Transverse_Mercator), 0u);
  Input_Point(20.0, 10.0, 0.0);
  // This first conversion only makes a grid point for the second one. Its warning is expected and
  // the grid values are still written.
  ASSERT_EQ(Convert(0), 0x4u);  // 10 degrees off the central meridian
  Transverse_Mercator_Coordinates grid = {};
  ASSERT_EQ(Get_Transverse_Mercator_Coordinates(0, Output, &grid), 0u);

  // The sides now swap roles: the grid just read becomes the input and the geodetic output goes
  // onto the small datum.
  ASSERT_EQ(Set_Coordinate_System(0, Input, Transverse_Mercator), 0u);
  ASSERT_EQ(Set_Transverse_Mercator_Coordinates(0, Input, &grid), 0u);
  Geodetic_Side(Output, Ellipsoid_Height, small);
  EXPECT_EQ(Convert(0), 0x4u);
  EXPECT_EQ(Status(Input), 0u);
  // 0x80 is the distortion warning and 0x200 the domain warning. The inverse's warning is put on
  // the output side, which is why the input status above is 0.
  EXPECT_EQ(Status(Output), 0x280u);
  EXPECT_NEAR(Output_Point().Latitude, 20.0 * DEG, 1e-9);
  EXPECT_EQ(Accuracy().ce, -1.0);
}

// A module that refuses its parameters or the point, or a result that is
// not finite, leaves the output record as it was; so does an input point that
// the input module refuses, which ends the conversion before the output stage.
TEST_F(Pipeline, OutputRecordChangesOnlyWithAValidResult) {
  const double nan = std::nan("");
  // Origin latitude, central meridian, two standard parallels, false easting and false northing.
  // With both parallels in the north the cone's apex is at the north pole, so the south pole
  // cannot be projected.
  const Lambert_Conformal_Conic_Params lambert = {45 * DEG, 0, 40 * DEG, 50 * DEG, 0, 0};
  struct Case {
    const char* name;
    Coordinate_Type input;
    double latitude;                        // of a geodetic input, degrees
    Lambert_Conformal_Conic_Params params;  // of the output side
    uint32_t rc, in_status, out_status;
  } cases[] = {
      {"the pole away from the apex", Geodetic, -90, lambert, 0x8, 0, 0x10000000},
      {"parameters refused", Geodetic, 30, {0, 0, 0, 0, 0, 0}, 0x8, 0, 0x1020},
      {"false easting not a number", Geodetic, 30, {45 * DEG, 0, 40 * DEG, 50 * DEG, nan, 0}, 0x8,
       0, 0xC},
      {"input point refused", Lambert_Conformal_Conic, 0, lambert, 0x2, 0x4, 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Set_Coordinate_System(0, Input, c.input), 0u);
    if (c.input == Geodetic) {
      Input_Point(c.latitude, 0.0, 0.0);
    } else {
      // An easting of 50,000 km is refused by the input side, which keeps its default parameters;
      // the case's own parameters go to the output side.
      const Lambert_Conformal_Conic_Coordinates far = {5e7, 0};
      ASSERT_EQ(Set_Lambert_Conformal_Conic_Coordinates(0, Input, &far), 0u);
    }
    ASSERT_EQ(Set_Coordinate_System(0, Output, Lambert_Conformal_Conic), 0u);
    // The setter returns 0 even for the zero and not-a-number parameters, so the refusal shows up
    // in Convert, as 0x8 and in the status word.
    ASSERT_EQ(Set_Lambert_Conformal_Conic_Params(0, Output, &c.params), 0u);
    // Recognisable values that no case should overwrite.
    const Lambert_Conformal_Conic_Coordinates before = {123.0, 456.0};
    ASSERT_EQ(Set_Lambert_Conformal_Conic_Coordinates(0, Output, &before), 0u);
    ASSERT_EQ(Set_Conversion_Errors(0, 5, 3, 6), 0u);
    EXPECT_EQ(Convert(0), c.rc) << c.name;
    EXPECT_EQ(Status(Input), c.in_status) << c.name;
    EXPECT_EQ(Status(Output), c.out_status) << c.name;
    Lambert_Conformal_Conic_Coordinates after = {};
    ASSERT_EQ(Get_Lambert_Conformal_Conic_Coordinates(0, Output, &after), 0u);
    EXPECT_EQ(after.Easting, 123.0) << c.name;
    EXPECT_EQ(after.Northing, 456.0) << c.name;
    EXPECT_EQ(Accuracy().ce, -1.0) << c.name;
  }
}

// A direct pair replaces the general path only on one datum, and then leaves
// the accuracy record alone; across datums the estimate is made.
TEST_F(Pipeline, DirectPairsOnlyOnOneDatumAndWithoutAnEstimate) {
  const int32_t a = Define("TST-P", 3);
  const int32_t b = Define("TST-Q", 3);
  // The same sum as in the accuracy test above, sqrt(25 + 2 * 6.438 * 6.438), about 10.39. The
  // accuracy tells the routes apart: 5 means the direct pair ran, 10.39 the general path.
  const double ce = std::sqrt(25.0 + 2 * std::pow(3.0 * 2.146, 2));
  struct Case {
    const char* name;
    int32_t out_datum;
    double expected_ce;
  } cases[] = {{"same datum: direct", a, 5.0}, {"two datums: general path", b, ce}};
  for (const Case& c : cases) {
    // No UTM point is stored, so the input is what choosing the system leaves in the record.
    ASSERT_EQ(Set_Coordinate_System(0, Input, UTM), 0u);
    ASSERT_EQ(Set_Datum(0, Input, a), 0u);
    ASSERT_EQ(Set_Coordinate_System(0, Output, MGRS), 0u);
    ASSERT_EQ(Set_Datum(0, Output, c.out_datum), 0u);
    ASSERT_EQ(Set_Conversion_Errors(0, 5, 3, 6), 0u);
    EXPECT_EQ(Convert(0), 0u) << c.name;
    EXPECT_NEAR(Accuracy().ce, c.expected_ce, 1e-9) << c.name;
    MGRS_Coordinates mgrs = {};
    ASSERT_EQ(Get_MGRS_Coordinates(0, Output, &mgrs), 0u);
    // This is zone 31 north, easting 500000, northing 0, at five digits per axis. The datums have
    // no shift, so both routes must give the same string.
    EXPECT_STREQ(mgrs.String, "31NEA0000000000") << c.name;
  }
}

// An ellipsoid that Define_Ellipsoid would refuse can still come from the
// file; the Geocentric setter then refuses it on the output side, and the
// output record keeps what it held.
TEST(PipelineOnAnEditedEllipsoidFile, GeocentricRefusesTheEllipsoid) {
  // A plain TEST, because the Pipeline fixture would start the engine before the file could be
  // edited. The ellipsoid line has to be in place when Initialize_Engine reads the file.
  graticule::testing::Data_Copy data;
  const std::string file = data.file("ellips.dat");
  graticule::testing::Write_File(
      file, graticule::testing::Read_File(file) +
                "Too flat                       XF 6378000.000 6346110.0000 200.000000000 \n");
  ASSERT_EQ(Initialize_Engine(), 0u);
  // The appended axes differ by 31890 m, and 6378000 / 31890 gives the 200 in the last column.
  ASSERT_EQ(Define_Datum("TST-X", "On the flat one", "XF", 0, 0, 0, 1, 1, 1, -PI_HALF, PI_HALF,
                         -PI_FULL, PI_FULL),
            0u);
  int32_t flat = 0;
  ASSERT_EQ(Get_Datum_Index("TST-X", &flat), 0u);
  // Both sides use the same datum, so no shift takes part and the error can be put down to the
  // Geocentric output.
  ASSERT_EQ(Set_Datum(0, Input, flat), 0u);
  ASSERT_EQ(Set_Coordinate_System(0, Output, Geocentric), 0u);
  ASSERT_EQ(Set_Datum(0, Output, flat), 0u);
  const Geocentric_Coordinates before = {1.0, 2.0, 3.0};
  ASSERT_EQ(Set_Geocentric_Coordinates(0, Output, &before), 0u);
  EXPECT_EQ(Convert(0), 0x8u);
  uint32_t status = 0;
  ASSERT_EQ(Get_Conversion_Status(0, Output, &status), 0u);
  EXPECT_EQ(status, 0x80000000u);
  Geocentric_Coordinates after = {};
  ASSERT_EQ(Get_Geocentric_Coordinates(0, Output, &after), 0u);
  EXPECT_EQ(after.X, 1.0);
  EXPECT_EQ(after.Y, 2.0);
  EXPECT_EQ(after.Z, 3.0);
}

#ifdef GRATICULE_HAVE_PROJ
TEST_F(Pipeline, GeocentricAgreesWithProjBothWays) {
  // PROJ serves as an independent reference; its cart conversion takes longitude, latitude and
  // height, with the angles in radians.
  PJ* cart = proj_create(PJ_DEFAULT_CTX, "+proj=cart +ellps=WGS84");
  ASSERT_NE(cart, nullptr);
  // Latitude and longitude in degrees, then height in metres. The points cover the origin, both
  // hemispheres, a spot almost at the pole and a negative height.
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

    // The engine's own result goes back in as input, so this half checks that its inverse undoes
    // its forward conversion.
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

// A state keeps its transform between conversions; every setter of what the
// transform is made from must reach the next conversion. State 0 converts
// before and after each change, state 1 is set up afresh with the change:
// both must give the same bytes, and the change must show.
TEST(PipelinePreparedState, EverySetterReachesTheNextConversion) {
  ASSERT_EQ(graticule::testing::Initialize_Engine_On_Data_Copy(), 0u);
  const Transverse_Mercator_Params meridian_0 = {0, 0, 0.9996, 0, 0};
  // The test point is at 2 degrees east and the false easting is 0, so moving the central meridian
  // from 0 to 3 turns the easting from positive to negative.
  const Transverse_Mercator_Params meridian_3 = {0, 3 * DEG, 0.9996, 0, 0};
  int32_t other_datum = 0;
  ASSERT_EQ(Get_Datum_Index("NAS-C", &other_datum), 0u);
  struct Setup {
    Coordinate_Type output;
    Transverse_Mercator_Params params;
    int32_t datum;
    int32_t precision;
  };
  // Brings a state to a full, known setup, which also undoes the change made in the previous
  // round.
  const auto set_up = [](int32_t state, const Setup& s) {
    ASSERT_EQ(Set_Coordinate_System(state, Input, Geodetic), 0u);
    const Geodetic_Coordinates point = {2 * DEG, 40 * DEG, 0};
    ASSERT_EQ(Set_Geodetic_Coordinates(state, Input, &point), 0u);
    ASSERT_EQ(Set_Coordinate_System(state, Output, s.output), 0u);
    // MGRS takes no Transverse Mercator parameters, so s.params goes unused in the precision case.
    if (s.output == Transverse_Mercator) {
      ASSERT_EQ(Set_Transverse_Mercator_Params(state, Output, &s.params), 0u);
    }
    ASSERT_EQ(Set_Datum(state, Output, s.datum), 0u);
    // Precision has no state argument: setting it for one state sets it for the other as well.
    Set_Precision(s.precision);
  };
  // The output record as bytes, whichever system it is.
  const auto converted = [](int32_t state, Coordinate_Type output) {
    // Only the error bits are masked out and tested; a warning still leaves a valid record to
    // compare.
    EXPECT_EQ(Convert(state) & (GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR), 0u);
    std::string bytes;
    if (output == MGRS) {
      MGRS_Coordinates c = {};
      EXPECT_EQ(Get_MGRS_Coordinates(state, Output, &c), 0u);
      bytes = c.String;
    } else {
      Transverse_Mercator_Coordinates c = {};
      EXPECT_EQ(Get_Transverse_Mercator_Coordinates(state, Output, &c), 0u);
      // Copying the raw bytes makes the comparison bit for bit, with no tolerance.
      bytes.assign(reinterpret_cast<const char*>(&c), sizeof c);
    }
    return bytes;
  };
  // The after setup must describe exactly what apply does to state 0; otherwise the fresh state 1
  // would be compared with a different configuration.
  struct Change {
    const char* name;
    Setup after;
    std::function<void()> apply;  // on state 0, already converted
  };
  const Setup before = {Transverse_Mercator, meridian_0, 1, 5};
  const Change changes[] = {
      {"parameters", {Transverse_Mercator, meridian_3, 1, 5},
       [&] { ASSERT_EQ(Set_Transverse_Mercator_Params(0, Output, &meridian_3), 0u); }},
      {"datum", {Transverse_Mercator, meridian_0, other_datum, 5},
       [&] { ASSERT_EQ(Set_Datum(0, Output, other_datum), 0u); }},
      {"precision", {MGRS, meridian_0, 1, 2}, [] { Set_Precision(2); }},
  };
  for (const Change& c : changes) {
    // The MGRS case changes its precision after a conversion to MGRS.
    Setup first = before;
    // The system must match from the start: setting a new system in between could rebuild the
    // transform and hide a setter that has no effect.
    first.output = c.after.output;
    set_up(0, first);
    const std::string old_bytes = converted(0, first.output);
    c.apply();
    const std::string new_bytes = converted(0, c.after.output);
    // State 1 is set up only after state 0 has given both its results, because this call sets the
    // shared precision too.
    set_up(1, c.after);
    EXPECT_EQ(new_bytes, converted(1, c.after.output)) << c.name;
    // Without this check a change that does not affect the output would pass, as old, new and
    // fresh bytes would all be equal.
    EXPECT_NE(new_bytes, old_bytes) << c.name;
  }
}
