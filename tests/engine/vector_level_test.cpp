// Array conversions at the vector levels this build and processor offer,
// against the same transform at the scalar level: on random points and on
// hostile ones (not finite, out of range, at the poles and the zone edges,
// failing records among valid ones), in runs that end inside a tile and a
// block, with and without each optional array. Status words, return codes,
// accuracy records and which records and heights are written must be the
// scalar level's exactly; coordinates may differ by the kernels' last
// digits only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "graticule/engine.h"
#include "graticule/transform.h"
#include "support/array_calls.h"
#include "support/test_support.h"

namespace {

using namespace graticule;
using graticule::testing::Parameters_Of;
using graticule::testing::Side;

constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
constexpr double INF_VALUE = std::numeric_limits<double>::infinity();
constexpr double DEGREE = M_PI / 180.0;

// How far a coordinate at a vector level may lie from the scalar one, for
// each kernel a point passes through: metres, or four units in the last
// place of the record's largest coordinate, whichever is more; radians,
// the longitude measured along the parallel. A datum shift's angle moves a
// projected point by the earth's radius times as much.
constexpr double METRES_PER_KERNEL = 1e-9;
constexpr double RADIANS_PER_KERNEL = 1e-15;
constexpr double EARTH_RADIUS = 6.4e6;
// Coordinates beyond it come of absurd heights only.
constexpr double EARTH_SCALE = 1e8;

void Zone_From_Record(graticule_parameters* p) { p->UTM = {0, 1}; }
void Zone_31(graticule_parameters* p) { p->UTM = {31, 1}; }
void Grid_West_Of_Greenwich(graticule_parameters* p) {
  p->Transverse_Mercator.Central_Meridian = -75.0 * DEGREE;
  p->Transverse_Mercator.Origin_Latitude = 10.0 * DEGREE;
  p->Transverse_Mercator.Scale_Factor = 0.9996;
  p->Transverse_Mercator.False_Easting = 500000.0;
}

void Conus_Cone(graticule_parameters* p) {
  Lambert_Conformal_Conic_Params& lcc = p->Lambert_Conformal_Conic;
  lcc.Origin_Latitude = 23.0 * DEGREE;
  lcc.Central_Meridian = -96.0 * DEGREE;
  lcc.Std_Parallel_1 = 33.0 * DEGREE;
  lcc.Std_Parallel_2 = 45.0 * DEGREE;
}

struct Case {
  const char* name;
  Side input;
  Side output;
  // Kernels a point passes through at a vector level, and how many of them
  // are datum shifts.
  int kernels;
  int shifts;
};

const Case CASES[] = {
    {"GeodeticToUtm", {Geodetic, "WGE", Ellipsoid_Height}, {UTM, "WGE"}, 1, 0},
    {"ThreeParameterDatumToUtm", {Geodetic, "NAS-C", No_Height}, {UTM, "WGE"}, 2, 1},
    {"OverriddenZone", {Geodetic, "WGE", No_Height}, {UTM, "WGE", 0, Zone_31}, 1, 0},
    {"ZoneFromEachOutputRecord", {Geodetic, "NAS-C", No_Height},
     {UTM, "WGE", 0, Zone_From_Record}, 1, 1},
    {"SevenParameterDatumToUtm", {Geodetic, "OGB-7", Ellipsoid_Height}, {UTM, "WGE"}, 1, 0},
    {"UtmToGeodetic", {UTM, "WGE"}, {Geodetic, "WGE", Ellipsoid_Height}, 1, 0},
    {"UtmToThreeParameterDatum", {UTM, "WGE"}, {Geodetic, "NAS-C", Ellipsoid_Height}, 2, 1},
    {"GeodeticToTransverseMercator", {Geodetic, "WGE", No_Height},
     {Transverse_Mercator, "WGE", 0, Grid_West_Of_Greenwich}, 1, 0},
    {"GeodeticToMercator", {Geodetic, "WGE", Ellipsoid_Height}, {Mercator, "WGE"}, 1, 0},
    {"ThreeParameterDatumToLambert", {Geodetic, "NAS-C", No_Height},
     {Lambert_Conformal_Conic, "NAS-C", 0, Conus_Cone}, 2, 1},
    {"ThreeParameterDatumToGeocentric", {Geodetic, "EUR-A", Ellipsoid_Height},
     {Geocentric, "WGE"}, 2, 1},
    {"GeocentricToThreeParameterDatum", {Geocentric, "WGE"},
     {Geodetic, "NAS-C", Ellipsoid_Height}, 2, 1},
    {"BothShiftsAndTheGeoid", {Geodetic, "NAS-C", Geoid_Height},
     {Geodetic, "EUR-A", Ellipsoid_Height}, 2, 2},
    {"UtmAcrossDatumsToUtm", {UTM, "EUR-A"}, {UTM, "NAS-C"}, 4, 2},
    {"TransverseMercatorToGeodetic", {Transverse_Mercator, "WGE", 0, Grid_West_Of_Greenwich},
     {Geodetic, "WGE", Ellipsoid_Height}, 1, 0},
    {"MercatorToThreeParameterDatum", {Mercator, "WGE"}, {Geodetic, "NAS-C", No_Height}, 2, 1},
    {"LambertToWgs84", {Lambert_Conformal_Conic, "NAS-C", 0, Conus_Cone},
     {Geodetic, "WGE", Ellipsoid_Height}, 2, 1},
};

// Which optional arrays a call is given.
struct Arrays_Given {
  const char* name;
  bool status;
  bool codes;
  bool accuracy;
  bool heights;
};

const Arrays_Given GIVEN[] = {
    {"every array", true, true, true, true},
    {"no optional array", false, false, false, false},
    {"return codes alone", false, true, false, false},
    {"heights and accuracy", false, false, true, true},
};

// Geodetic points: random ones over the world interleaved with points on
// and next to every limit the kernels test.
std::vector<Geodetic_Coordinates> Geodetic_Points(size_t count, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> latitude(-1.6, 1.6);
  std::uniform_real_distribution<double> longitude(-3.3, 6.4);
  std::uniform_real_distribution<double> height(-2000.0, 9000.0);
  std::vector<Geodetic_Coordinates> hostile = {
      {0.5, NAN_VALUE, 0.0},      {NAN_VALUE, 0.1, 0.0},         {0.5, 0.1, NAN_VALUE},
      {0.5, INF_VALUE, 0.0},      {-INF_VALUE, 0.1, 0.0},        {0.5, 0.1, -INF_VALUE},
      {0.5, 0.1, 1e300},          {0.5, 0.1, -1e6},              {0.5, 0.1, -1.0000001e6},
      {0.5, M_PI / 2, 0.0},       {0.5, -M_PI / 2, 0.0},         {0.5, M_PI / 2 - 1e-14, 0.0},
      {0.5, M_PI, 0.0},           {M_PI, 0.2, 0.0},              {-M_PI, 0.2, 0.0},
      {2 * M_PI, 0.2, 0.0},       {2 * M_PI + 1e-12, 0.2, 0.0},  {-M_PI - 1e-12, 0.2, 0.0},
      {0.1, 84.0 * DEGREE, 0.0},  {0.1, -80.0 * DEGREE, 0.0},    {0.1, 1.4748032179352084, 0.0},
      {0.0, 0.0, 0.0},            {1e-300, -1e-300, 0.0},        {0.5, 0.1, 1e7},
  };
  // The zone edges, each with its neighbours on both sides.
  for (int edge = -30; edge <= 30; edge += 7) {
    const double at = edge * 6.0 * DEGREE;
    for (double lon : {std::nextafter(at, -10.0), at, std::nextafter(at, 10.0)}) {
      hostile.push_back({lon, 0.7, 100.0});
      hostile.push_back({lon, std::nextafter(84.0 * DEGREE, 0.0), 0.0});
    }
  }
  std::vector<Geodetic_Coordinates> points(count);
  for (size_t i = 0; i < count; ++i) {
    points[i] = i % 3 == 1 ? hostile[(i / 3) % hostile.size()]
                           : Geodetic_Coordinates{longitude(random), latitude(random),
                                                  height(random)};
  }
  return points;
}

// UTM records a failing point among valid ones may hold.
void Damage_Utm(size_t i, UTM_Coordinates* c) {
  switch (i % 9) {
    case 1:
      c->Zone = 0;
      break;
    case 2:
      c->Zone = 61;
      break;
    case 3:
      c->Hemisphere = 'Q';
      break;
    case 4:
      c->Easting = NAN_VALUE;
      break;
    case 5:
      c->Northing = -INF_VALUE;
      break;
    case 6:
      c->Easting = 2e6;
      break;
    default:
      break;
  }
}

// Easting and northing records a failing point among valid ones may hold:
// not finite, or far outside any projection's window.
void Damage_Easting_Northing(size_t i, Transverse_Mercator_Coordinates* c) {
  switch (i % 7) {
    case 1:
      c->Easting = NAN_VALUE;
      break;
    case 2:
      c->Northing = INF_VALUE;
      break;
    case 3:
      c->Easting = -1e9;
      break;
    case 4:
      c->Northing = 1e9;
      break;
    default:
      break;
  }
}

class VectorLevel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(graticule::testing::Initialize_Engine_On_Data_Copy(), 0u);
    ASSERT_EQ(graticule_context_open(nullptr, &context_), 0u);
  }
  static void TearDownTestSuite() { graticule_context_close(context_); }

  static graticule_transform* Make(const Side& in, const Side& out) {
    const graticule_parameters in_params = Parameters_Of(in);
    const graticule_parameters out_params = Parameters_Of(out);
    const graticule_side source = {in.type, &in_params, in.datum};
    const graticule_side target = {out.type, &out_params, out.datum};
    graticule_transform* transform = nullptr;
    EXPECT_EQ(graticule_transform_create(context_, &source, &target, 3, nullptr, &transform), 0u);
    return transform;
  }

  // The levels above the scalar one that this machine offers.
  static std::vector<int32_t> Vector_Levels() {
    graticule_transform* t = Make({Geodetic, "WGE"}, {UTM, "WGE"});
    const int32_t best = graticule_transform_set_vector_level(t, GRATICULE_VECTOR_BEST);
    graticule_transform_free(t);
    std::vector<int32_t> levels;
    for (int32_t level = GRATICULE_VECTOR_SSE2; level <= best; ++level) levels.push_back(level);
    return levels;
  }

  // Input records of a side: the points converted into its system on its
  // datum, some then damaged.
  static std::vector<unsigned char> Input_Records(const Side& side, size_t count, uint64_t seed) {
    const std::vector<Geodetic_Coordinates> points = Geodetic_Points(count, seed);
    const size_t size = graticule_record_size(side.type);
    std::vector<unsigned char> records(count * size, 0);
    if (side.type == Geodetic) {
      std::memcpy(records.data(), points.data(), records.size());
      return records;
    }
    graticule_transform* to_input =
        Make({Geodetic, side.datum, Ellipsoid_Height}, {side.type, side.datum});
    const graticule_arrays arrays = {count,   points.data(), records.data(), nullptr, nullptr,
                                     nullptr, nullptr,       nullptr,        nullptr};
    graticule_convert(to_input, &arrays);
    graticule_transform_free(to_input);
    if (side.type == UTM) {
      for (size_t i = 0; i < count; ++i) {
        UTM_Coordinates c;
        std::memcpy(&c, &records[i * size], size);
        Damage_Utm(i, &c);
        std::memcpy(&records[i * size], &c, size);
      }
    }
    if (side.type == Transverse_Mercator || side.type == Mercator ||
        side.type == Lambert_Conformal_Conic) {
      // The three records are an easting and a northing.
      for (size_t i = 0; i < count; ++i) {
        Transverse_Mercator_Coordinates c;
        std::memcpy(&c, &records[i * size], size);
        Damage_Easting_Northing(i, &c);
        std::memcpy(&records[i * size], &c, size);
      }
    }
    return records;
  }

  static graticule_context* context_;
};

graticule_context* VectorLevel::context_ = nullptr;

// A call's arrays and what it returned.
struct Call : graticule::testing::Arrays {
  uint32_t returned = 0;

  graticule_arrays View(const Arrays_Given& given) {
    return Arrays::View(given.status, given.codes, given.accuracy, given.heights);
  }
};

Call Start(std::vector<unsigned char> input, const Case& c, size_t count) {
  Call call;
  static_cast<graticule::testing::Arrays&>(call) =
      graticule::testing::Start_Arrays(std::move(input), c.output.type, count);
  return call;
}

// A record's coordinates: its metres, its angles (a geodetic record's) and
// its label (a UTM record's zone and hemisphere).
struct Record_Coordinates {
  std::vector<double> metres;
  bool angles = false;
  double latitude = 0.0;
  double longitude = 0.0;
  std::string label;
};

Record_Coordinates Read(Coordinate_Type type, const unsigned char* record) {
  Record_Coordinates r;
  switch (type) {
    case Geodetic: {
      Geodetic_Coordinates c;
      std::memcpy(&c, record, sizeof c);
      r.metres = {c.Height};
      r.angles = true;
      r.latitude = c.Latitude;
      r.longitude = c.Longitude;
      break;
    }
    case UTM: {
      UTM_Coordinates c;
      std::memcpy(&c, record, sizeof c);
      r.metres = {c.Easting, c.Northing};
      r.label = std::to_string(c.Zone) + c.Hemisphere;
      break;
    }
    case Transverse_Mercator:
    case Mercator:
    case Lambert_Conformal_Conic: {
      // The three records are an easting and a northing.
      Transverse_Mercator_Coordinates c;
      std::memcpy(&c, record, sizeof c);
      r.metres = {c.Easting, c.Northing};
      break;
    }
    case Geocentric: {
      Geocentric_Coordinates c;
      std::memcpy(&c, record, sizeof c);
      r.metres = {c.X, c.Y, c.Z};
      break;
    }
    default:
      ADD_FAILURE() << "a system the test does not read";
  }
  return r;
}

// The largest coordinate of the earth's scale that the scalar level
// writes in a call.
double Largest_Coordinate(const Case& c, const Call& start, const Call& scalar) {
  const size_t size = graticule_record_size(c.output.type);
  double largest = 0.0;
  for (size_t i = 0; i < scalar.count; ++i) {
    if (std::memcmp(&start.output[i * size], &scalar.output[i * size], size) == 0) continue;
    for (double x : Read(c.output.type, &scalar.output[i * size]).metres) {
      if (std::fabs(x) < EARTH_SCALE) largest = std::max(largest, std::fabs(x));
    }
  }
  return largest;
}

// The guard of a point's metres: the kernels' metres, or four units in the
// last place of the call's largest coordinate (or the point's own, past the
// earth's scale), with the shifts' angles as far as they move a point on
// the earth.
double Metre_Guard(const Case& c, double call_largest, const std::vector<double>& metres) {
  double largest = call_largest;
  for (double x : metres) largest = std::max(largest, std::fabs(x));
  const double ulps = 4.0 * (std::nextafter(largest, INFINITY) - largest);
  return c.kernels * std::max(METRES_PER_KERNEL, ulps) +
         c.shifts * RADIANS_PER_KERNEL * EARTH_RADIUS;
}

// What differs between a scalar result and a vector one beyond the guards,
// or an empty string.
std::string Coordinate_Difference(const Case& c, double call_largest,
                                  const unsigned char* scalar, const unsigned char* vector) {
  if (std::memcmp(scalar, vector, graticule_record_size(c.output.type)) == 0) return "";
  const Record_Coordinates s = Read(c.output.type, scalar);
  const Record_Coordinates v = Read(c.output.type, vector);
  if (s.label != v.label) return "zone " + s.label + " against " + v.label;
  const double angle_guard = c.kernels * RADIANS_PER_KERNEL;
  const double along =
      std::remainder(s.longitude - v.longitude, 2 * M_PI) * std::cos(s.latitude);
  if (!(std::fabs(s.latitude - v.latitude) <= angle_guard)) return "latitude";
  if (!(std::fabs(along) <= angle_guard)) return "longitude";
  const double metre_guard = Metre_Guard(c, call_largest, s.metres);
  for (size_t k = 0; k < s.metres.size(); ++k) {
    if (!(std::fabs(s.metres[k] - v.metres[k]) <= metre_guard)) {
      char text[120];
      std::snprintf(text, sizeof text, "%.3g m from %.17g beyond %.3g m", s.metres[k] - v.metres[k],
                    s.metres[k], metre_guard);
      return text;
    }
  }
  return "";
}

void Expect_Alike(const Case& c, const Call& start, const Call& scalar, const Call& vector,
                  const std::string& what) {
  EXPECT_EQ(scalar.returned, vector.returned) << what;
  const size_t size = graticule_record_size(c.output.type);
  const double largest = Largest_Coordinate(c, start, scalar);
  for (size_t i = 0; i < scalar.count; ++i) {
    const std::string point = what + ", point " + std::to_string(i);
    EXPECT_EQ(scalar.input_status[i], vector.input_status[i]) << point;
    EXPECT_EQ(scalar.output_status[i], vector.output_status[i]) << point;
    EXPECT_EQ(scalar.codes[i], vector.codes[i]) << point;
    EXPECT_EQ(0, std::memcmp(&scalar.accuracy[i], &vector.accuracy[i], sizeof scalar.accuracy[i]))
        << point << ": accuracy";
    const unsigned char* before = &start.output[i * size];
    EXPECT_EQ(std::memcmp(before, &scalar.output[i * size], size) == 0,
              std::memcmp(before, &vector.output[i * size], size) == 0)
        << point << ": which records are written";
    EXPECT_EQ(Coordinate_Difference(c, largest, &scalar.output[i * size],
                                    &vector.output[i * size]),
              "")
        << point;
    const double s = scalar.output_heights[i];
    const double v = vector.output_heights[i];
    EXPECT_EQ(s == start.output_heights[i], v == start.output_heights[i])
        << point << ": which heights are written";
    EXPECT_TRUE(s == v || std::fabs(s - v) <= Metre_Guard(c, largest, {s}))
        << point << ": height";
  }
}

TEST_F(VectorLevel, LevelsGiveTheScalarBitsAndCoordinatesWithinTheGuard) {
  const std::vector<int32_t> levels = Vector_Levels();
  if (levels.empty()) GTEST_SKIP() << "no vector level in this build or on this processor";
  // Inside one tile, a tile and one more, a block and a part, blocks and a
  // part.
  const size_t counts[] = {5, 17, 256 + 33, 3 * 256 + 77};
  for (const Case& c : CASES) {
    graticule_transform* t = Make(c.input, c.output);
    ASSERT_NE(t, nullptr) << c.name;
    for (size_t count : counts) {
      const Call start = Start(Input_Records(c.input, count, count), c, count);
      for (const Arrays_Given& given : GIVEN) {
        Call scalar = start;
        ASSERT_EQ(graticule_transform_set_vector_level(t, GRATICULE_VECTOR_SCALAR),
                  GRATICULE_VECTOR_SCALAR);
        graticule_arrays view = scalar.View(given);
        scalar.returned = graticule_convert(t, &view);
        for (int32_t level : levels) {
          ASSERT_EQ(graticule_transform_set_vector_level(t, level), level);
          Call vector = start;
          view = vector.View(given);
          vector.returned = graticule_convert(t, &view);
          Expect_Alike(c, start, scalar, vector,
                       std::string(c.name) + ", level " + std::to_string(level) + ", " +
                           std::to_string(count) + " points, " + given.name);
        }
      }
    }
    graticule_transform_free(t);
  }
}

TEST_F(VectorLevel, ParallelCallGivesTheBytesOfOneThreadAtTheLevel) {
  const std::vector<int32_t> levels = Vector_Levels();
  if (levels.empty()) GTEST_SKIP() << "no vector level in this build or on this processor";
  // Enough points for several threads, each with several blocks and a part.
  const size_t count = 41000;
  for (const char* name : {"ThreeParameterDatumToUtm", "UtmToThreeParameterDatum",
                           "BothShiftsAndTheGeoid"}) {
    const Case& c = *std::find_if(std::begin(CASES), std::end(CASES), [name](const Case& row) {
      return std::strcmp(row.name, name) == 0;
    });
    graticule_transform* t = Make(c.input, c.output);
    ASSERT_NE(t, nullptr) << c.name;
    const Call start = Start(Input_Records(c.input, count, 3), c, count);
    for (int32_t level : levels) {
      ASSERT_EQ(graticule_transform_set_vector_level(t, level), level);
      Call one = start;
      Call parallel = start;
      graticule_arrays view = one.View(GIVEN[0]);
      one.returned = graticule_convert(t, &view);
      view = parallel.View(GIVEN[0]);
      parallel.returned = graticule_convert_parallel(t, &view, 5);
      const std::string what = std::string(c.name) + ", level " + std::to_string(level);
      EXPECT_EQ(one.returned, parallel.returned) << what;
      EXPECT_TRUE(one.output == parallel.output) << what;
      EXPECT_TRUE(one.input_status == parallel.input_status) << what;
      EXPECT_TRUE(one.output_status == parallel.output_status) << what;
      EXPECT_TRUE(one.codes == parallel.codes) << what;
      EXPECT_EQ(0, std::memcmp(one.accuracy.data(), parallel.accuracy.data(),
                               count * sizeof(graticule_accuracy)))
          << what;
      EXPECT_EQ(0, std::memcmp(one.output_heights.data(), parallel.output_heights.data(),
                               count * sizeof(double)))
          << what;
    }
    graticule_transform_free(t);
  }
}

TEST_F(VectorLevel, LevelsAreCappedAtTheBestOffered) {
  graticule_transform* t = Make({Geodetic, "WGE"}, {UTM, "WGE"});
  const int32_t best = graticule_transform_set_vector_level(t, GRATICULE_VECTOR_BEST);
  EXPECT_GE(best, GRATICULE_VECTOR_SCALAR);
  EXPECT_LE(best, GRATICULE_VECTOR_AVX2);
  EXPECT_EQ(graticule_transform_set_vector_level(t, GRATICULE_VECTOR_AVX2), best);
  EXPECT_EQ(graticule_transform_set_vector_level(t, GRATICULE_VECTOR_SSE2),
            std::min(best, GRATICULE_VECTOR_SSE2));
  EXPECT_EQ(graticule_transform_set_vector_level(t, GRATICULE_VECTOR_SCALAR),
            GRATICULE_VECTOR_SCALAR);
  graticule_transform_free(t);
}

TEST_F(VectorLevel, NullTransformAndUnknownLevelsAreRefused) {
  EXPECT_EQ(graticule_transform_set_vector_level(nullptr, GRATICULE_VECTOR_SCALAR),
            GRATICULE_VECTOR_REFUSED);
  EXPECT_EQ(graticule_transform_set_vector_level(nullptr, GRATICULE_VECTOR_BEST),
            GRATICULE_VECTOR_REFUSED);
  graticule_transform* t = Make({Geodetic, "WGE"}, {UTM, "WGE"});
  for (int32_t level : {-2, 3, std::numeric_limits<int32_t>::min(),
                        std::numeric_limits<int32_t>::max()}) {
    EXPECT_EQ(graticule_transform_set_vector_level(t, level), GRATICULE_VECTOR_REFUSED) << level;
  }
  graticule_transform_free(t);
}

}  // namespace
