// Convert through the bindings of Albers, Azimuthal Equidistant, Cassini,
// Gnomonic, Oblique Mercator, Orthographic, Polyconic and Stereographic: a
// round trip from geodetic and back on each system's default parameters,
// the defaults from the module getters, and the inverse distortion warnings
// that land on the output side.
#include <gtest/gtest.h>

#include <cmath>

#include "graticule/engine.h"
#include "support/test_support.h"

namespace {

constexpr double DEG = 3.14159265358979323846 / 180.0;

// Easting and northing records are alike; these reach each system's own.
template <typename Record, uint32_t (*Set)(int32_t, int32_t, const Record*),
          uint32_t (*Get)(int32_t, int32_t, Record*)>
struct Grid_Record {
  static void Store(int32_t direction, double easting, double northing) {
    const Record r = {easting, northing};
    ASSERT_EQ(Set(0, direction, &r), 0u);
  }
  static void Load(int32_t direction, double* easting, double* northing) {
    Record r = {};
    ASSERT_EQ(Get(0, direction, &r), 0u);
    *easting = r.Easting;
    *northing = r.Northing;
  }
};

#define GRID(X)                                                                      \
  Grid_Record<X##_Coordinates, Set_##X##_Coordinates, Get_##X##_Coordinates>::Store, \
      Grid_Record<X##_Coordinates, Set_##X##_Coordinates, Get_##X##_Coordinates>::Load

struct System {
  const char* name;
  Coordinate_Type type;
  void (*store)(int32_t, double, double);
  void (*load)(int32_t, double*, double*);
  double latitude, longitude;  // degrees, inside the default projection's region
  double tolerance;            // radians
};

const System SYSTEMS[] = {
    {"Albers", Albers_Equal_Area_Conic, GRID(Albers_Equal_Area_Conic), 42, 10, 1e-10},
    {"Azimuthal Equidistant", Azimuthal_Equidistant, GRID(Azimuthal_Equidistant), 30, 40, 1e-10},
    {"Cassini", Cassini, GRID(Cassini), 20, 2, 1e-8},
    {"Gnomonic", Gnomonic, GRID(Gnomonic), 10, 20, 1e-10},
    {"Oblique Mercator", Oblique_Mercator, GRID(Oblique_Mercator), 47, 3, 1e-10},
    {"Orthographic", Orthographic, GRID(Orthographic), 20, 30, 1e-10},
    {"Polyconic", Polyconic, GRID(Polyconic), 35, 15, 1e-8},
    {"Stereographic", Stereographic, GRID(Stereographic), -25, -40, 1e-10},
};

class Projection_Bindings : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(graticule::testing::Initialize_Engine_On_Data_Copy(), 0u); }

  static void Statuses(uint32_t* input, uint32_t* output) {
    ASSERT_EQ(Get_Conversion_Status(0, Input, input), 0u);
    ASSERT_EQ(Get_Conversion_Status(0, Output, output), 0u);
  }
};

TEST_F(Projection_Bindings, RoundTripThroughConvert) {
  for (const System& s : SYSTEMS) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(Set_Coordinate_System(0, Input, Geodetic), 0u);
    ASSERT_EQ(Set_Coordinate_System(0, Output, s.type), 0u);
    const Geodetic_Coordinates start = {s.longitude * DEG, s.latitude * DEG, 0.0};
    ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &start), 0u);
    EXPECT_EQ(Convert(0), 0u);
    uint32_t in = 1, out = 1;
    Statuses(&in, &out);
    EXPECT_EQ(in | out, 0u);
    double easting = 0, northing = 0;
    s.load(Output, &easting, &northing);

    ASSERT_EQ(Set_Coordinate_System(0, Input, s.type), 0u);
    ASSERT_EQ(Set_Coordinate_System(0, Output, Geodetic), 0u);
    s.store(Input, easting, northing);
    EXPECT_EQ(Convert(0), 0u);
    Statuses(&in, &out);
    EXPECT_EQ(in | out, 0u);
    Geodetic_Coordinates back = {};
    ASSERT_EQ(Get_Geodetic_Coordinates(0, Output, &back), 0u);
    EXPECT_NEAR(back.Latitude, start.Latitude, s.tolerance);
    EXPECT_NEAR(back.Longitude, start.Longitude, s.tolerance);
  }
}

// The defaults are the modules' initial parameters, each in its field; for
// Oblique Mercator the getter's last value, the scale factor, sits between
// Longitude_2 and False_Easting.
TEST_F(Projection_Bindings, DefaultsComeFromTheModules) {
  ASSERT_EQ(Set_Coordinate_System(0, Output, Oblique_Mercator), 0u);
  Oblique_Mercator_Params om = {};
  ASSERT_EQ(Get_Oblique_Mercator_Params(0, Output, &om), 0u);
  EXPECT_DOUBLE_EQ(om.Origin_Latitude, 45 * DEG);
  EXPECT_DOUBLE_EQ(om.Latitude_1, 40 * DEG);
  EXPECT_DOUBLE_EQ(om.Longitude_1, -5 * DEG);
  EXPECT_DOUBLE_EQ(om.Latitude_2, 50 * DEG);
  EXPECT_DOUBLE_EQ(om.Longitude_2, 5 * DEG);
  EXPECT_EQ(om.Scale_Factor, 1.0);
  EXPECT_EQ(om.False_Easting, 0.0);
  EXPECT_EQ(om.False_Northing, 0.0);

  ASSERT_EQ(Set_Coordinate_System(0, Output, Albers_Equal_Area_Conic), 0u);
  Albers_Equal_Area_Conic_Params albers = {};
  ASSERT_EQ(Get_Albers_Equal_Area_Conic_Params(0, Output, &albers), 0u);
  EXPECT_DOUBLE_EQ(albers.Origin_Latitude, 45 * DEG);
  EXPECT_DOUBLE_EQ(albers.Std_Parallel_1, 40 * DEG);
  EXPECT_DOUBLE_EQ(albers.Std_Parallel_2, 50 * DEG);
}

// The inverses of Cassini and Oblique Mercator warn on the output side; the
// conversion goes on and writes the point.
TEST_F(Projection_Bindings, InverseDistortionWarningsGoOnTheOutputSide) {
  struct Case {
    const char* name;
    Coordinate_Type type;
    void (*store)(int32_t, double, double);
    void (*load)(int32_t, double*, double*);
    double easting, northing;
  } cases[] = {
      {"Cassini 600 km east", Cassini, GRID(Cassini), 600000, 3300000},
      {"Oblique Mercator far from the central line", Oblique_Mercator, GRID(Oblique_Mercator),
       9000000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Set_Coordinate_System(0, Input, c.type), 0u);
    ASSERT_EQ(Set_Coordinate_System(0, Output, Geodetic), 0u);
    c.store(Input, c.easting, c.northing);
    const Geodetic_Coordinates unset = {123, 456, 0};
    ASSERT_EQ(Set_Geodetic_Coordinates(0, Output, &unset), 0u);
    EXPECT_EQ(Convert(0), static_cast<uint32_t>(GRATICULE_RC_OUTPUT_WARNING));
    uint32_t in = 1, out = 0;
    Statuses(&in, &out);
    EXPECT_EQ(in, 0u);
    EXPECT_EQ(out, static_cast<uint32_t>(GRATICULE_STATUS_DISTORTION_WARNING));
    Geodetic_Coordinates point = {};
    ASSERT_EQ(Get_Geodetic_Coordinates(0, Output, &point), 0u);
    EXPECT_NE(point.Longitude, 123.0);
  }
}

// A setter refusal on the output side maps into that side's status word.
TEST_F(Projection_Bindings, SetterBitsMapIntoTheSidesStatus) {
  ASSERT_EQ(Set_Coordinate_System(0, Input, Geodetic), 0u);
  ASSERT_EQ(Set_Coordinate_System(0, Output, Oblique_Mercator), 0u);
  Oblique_Mercator_Params om = {};
  ASSERT_EQ(Get_Oblique_Mercator_Params(0, Output, &om), 0u);
  om.Origin_Latitude = 70 * DEG;  // the central line never reaches it
  om.Scale_Factor = 5.0;
  ASSERT_EQ(Set_Oblique_Mercator_Params(0, Output, &om), 0u);
  Convert(0);
  uint32_t in = 0, out = 0;
  Statuses(&in, &out);
  EXPECT_EQ(out, static_cast<uint32_t>(GRATICULE_STATUS_SCALE_FACTOR));
  om.Scale_Factor = 1.0;
  ASSERT_EQ(Set_Oblique_Mercator_Params(0, Output, &om), 0u);
  Convert(0);
  Statuses(&in, &out);
  EXPECT_EQ(out, static_cast<uint32_t>(GRATICULE_STATUS_ORIGIN_LATITUDE));
}

}  // namespace
