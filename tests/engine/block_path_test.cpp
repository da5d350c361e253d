// The block path of the array interface against the point path: a
// transform's Apply_Arrays, which runs each stage over a block of points,
// writes what Apply writes point by point on the same transform, byte for
// byte (output records, both status words, return codes, accuracy records,
// output heights), on blocks that mix converting and failing points, runs
// whose length and start are not multiples of the block size, refused
// modules, and the parallel call.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/state.h"
#include "engine/transform.h"
#include "graticule/engine.h"
#include "graticule/transform.h"
#include "reference/snapshot.h"
#include "support/array_calls.h"
#include "support/test_support.h"

namespace {

using namespace graticule;
using engine::BLOCK_POINTS;
using engine::Transform;
using graticule::testing::Arrays;
using graticule::testing::Parameters_Of;
using graticule::testing::Side;

constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
constexpr double INF_VALUE = std::numeric_limits<double>::infinity();

void Zone_From_Record(graticule_parameters* p) { p->UTM = {0, 1}; }
void Refused_Scale_Factor(graticule_parameters* p) { p->Transverse_Mercator.Scale_Factor = 0.0; }
// A standard parallel of 2.0 radians lies beyond the pole at about 1.5708.
void Refused_Parallel(graticule_parameters* p) { p->Lambert_Conformal_Conic.Std_Parallel_1 = 2.0; }

// The two flags decide whether the optional arrays are passed or null. Both paths follow the same
// flags, so each case compares like with like.
struct Case {
  const char* name;
  Side input;
  Side output;
  bool heights;   // heights beside the records, given both ways
  bool accuracy;  // accuracy records given
};

// The parallel test picks cases 1, 3 and 7 by position, so new cases belong at the end. Members
// left out of a Side take their defaults, which means no edit of its parameters.
const Case CASES[] = {
    {"GeodeticToUtm", {Geodetic, "WGE", Ellipsoid_Height}, {UTM, "WGE"}, true, true},
    {"ZoneFromEachOutputRecord", {Geodetic, "NAS-C", No_Height},
     {UTM, "WGE", 0, Zone_From_Record}, true, true},
    {"EllipsoidToGeoidHeight", {Geodetic, "WGE", Ellipsoid_Height},
     {Geodetic, "WGE", Geoid_Height}, false, false},
    {"ThreeParameterDatumToWgs84", {Geodetic, "NAS-C", Ellipsoid_Height},
     {Geodetic, "WGE", Ellipsoid_Height}, false, true},
    {"SevenParameterDatumToWgs72", {Geodetic, "OGB-7", Geoid_Height}, {Geocentric, "WGC"}, false,
     true},
    {"HeightTypeOutsideTheEnumeration", {Geodetic, "EUR-A", 7}, {Geodetic, "GEO", 5}, false, true},
    {"GeodeticToMgrs", {Geodetic, "WGE", Ellipsoid_Height}, {MGRS, "WGE"}, true, false},
    {"UtmToGeoidHeightOnAnotherDatum", {UTM, "WGE"}, {Geodetic, "EUR-A", Geoid_Height}, true,
     true},
    {"MgrsToGeodetic", {MGRS, "WGE"}, {Geodetic, "WGE", Ellipsoid_Height}, false, true},
    {"LocalCartesian", {Geodetic, "WGE", Ellipsoid_Height}, {Local_Cartesian, "WGE"}, false,
     true},
    {"RefusedOutputModule", {Geodetic, "WGE", Ellipsoid_Height},
     {Transverse_Mercator, "WGE", 0, Refused_Scale_Factor}, true, true},
    {"RefusedInputModule", {Lambert_Conformal_Conic, "WGE", 0, Refused_Parallel},
     {Geodetic, "WGE", Ellipsoid_Height}, true, true},
    {"DirectPair", {UTM, "WGE"}, {MGRS, "WGE"}, true, true},
    {"GeoidHeightOnThreeParameterDatumToWgs84", {Geodetic, "NAS-C", Geoid_Height},
     {Geodetic, "WGE", Ellipsoid_Height}, false, true},
    {"Wgs84ToGeoidHeightOnThreeParameterDatum", {Geodetic, "WGE", Ellipsoid_Height},
     {Geodetic, "CCD", Geoid_Height}, false, true},
};

// The index is looked up in the snapshot the transform is made from, so that the two agree on the
// numbering.
int32_t Datum_Index(const reference::Snapshot& snapshot, const char* code) {
  int32_t index = 0;
  EXPECT_EQ(snapshot.datums->Index(code, &index), 0u) << code;
  return index;
}

std::unique_ptr<Transform> Make(const reference::Snapshot& snapshot, const Side& in,
                                const Side& out) {
  // Transforms are made directly because the cases with refused modules still need one to run
  // their points through. The final 3 has to match the one in the parallel test, which compares
  // these results with a transform made by graticule_transform_create.
  return Transform::Make(snapshot, {in.type, Parameters_Of(in), Datum_Index(snapshot, in.datum)},
                         {out.type, Parameters_Of(out), Datum_Index(snapshot, out.datum)}, 3);
}

// Geodetic points over the world, out of range and not finite, mixed so
// that every block holds some of each.
std::vector<Geodetic_Coordinates> Geodetic_Points(size_t count) {
  std::mt19937_64 random(13);
  // The ranges overshoot on purpose: latitude passes the poles at about 1.5708, and longitude
  // passes both -pi and 2 pi.
  std::uniform_real_distribution<double> latitude(-1.6, 1.6);
  std::uniform_real_distribution<double> longitude(-3.3, 6.4);
  std::uniform_real_distribution<double> height(-500.0, 9000.0);
  const Geodetic_Coordinates hostile[] = {
      {NAN_VALUE, 0.5, 0.0}, {0.1, NAN_VALUE, 0.0}, {0.1, 0.5, NAN_VALUE},
      {INF_VALUE, 0.5, 0.0}, {0.1, -INF_VALUE, 0.0}, {0.1, 0.5, 1e300},
      {0.0, M_PI / 2, 0.0},  {M_PI, 0.0, 0.0},      {0.1, 1.4748032179352084, 0.0},
  };
  std::vector<Geodetic_Coordinates> points(count);
  for (size_t i = 0; i < count; ++i) {
    // Points 3, 8, 13 and so on are hostile and walk through the nine entries in turn: point 43
    // takes the last one (43 / 5 = 8) and point 48 starts again at the first. Only the other
    // points draw random numbers, so a shorter array is always the beginning of a longer one.
    points[i] = i % 5 == 3 ? hostile[i / 5 % (sizeof hostile / sizeof hostile[0])]
                           : Geodetic_Coordinates{longitude(random), latitude(random),
                                                  height(random)};
  }
  return points;
}

// Input records of the case's input system: the points converted into it,
// every seventh record then damaged in its first eight bytes.
std::vector<unsigned char> Input_Records(const reference::Snapshot& snapshot, const Side& side,
                                         size_t count) {
  const std::vector<Geodetic_Coordinates> points = Geodetic_Points(count);
  const size_t size = engine::System(side.type).record_size;
  std::vector<unsigned char> records(count * size, 0);
  // Geodetic input skips the damage below, as its hostile points are already mixed in.
  if (side.type == Geodetic) {
    std::memcpy(records.data(), points.data(), records.size());
    return records;
  }
  Side made = side;
  // The edit would spoil the transform that prepares the records: a refused input module could not
  // produce any. The case itself keeps its edit.
  made.edit = nullptr;
  const std::unique_ptr<Transform> to_input =
      Make(snapshot, {Geodetic, side.datum, Ellipsoid_Height}, made);
  for (size_t i = 0; i < count; ++i) {
    engine::Point_Status status;
    to_input->Apply(&points[i], &records[i * size], &status, nullptr);
    // Records 2, 9, 16 and so on get the bytes of a NaN at the front, whatever field or text lies
    // there. The record must be at least eight bytes long.
    if (i % 7 == 2) std::memcpy(&records[i * size], &NAN_VALUE, sizeof NAN_VALUE);
  }
  return records;
}

Arrays Start(const reference::Snapshot& snapshot, const Case& c, size_t count) {
  return graticule::testing::Start_Arrays(Input_Records(snapshot, c.input, count), c.output.type,
                                          count);
}

// Point by point through Apply, as the array interface converted before it
// had blocks.
void Point_By_Point(const Transform& t, const Case& c, Arrays* a) {
  const size_t in_size = t.Record_Size(Input);
  const size_t out_size = t.Record_Size(Output);
  for (size_t i = 0; i < a->count; ++i) {
    engine::Point_Status status;
    // A null pointer stands for each optional array the case leaves out, just as View does for the
    // block path.
    a->codes[i] = t.Apply(&a->input[i * in_size], &a->output[i * out_size], &status,
                          c.accuracy ? &a->accuracy[i] : nullptr,
                          c.heights ? &a->input_heights[i] : nullptr,
                          c.heights ? &a->output_heights[i] : nullptr);
    a->input_status[i] = status.input;
    a->output_status[i] = status.output;
  }
}

template <typename T>
size_t First_Difference(const std::vector<T>& a, const std::vector<T>& b, size_t per_point) {
  for (size_t i = 0; i < a.size(); ++i) {
    // Comparing bytes lets equal NaNs match. Dividing by per_point turns an element into its
    // point: with 24-byte records, a difference at byte 50 belongs to point 2.
    if (std::memcmp(&a[i], &b[i], sizeof(T)) != 0) return i / per_point;
  }
  // No difference gives the number of elements. That is never below the number of points, so
  // Expect_Same can read any result from count upwards as equal.
  return a.size();
}

void Expect_Same(const Arrays& points, const Arrays& blocks, const std::string& what) {
  // The record size is worked out from the array, so count must not be zero.
  const size_t out_size = points.output.size() / points.count;
  // Arrays that a case leaves out are compared too: both copies began alike, and a write to one of
  // them would show.
  const struct {
    const char* name;
    size_t at;
  } parts[] = {{"output record", First_Difference(points.output, blocks.output, out_size)},
               {"input status", First_Difference(points.input_status, blocks.input_status, 1)},
               {"output status", First_Difference(points.output_status, blocks.output_status, 1)},
               {"return code", First_Difference(points.codes, blocks.codes, 1)},
               {"accuracy", First_Difference(points.accuracy, blocks.accuracy, 1)},
               {"output height",
                First_Difference(points.output_heights, blocks.output_heights, 1)}};
  for (const auto& part : parts) {
    EXPECT_GE(part.at, points.count) << what << ": " << part.name << " of point " << part.at;
  }
}

class BlockPath : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(graticule::testing::Initialize_Engine_On_Data_Copy(), 0u);
    ASSERT_EQ(graticule_context_open(nullptr, &context_), 0u);
  }
  static void TearDownTestSuite() { graticule_context_close(context_); }

  static graticule_context* context_;
};

graticule_context* BlockPath::context_ = nullptr;

TEST_F(BlockPath, GivesWhatApplyGivesPointByPoint) {
  // Taken after the suite has initialized the engine, and kept in scope for as long as the
  // transforms made from it.
  const reference::Snapshot snapshot = reference::Current_Snapshot();
  // One point, a block and one more, and three blocks and a part.
  const size_t counts[] = {1, BLOCK_POINTS + 1, 3 * BLOCK_POINTS + 77};
  for (const Case& c : CASES) {
    const std::unique_ptr<Transform> t = Make(snapshot, c.input, c.output);
    for (size_t count : counts) {
      Arrays points = Start(snapshot, c, count);
      // The copy has to be taken before either path writes, so that both start from the same input
      // and the same output bytes.
      Arrays blocks = points;
      Point_By_Point(*t, c, &points);
      t->Apply_Arrays(blocks.View(c.heights, c.accuracy), 0, count);
      Expect_Same(points, blocks, std::string(c.name) + ", " + std::to_string(count) + " points");
    }
  }
}

TEST_F(BlockPath, RunsThatStartAndEndInsideBlocks) {
  const reference::Snapshot snapshot = reference::Current_Snapshot();
  const size_t count = 2 * BLOCK_POINTS + 40;
  for (const Case& c : CASES) {
    const std::unique_ptr<Transform> t = Make(snapshot, c.input, c.output);
    Arrays points = Start(snapshot, c, count);
    Arrays blocks = points;
    Point_By_Point(*t, c, &points);
    // Three runs, none on a block boundary, together the whole array.
    const graticule_arrays view = blocks.View(c.heights, c.accuracy);
    // Each run covers its start but not its end: 5 points, then BLOCK_POINTS + 4, then
    // BLOCK_POINTS + 31. The runs do not overlap, so the order in which the three calls are
    // evaluated does not matter.
    const uint32_t codes = t->Apply_Arrays(view, 0, 5) |
                           t->Apply_Arrays(view, 5, BLOCK_POINTS + 9) |
                           t->Apply_Arrays(view, BLOCK_POINTS + 9, count);
    Expect_Same(points, blocks, c.name);
    // The value a run returns is the bitwise OR of its points' codes, so the three runs together
    // must give the OR over the whole array.
    uint32_t expected = 0;
    for (uint32_t code : points.codes) expected |= code;
    EXPECT_EQ(codes, expected) << c.name;
  }
}

TEST_F(BlockPath, ParallelCallGivesWhatApplyGives) {
  const reference::Snapshot snapshot = reference::Current_Snapshot();
  // Enough points for several threads, each with several blocks and a part.
  const size_t count = 41000;
  for (const Case& c : {CASES[1], CASES[3], CASES[7]}) {
    Arrays points = Start(snapshot, c, count);
    Arrays parallel = points;
    // The temporary transform lives until the end of this statement, which is long enough for the
    // call.
    Point_By_Point(*Make(snapshot, c.input, c.output), c, &points);
    // Named variables because the sides below keep only pointers to them.
    const graticule_parameters in_params = Parameters_Of(c.input);
    const graticule_parameters out_params = Parameters_Of(c.output);
    const graticule_side source = {c.input.type, &in_params, c.input.datum};
    const graticule_side target = {c.output.type, &out_params, c.output.datum};
    graticule_transform* transform = nullptr;
    ASSERT_EQ(graticule_transform_create(context_, &source, &target, 3, nullptr, &transform), 0u)
        << c.name;
    const graticule_arrays view = parallel.View(c.heights, c.accuracy);
    graticule_convert_parallel(transform, &view, 5);
    // The results are in the test's own arrays, so the transform can go before they are compared.
    graticule_transform_free(transform);
    Expect_Same(points, parallel, c.name);
  }
}

}  // namespace
