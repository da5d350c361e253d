// Sinusoidal, Bonne, the two equal-area cylindricals, Miller, Equidistant
// Cylindrical, Mollweide, Eckert IV and VI and Van der Grinten through
// Convert: each binding passes the side's ellipsoid and parameter record to
// its module (the output equals the module's own forward with those values)
// and converts back to the same geodetic point.
#include <gtest/gtest.h>

#include <cmath>

#include "common/angles.h"
#include "graticule/engine.h"
#include "projections/bonne.h"
#include "projections/cylindrical_equal_area.h"
#include "projections/eckert4.h"
#include "projections/eckert6.h"
#include "projections/equidistant_cylindrical.h"
#include "projections/miller_cylindrical.h"
#include "projections/mollweide.h"
#include "projections/sinusoidal.h"
#include "projections/transverse_cylindrical_equal_area.h"
#include "projections/van_der_grinten.h"
#include "support/test_support.h"

namespace graticule {
namespace {

using Point_Conversion = uint32_t (*)(double, double, double*, double*);

constexpr double CM = 12.0 * DEG_TO_RAD;  // central meridian of every row
// The false easting and northing differ in sign and size, so an offset that is dropped, swapped or
// given the wrong sign moves the output by at least 100 km.
constexpr double FE = 250000.0;
constexpr double FN = -150000.0;
constexpr double LAT0 = 30.0 * DEG_TO_RAD;

// The engine's easting and northing record of a system, read and written
// through its accessors.
template <class Record, uint32_t (*set)(int32_t, int32_t, const Record*)>
uint32_t Set_Easting_Northing(int32_t direction, double easting, double northing) {
  // The record is filled by position, easting first, while the getter below reads its fields by
  // name. The leading 0 is the engine state index that the whole test uses.
  const Record record = {easting, northing};
  return set(0, direction, &record);
}

// The accessor is a template argument, not a run-time one, so each instantiation is an ordinary
// function whose address fits the function pointers in Row.
template <class Record, uint32_t (*get)(int32_t, int32_t, Record*)>
uint32_t Get_Easting_Northing(int32_t direction, double* easting, double* northing) {
  Record record = {0.0, 0.0};
  // Both outputs are written whatever the accessor returns, so callers must check the code before
  // they use the values.
  const uint32_t r = get(0, direction, &record);
  *easting = record.Easting;
  *northing = record.Northing;
  return r;
}

// One system under test. The members are plain function pointers, so the lambdas in the table must
// stay without captures. The functions that take a direction serve twice: with Output on the way
// out and with Input on the way back.
struct Row {
  const char* name;
  Coordinate_Type type;
  // The side's parameter record, through the engine.
  uint32_t (*set_params)(int32_t direction);
  // The same values straight into the module, with the side's ellipsoid.
  uint32_t (*set_module)(double a, double f);
  // Takes latitude first and then longitude, the reverse of the Geodetic_Coordinates record. It
  // works on whatever set_module last stored, so set_module has to run first.
  Point_Conversion forward;
  uint32_t (*set_coordinates)(int32_t direction, double easting, double northing);
  uint32_t (*get_coordinates)(int32_t direction, double* easting, double* northing);
};

// Expands to two initializers, for set_coordinates and then get_coordinates, so it must stay last
// in a row. Bonne, for example, gives Set_Easting_Northing<Bonne_Coordinates,
// Set_Bonne_Coordinates> and the matching getter.
#define EASTING_NORTHING(X)                                     \
  Set_Easting_Northing<X##_Coordinates, Set_##X##_Coordinates>, \
      Get_Easting_Northing<X##_Coordinates, Get_##X##_Coordinates>

const Row ROWS[] = {
    {"sinusoidal", ::Sinusoidal,
     [](int32_t d) {
       const Sinusoidal_Params p = {CM, FE, FN};
       return Set_Sinusoidal_Params(0, d, &p);
     },
     [](double a, double f) { return Set_Sinusoidal_Parameters(a, f, CM, FE, FN); },
     Convert_Geodetic_To_Sinusoidal, EASTING_NORTHING(Sinusoidal)},
    {"bonne", ::Bonne,
     [](int32_t d) {
       const Bonne_Params p = {LAT0, CM, FE, FN};
       return Set_Bonne_Params(0, d, &p);
     },
     [](double a, double f) { return Set_Bonne_Parameters(a, f, LAT0, CM, FE, FN); },
     Convert_Geodetic_To_Bonne, EASTING_NORTHING(Bonne)},
    {"bonne on the equator", ::Bonne,
     [](int32_t d) {
       // With its origin on the equator the Bonne projection becomes the sinusoidal one. This row
       // therefore drives the engine through the Bonne records but takes its expected values from
       // the sinusoidal module.
       const Bonne_Params p = {0.0, CM, FE, FN};
       return Set_Bonne_Params(0, d, &p);
     },
     [](double a, double f) { return Set_Sinusoidal_Parameters(a, f, CM, FE, FN); },
     Convert_Geodetic_To_Sinusoidal, EASTING_NORTHING(Bonne)},
    {"cylindrical equal area", ::Cylindrical_Equal_Area,
     [](int32_t d) {
       const Cylindrical_Equal_Area_Params p = {LAT0, CM, FE, FN};
       return Set_Cylindrical_Equal_Area_Params(0, d, &p);
     },
     [](double a, double f) {
       return Set_Cylindrical_Equal_Area_Parameters(a, f, LAT0, CM, FE, FN);
     },
     Convert_Geodetic_To_Cylindrical_Equal_Area, EASTING_NORTHING(Cylindrical_Equal_Area)},
    {"transverse cylindrical equal area", ::Transverse_Cylindrical_Equal_Area,
     [](int32_t d) {
       // A scale factor of 2 instead of the neutral 1 makes a lost or misplaced factor visible in
       // the output.
       const Transverse_Cylindrical_Equal_Area_Params p = {LAT0, CM, 2.0, FE, FN};
       return Set_Transverse_Cylindrical_Equal_Area_Params(0, d, &p);
     },
     [](double a, double f) {
       // The module's setter takes the scale factor last, whereas the engine's record holds it
       // third, so the two lists must not be copied from one another.
       return Set_Transverse_Cylindrical_Equal_Area_Parameters(a, f, LAT0, CM, FE, FN, 2.0);
     },
     Convert_Geodetic_To_Transverse_Cylindrical_Equal_Area,
     EASTING_NORTHING(Transverse_Cylindrical_Equal_Area)},
    {"miller cylindrical", ::Miller_Cylindrical,
     [](int32_t d) {
       const Miller_Cylindrical_Params p = {CM, FE, FN};
       return Set_Miller_Cylindrical_Params(0, d, &p);
     },
     [](double a, double f) { return Set_Miller_Cylindrical_Parameters(a, f, CM, FE, FN); },
     Convert_Geodetic_To_Miller_Cylindrical, EASTING_NORTHING(Miller_Cylindrical)},
    {"equidistant cylindrical", ::Equidistant_Cylindrical,
     [](int32_t d) {
       const Equidistant_Cylindrical_Params p = {LAT0, CM, FE, FN};
       return Set_Equidistant_Cylindrical_Params(0, d, &p);
     },
     [](double a, double f) {
       return Set_Equidistant_Cylindrical_Parameters(a, f, LAT0, CM, FE, FN);
     },
     Convert_Geodetic_To_Equidistant_Cylindrical, EASTING_NORTHING(Equidistant_Cylindrical)},
    {"mollweide", ::Mollweide,
     [](int32_t d) {
       const Mollweide_Params p = {CM, FE, FN};
       return Set_Mollweide_Params(0, d, &p);
     },
     [](double a, double f) { return Set_Mollweide_Parameters(a, f, CM, FE, FN); },
     Convert_Geodetic_To_Mollweide, EASTING_NORTHING(Mollweide)},
    {"eckert iv", ::Eckert4,
     [](int32_t d) {
       const Eckert4_Params p = {CM, FE, FN};
       return Set_Eckert4_Params(0, d, &p);
     },
     [](double a, double f) { return Set_Eckert4_Parameters(a, f, CM, FE, FN); },
     Convert_Geodetic_To_Eckert4, EASTING_NORTHING(Eckert4)},
    {"eckert vi", ::Eckert6,
     [](int32_t d) {
       const Eckert6_Params p = {CM, FE, FN};
       return Set_Eckert6_Params(0, d, &p);
     },
     [](double a, double f) { return Set_Eckert6_Parameters(a, f, CM, FE, FN); },
     Convert_Geodetic_To_Eckert6, EASTING_NORTHING(Eckert6)},
    {"van der grinten", ::Van_der_Grinten,
     [](int32_t d) {
       const Van_der_Grinten_Params p = {CM, FE, FN};
       return Set_Van_der_Grinten_Params(0, d, &p);
     },
     [](double a, double f) { return Set_Van_der_Grinten_Parameters(a, f, CM, FE, FN); },
     Convert_Geodetic_To_Van_der_Grinten, EASTING_NORTHING(Van_der_Grinten)},
};

#undef EASTING_NORTHING

// On a datum of the International ellipsoid on both sides, so that no datum
// shift enters and the modules see an ellipsoid other than the initial one.
TEST(WorldProjectionsConvert, RoundTripThroughConvert) {
  ASSERT_EQ(testing::Initialize_Engine_On_Data_Copy(), 0u);
  int32_t datum = 0, ellipsoid = 0;
  char code[8] = {};
  double a = 0.0, f = 0.0;
  // The datum leads to its ellipsoid's code, the code to an index and the index to a and f. The
  // module is later set with exactly these values, which lets its output be compared with the
  // engine's without a tolerance.
  ASSERT_EQ(Get_Datum_Index("EUR-A", &datum), 0u);
  ASSERT_EQ(Get_Datum_Ellipsoid_Code(datum, code), 0u);
  ASSERT_EQ(Get_Ellipsoid_Index(code, &ellipsoid), 0u);
  ASSERT_EQ(Get_Ellipsoid_Parameters(ellipsoid, &a, &f), 0u);
  // Confirms that the datum really stands on the ellipsoid this test relies on, with the axis
  // rounded to whole metres.
  ASSERT_EQ(std::lround(a), 6378388);
  // Pairs in degrees: the latitude, then the longitude's offset from the central meridian. The
  // pair {-60, -100} becomes latitude -60 and longitude 12 - 100 = -88.
  const double points[][2] = {
      {0.0, 0.0}, {40.0, 30.0}, {-60.0, -100.0}, {75.0, 150.0}, {-20.0, 60.0}};
  for (const Row& row : ROWS) {
    SCOPED_TRACE(row.name);
    for (const auto& p : points) {
      const double lat = p[0] * DEG_TO_RAD;
      const double lon = Wrap_Longitude(CM + p[1] * DEG_TO_RAD);
      // Geodetic to the system.
      ASSERT_EQ(Set_Coordinate_System(0, Input, ::Geodetic), 0u);
      // Both systems are chosen again for each point, because the way back of the previous point
      // left them exchanged.
      ASSERT_EQ(Set_Coordinate_System(0, Output, row.type), 0u);
      ASSERT_EQ(Set_Datum(0, Input, datum), 0u);
      ASSERT_EQ(Set_Datum(0, Output, datum), 0u);
      ASSERT_EQ(row.set_params(Output), 0u);
      const Geodetic_Coordinates geodetic = {lon, lat, 0.0};
      ASSERT_EQ(Set_Geodetic_Coordinates(0, Input, &geodetic), 0u);
      // The code is kept, not asserted at once, because the expected value depends on the row and
      // the point.
      const uint32_t forward_rc = Convert(0);
      // Transverse Cylindrical Equal Area warns beyond a quarter turn.
      const bool far = std::fabs(p[1]) >= 90.0 && row.type == ::Transverse_Cylindrical_Equal_Area;
      // Of the five offsets only -100 and 150 reach 90 degrees, so the warning is expected for two
      // points of a single row and plain success everywhere else.
      ASSERT_EQ(forward_rc, far ? GRATICULE_RC_OUTPUT_WARNING : 0u) << p[0] << " " << p[1];
      double e = 0.0, n = 0.0, module_e = 0.0, module_n = 0.0;
      ASSERT_EQ(row.get_coordinates(Output, &e, &n), 0u);
      // The module is set directly only after the engine's result for this point has been read, so
      // this call cannot influence the value it is compared with.
      ASSERT_EQ(row.set_module(a, f), 0u);
      row.forward(lat, lon, &module_e, &module_n);
      // Exact equality is intended: the same formulas on the same inputs give the same doubles,
      // and a tolerance could hide a slightly different parameter.
      EXPECT_EQ(e, module_e) << p[0] << " " << p[1];
      EXPECT_EQ(n, module_n) << p[0] << " " << p[1];
      // For the points that warn only the forward half is checked.
      if (far) continue;
      // And back.
      ASSERT_EQ(Set_Coordinate_System(0, Input, row.type), 0u);
      ASSERT_EQ(Set_Coordinate_System(0, Output, ::Geodetic), 0u);
      // The parameters are given again because the projection is now on the input side. The datum
      // is not, since both sides received the same one above.
      ASSERT_EQ(row.set_params(Input), 0u);
      ASSERT_EQ(row.set_coordinates(Input, e, n), 0u);
      ASSERT_EQ(Convert(0), 0u) << p[0] << " " << p[1];
      Geodetic_Coordinates back = {0.0, 0.0, 0.0};
      ASSERT_EQ(Get_Geodetic_Coordinates(0, Output, &back), 0u);
      // On this ellipsoid 1e-8 radians is about 6 cm on the ground.
      EXPECT_NEAR(back.Latitude, lat, 1e-8) << p[0] << " " << p[1];
      // The remainder folds the difference into half a turn either way, so a longitude returned a
      // full turn away still counts as equal: 162 against -198 degrees gives 0.
      EXPECT_NEAR(std::remainder(back.Longitude - lon, TWO_PI), 0.0, 1e-8) << p[0] << " " << p[1];
    }
  }
}

// The defaults of these systems come from their modules' getters; Transverse
// Cylindrical Equal Area's scale factor stands between the central meridian
// and the false easting.
TEST(WorldProjectionsConvert, DefaultsComeFromTheModules) {
  ASSERT_EQ(testing::Initialize_Engine_On_Data_Copy(), 0u);
  ASSERT_EQ(Set_Coordinate_System(0, Output, ::Transverse_Cylindrical_Equal_Area), 0u);
  // The fields start at 9 so that one the getter leaves unwritten fails the checks below, where a
  // zero start would let it pass.
  Transverse_Cylindrical_Equal_Area_Params tcea = {9.0, 9.0, 9.0, 9.0, 9.0};
  ASSERT_EQ(Get_Transverse_Cylindrical_Equal_Area_Params(0, Output, &tcea), 0u);
  EXPECT_EQ(tcea.Origin_Latitude, 0.0);
  EXPECT_EQ(tcea.Central_Meridian, 0.0);
  EXPECT_EQ(tcea.Scale_Factor, 1.0);
  EXPECT_EQ(tcea.False_Easting, 0.0);
  EXPECT_EQ(tcea.False_Northing, 0.0);
  ASSERT_EQ(Set_Coordinate_System(0, Input, ::Bonne), 0u);
  Bonne_Params bonne = {9.0, 9.0, 9.0, 9.0};
  ASSERT_EQ(Get_Bonne_Params(0, Input, &bonne), 0u);
  EXPECT_EQ(bonne.Origin_Latitude, PI_OVER_4);
  EXPECT_EQ(bonne.Central_Meridian, 0.0);
  // The defaults convert: the origin of the initial cone is the false origin.
  const Bonne_Coordinates origin = {0.0, 0.0};
  // No Bonne parameters are set anywhere in this test, so the conversion runs on the defaults
  // alone.
  ASSERT_EQ(Set_Bonne_Coordinates(0, Input, &origin), 0u);
  ASSERT_EQ(Set_Coordinate_System(0, Output, ::Geodetic), 0u);
  ASSERT_EQ(Convert(0), 0u);
  Geodetic_Coordinates point = {0.0, 0.0, 0.0};
  ASSERT_EQ(Get_Geodetic_Coordinates(0, Output, &point), 0u);
  EXPECT_NEAR(point.Latitude, PI_OVER_4, 1e-10);
  // Zero easting lies on the central meridian, so the longitude is expected exactly, while the
  // latitude is allowed some rounding.
  EXPECT_EQ(point.Longitude, 0.0);
}

}  // namespace
}  // namespace graticule
