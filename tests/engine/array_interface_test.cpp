// The array interface gives exactly what Convert gives: every output record,
// both status words, the return code and the accuracy record, byte for
// byte, over all 32 systems in both directions, across three- and
// seven-parameter datums and WGS 72, with geoid heights, damaged strings,
// out-of-range and non-finite points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "graticule/engine.h"
#include "graticule/transform.h"
#include "support/system_records.h"
#include "support/test_support.h"

namespace {

using namespace graticule::testing;

constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
constexpr double INF_VALUE = std::numeric_limits<double>::infinity();
// Through_Convert makes its calls on this one engine state, so a setting left there by one point
// or one test is seen by the next unless it is set again.
constexpr int32_t STATE = Interactive;

// Records of one system, packed as the array interface takes them.
struct Records {
  // Zero until a builder fills it in; count() tests for that, so an empty Records gives 0 instead
  // of dividing by zero.
  size_t size = 0;
  std::vector<unsigned char> bytes;
  size_t count() const { return size ? bytes.size() / size : 0; }
  // No bounds check, and the pointer is lost when bytes is resized.
  unsigned char* at(size_t i) { return bytes.data() + i * size; }
  const unsigned char* at(size_t i) const { return bytes.data() + i * size; }
};

// One side as both interfaces describe it.
struct Side {
  Coordinate_Type type;
  const char* datum;
  // Every Side carries a value, but Engine_Parameters copies it into the parameters for Geodetic
  // alone.
  int32_t height_type;  // for a geodetic side
};

// What one conversion of every point gave.
struct Results {
  // Element i of each vector, and record i of output, belong to the same point. The accuracy
  // vector starts as what goes in and is overwritten with what comes out.
  Records output;
  std::vector<uint32_t> input_status, output_status, codes;
  std::vector<graticule_accuracy> accuracy;
};

int32_t Datum_Index(const char* code) {
  // The expectation does not stop the test, so an unknown code is reported by name and the run
  // goes on with whatever index is here.
  int32_t index = 0;
  EXPECT_EQ(Get_Datum_Index(code, &index), 0u) << code;
  return index;
}

// The side's parameters as the engine holds them after Set_Coordinate_System.
graticule_parameters Engine_Parameters(const Side& side, int32_t direction) {
  graticule_parameters params;
  // A system without get_params leaves the record untouched, so it is cleared first to keep
  // indeterminate bytes away from both interfaces.
  std::memset(&params, 0, sizeof params);
  // This must come before get_params, which reads what the state holds for the selected system.
  // The selection also stays in force afterwards, and Through_Convert relies on that when it sets
  // parameters and coordinates.
  Set_Coordinate_System(STATE, direction, side.type);
  const System_Row& row = Row(side.type);
  if (row.get_params) row.get_params(STATE, direction, &params);
  if (side.type == Geodetic) {
    // This changes the local copy only. It reaches the engine when Through_Convert hands the copy
    // to set_params, and the transform through graticule_side.
    params.Geodetic.Height_Type = static_cast<Height_Type>(side.height_type);
  }
  return params;
}

// Fills every output record with the coordinates the engine holds right after the system is
// selected. Both paths start from these bytes, so bytes that a failed conversion leaves alone
// still compare equal.
Records Default_Output(Coordinate_Type type, size_t count) {
  Records records;
  records.size = graticule_record_size(type);
  records.bytes.resize(records.size * count);
  Set_Coordinate_System(STATE, Output, type);
  Bytes initial;
  Row(type).get_coords(STATE, Output, initial.data);
  for (size_t i = 0; i < count; ++i) std::memcpy(records.at(i), initial.data, records.size);
  return records;
}

std::vector<graticule_accuracy> Incoming_Accuracy(size_t count) {
  std::vector<graticule_accuracy> accuracy(count);
  for (size_t i = 0; i < count; ++i) {
    // Points 0, 3, 6 and so on carry -1 in all three fields; the others get a ce90 from 2 to 8.
    // Point 13, for example, has 13 % 7 = 6 and so 8.0, while point 9 is divisible by 3 and gets
    // -1.
    accuracy[i] = i % 3 == 0 ? graticule_accuracy{-1.0, -1.0, -1.0}
                             : graticule_accuracy{2.0 + i % 7, 3.0, 4.5};
  }
  return accuracy;
}

// Produces the expected results by driving the one-caller interface: systems and datums are set
// once, then each point sets parameters, both coordinate records and the incoming errors,
// converts, and reads everything back before the next point replaces it.
Results Through_Convert(const Side& in, const Side& out, const Records& input) {
  const size_t count = input.count();
  Results results;
  results.output = Default_Output(out.type, count);
  results.accuracy = Incoming_Accuracy(count);
  const graticule_parameters in_params = Engine_Parameters(in, Input);
  const graticule_parameters out_params = Engine_Parameters(out, Output);
  // The datums hold for the whole loop; only the parameters, coordinates and errors are set per
  // point.
  Set_Datum(STATE, Input, Datum_Index(in.datum));
  Set_Datum(STATE, Output, Datum_Index(out.datum));
  const System_Row& in_row = Row(in.type);
  const System_Row& out_row = Row(out.type);
  for (size_t i = 0; i < count; ++i) {
    // Set again for every point: making a module may write derived values
    // into the record (the Mercator scale factor).
    graticule_parameters params = in_params;
    // The setter gets a scratch copy, so in_params and out_params keep their first values for
    // every point.
    if (in_row.set_params) in_row.set_params(STATE, Input, &params);
    params = out_params;
    if (out_row.set_params) out_row.set_params(STATE, Output, &params);
    Bytes record;
    std::memcpy(record.data, input.at(i), input.size);
    in_row.set_coords(STATE, Input, record.data);
    // The output side is loaded with its starting record too. Otherwise a point that fails could
    // hand back what the previous point left in the state, and the result would depend on the
    // order of the points.
    std::memcpy(record.data, results.output.at(i), results.output.size);
    out_row.set_coords(STATE, Output, record.data);
    // This refers to the same element that outgoing overwrites at the end of the loop, so it has
    // to be read before then.
    const graticule_accuracy& incoming = results.accuracy[i];
    Set_Conversion_Errors(STATE, incoming.ce90, incoming.le90, incoming.se90);
    results.codes.push_back(Convert(STATE));
    // The status words, output record and errors are read only after this call, because they
    // describe the latest conversion.
    out_row.get_coords(STATE, Output, record.data);
    std::memcpy(results.output.at(i), record.data, results.output.size);
    uint32_t status = 0;
    Get_Conversion_Status(STATE, Input, &status);
    results.input_status.push_back(status);
    Get_Conversion_Status(STATE, Output, &status);
    results.output_status.push_back(status);
    graticule_accuracy& outgoing = results.accuracy[i];
    Get_Conversion_Errors(STATE, &outgoing.ce90, &outgoing.le90, &outgoing.se90);
  }
  return results;
}

// The same through a transform, or false when the interface refuses to make
// one (then every point of Convert must have failed on that side).
bool Through_Arrays(graticule_context* context, const Side& in, const Side& out,
                    const Records& input, int32_t threads, Results* results, uint32_t* refused) {
  const size_t count = input.count();
  // Default_Output and Engine_Parameters go through the engine state here as well, so both paths
  // get their starting records and parameters from the same source.
  results->output = Default_Output(out.type, count);
  results->accuracy = Incoming_Accuracy(count);
  // A filler in place of zeros: an element the call never writes then stands out against Convert's
  // value, where a zero could pass for a real result.
  results->input_status.assign(count, 0xdeadbeef);
  results->output_status.assign(count, 0xdeadbeef);
  results->codes.assign(count, 0xdeadbeef);
  const graticule_parameters in_params = Engine_Parameters(in, Input);
  const graticule_parameters out_params = Engine_Parameters(out, Output);
  // The sides only point at the parameters, which therefore have to stay alive until the transform
  // has been made.
  const graticule_side source = {in.type, &in_params, in.datum};
  const graticule_side target = {out.type, &out_params, out.datum};
  graticule_transform* transform = nullptr;
  uint32_t status[2] = {0, 0};
  *refused = graticule_transform_create(context, &source, &target, 5, status, &transform);
  // On refusal the results hold just the starting records and the filler, so the caller must not
  // compare them.
  if (*refused) return false;
  // The two null pointers at the end are the heights beside the records, first those going in and
  // then those coming out; this comparison uses neither.
  const graticule_arrays arrays = {count,
                                   input.bytes.data(),
                                   results->output.bytes.data(),
                                   results->input_status.data(),
                                   results->output_status.data(),
                                   results->codes.data(),
                                   results->accuracy.data(),
                                   nullptr,
                                   nullptr};
  // Only a count of exactly 1 takes the plain call; 0 goes to the parallel one like any larger
  // number.
  if (threads == 1) {
    graticule_convert(transform, &arrays);
  } else {
    graticule_convert_parallel(transform, &arrays, threads);
  }
  graticule_transform_free(transform);
  return true;
}

// Coordinate types appear as their enumeration numbers, since the failure text is built with
// std::to_string.
std::string Describe(const Side& in, const Side& out) {
  return std::to_string(in.type) + "/" + in.datum + "/h" + std::to_string(in.height_type) +
         " -> " + std::to_string(out.type) + "/" + out.datum + "/h" +
         std::to_string(out.height_type);
}

void Expect_Same(const Results& convert, const Results& arrays, const std::string& what) {
  const size_t count = convert.codes.size();
  // Reporting stops after five differing points, so that a fault touching a whole array does not
  // flood the log.
  size_t differences = 0;
  for (size_t i = 0; i < count && differences < 5; ++i) {
    // Records are compared as bytes and not as doubles: two NaNs with the same bits count as
    // equal, while 0.0 and -0.0 count as different.
    const bool same =
        std::memcmp(convert.output.at(i), arrays.output.at(i), convert.output.size) == 0 &&
        convert.input_status[i] == arrays.input_status[i] &&
        convert.output_status[i] == arrays.output_status[i] &&
        convert.codes[i] == arrays.codes[i] &&
        std::memcmp(&convert.accuracy[i], &arrays.accuracy[i], sizeof(graticule_accuracy)) == 0;
    if (!same) {
      ++differences;
      ADD_FAILURE() << what << ": point " << i << " differs (code " << convert.codes[i] << " vs "
                    << arrays.codes[i] << ", status " << convert.input_status[i] << "/"
                    << convert.output_status[i] << " vs " << arrays.input_status[i] << "/"
                    << arrays.output_status[i] << ")";
    }
  }
}

// Geodetic points over the world and beyond it: random, on the poles and
// the antimeridian, out of range and non-finite.
Records Geodetic_Points(size_t random_count) {
  // The fixed seed gives the same points in every run. The braces below draw longitude, then
  // latitude, then height, and changing that order changes all the points.
  std::mt19937_64 random(20261221);
  std::uniform_real_distribution<double> latitude(-M_PI / 2, M_PI / 2);
  std::uniform_real_distribution<double> longitude(-M_PI, M_PI);
  std::uniform_real_distribution<double> height(-500.0, 9000.0);
  std::vector<Geodetic_Coordinates> points;
  for (size_t i = 0; i < random_count; ++i) {
    points.push_back({longitude(random), latitude(random), height(random)});
  }
  // Near the UK, New Zealand, the poles and the UTM limits, where the grids live.
  for (int i = 0; i < 40; ++i) {
    points.push_back({-0.1 + 0.005 * i, 0.9 + 0.004 * i, 10.0 * i});
    points.push_back({3.0 + 0.002 * i, -0.72 - 0.003 * i, 0.0});
    // The longitude runs from 0 to 0.15 * 39 = 5.85, so from i = 21 (3.15) on these points near
    // the poles also lie beyond pi.
    points.push_back({0.15 * i, M_PI / 2 - 0.001 * i, 1.0});
    points.push_back({-0.15 * i, -M_PI / 2 + 0.001 * i, 1.0});
  }
  // Longitudes 4.0 and 2 pi lie past the antimeridian and latitude 1.6 lies past the pole at about
  // 1.5708. The last two latitudes are 84.5 and -80.5 degrees, half a degree beyond the usual UTM
  // limits. With the 160 points above, these 14 make 574 records for a random_count of 400.
  const Geodetic_Coordinates hostile[] = {
      {0.0, M_PI / 2, 0.0},       {M_PI, 0.0, 0.0},        {-M_PI, 0.0, 0.0},
      {2.0 * M_PI, 0.1, 0.0},     {0.0, 1.6, 0.0},         {4.0, 0.0, 0.0},
      {NAN_VALUE, 0.0, 0.0},      {0.0, NAN_VALUE, 0.0},   {0.0, 0.0, NAN_VALUE},
      {INF_VALUE, 0.0, 0.0},      {0.0, -INF_VALUE, 0.0},  {0.0, 0.0, 1e300},
      {0.1, 1.4748032179352084, 0.0}, {0.1, -1.4049900478554351, 0.0},
  };
  for (const Geodetic_Coordinates& point : hostile) points.push_back(point);
  Records records;
  records.size = sizeof(Geodetic_Coordinates);
  records.bytes.resize(points.size() * records.size);
  std::memcpy(records.bytes.data(), points.data(), records.bytes.size());
  return records;
}

// Every string record twice more: with one character changed and cut short.
Records Damaged_Strings(const Records& strings) {
  Records records = strings;
  const size_t count = strings.count();
  // The result has three parts of equal length: the originals, then the changed copies, then the
  // cut ones. Resizing is harmless to the reads below because they go to strings, a separate
  // object.
  records.bytes.resize(3 * count * strings.size);
  for (size_t i = 0; i < count; ++i) {
    unsigned char* changed = records.at(count + i);
    unsigned char* cut = records.at(2 * count + i);
    std::memcpy(changed, strings.at(i), strings.size);
    std::memcpy(cut, strings.at(i), strings.size);
    // Position and character cycle at different lengths, so 36 records pass before a pair repeats.
    // Record 13 gets a space (13 % 9 = 4) at position 1. The record must have at least 12 bytes,
    // and stays as it was if that character was already there.
    changed[i % 12] = static_cast<unsigned char>("Z9I0 O#aq"[i % 9]);
    // The terminator lands at positions 3 to 10; record 13 is cut to 8 characters (3 + 13 % 8).
    cut[3 + i % 8] = '\0';
  }
  return records;
}

class ArrayInterface : public ::testing::Test {
 protected:
  // Runs once for the whole suite, so all tests share the engine and the context. Tests must not
  // count on a fresh engine state, which is why Through_Convert sets up all that it uses.
  static void SetUpTestSuite() {
    ASSERT_EQ(Initialize_Engine_On_Data_Copy(), 0u);
    ASSERT_EQ(graticule_context_open(nullptr, &context_), 0u);
  }
  static void TearDownTestSuite() { graticule_context_close(context_); }

  // Converts both ways and requires the same bytes; returns Convert's results.
  Results Compare(const Side& in, const Side& out, const Records& input, int32_t threads = 1) {
    const Results convert = Through_Convert(in, out, input);
    Results arrays;
    uint32_t refused = 0;
    const std::string what = Describe(in, out);
    if (Through_Arrays(context_, in, out, input, threads, &arrays, &refused)) {
      Expect_Same(convert, arrays, what);
    } else {
      // A refusal has to name a side, and Convert must then have reported an error for every
      // point. A transform refused where Convert still converts some points fails here.
      EXPECT_NE(refused & (GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR), 0u) << what;
      for (uint32_t code : convert.codes) {
        EXPECT_NE(code & (GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR), 0u) << what;
      }
    }
    // Callers use these records as input for a second conversion, so the way back starts from what
    // Convert wrote.
    return convert;
  }

  static graticule_context* context_;
};

graticule_context* ArrayInterface::context_ = nullptr;

struct Datum_Case {
  const char* datum;
  int32_t height_type;
};

// WGS 84, WGS 72, seven- and three-parameter datums (the British one for
// the grid, the continental North American one), with each height type.
constexpr Datum_Case DATUMS[] = {
    {"WGE", Ellipsoid_Height}, {"WGC", Geoid_Height},  {"OGB-7", Ellipsoid_Height},
    {"NAS-C", No_Height},      {"EUR-A", Geoid_Height}, {"GEO", Ellipsoid_Height},
};

TEST_F(ArrayInterface, EverySystemBothWaysMatchesConvert) {
  const Records points = Geodetic_Points(400);
  for (const Datum_Case& d : DATUMS) {
    for (const System_Row& row : SYSTEMS) {
      const Side geodetic = {Geodetic, d.datum, d.height_type};
      // The height type here matters only in the row where the system is itself Geodetic.
      const Side system = {row.type, d.datum, Ellipsoid_Height};
      const Results forward = Compare(geodetic, system, points);
      // Back to geodetic on another datum, from what the forward gave, and
      // from damaged copies of every string.
      const Records back = row.coords.text ? Damaged_Strings(forward.output) : forward.output;
      // The target stays the same for each case, so with d.datum "WGE" the way back involves no
      // change of datum.
      const Side wgs84 = {Geodetic, "WGE", Geoid_Height};
      Compare(system, wgs84, back);
    }
  }
}

TEST_F(ArrayInterface, DirectPairsMatchConvert) {
  const Records points = Geodetic_Points(300);
  // Neither side of these pairs is geodetic, and both sides share one datum.
  const Coordinate_Type pairs[][2] = {
      {MGRS, UTM},        {UTM, MGRS},        {MGRS, UPS},
      {UPS, MGRS},        {Geocentric, Local_Cartesian},
      {Local_Cartesian, Geocentric}, {BNG, Transverse_Mercator},
      {UTM, UPS},         {UPS, UTM},
  };
  for (const char* datum : {"WGE", "OGB-7"}) {
    for (const auto& pair : pairs) {
      const Side geodetic = {Geodetic, datum, Ellipsoid_Height};
      const Side from = {pair[0], datum, Ellipsoid_Height};
      const Side to = {pair[1], datum, Ellipsoid_Height};
      // Going from geodetic first supplies realistic records of the from system, and checks that
      // step as well. Records of points that failed are kept and serve as poor input for the pair.
      const Results start = Compare(geodetic, from, points);
      const Records input = Row(pair[0]).coords.text ? Damaged_Strings(start.output) : start.output;
      Compare(from, to, input);
    }
  }
}

TEST_F(ArrayInterface, ParallelConversionGivesTheBytesOfOneThread) {
  Records points = Geodetic_Points(60000);
  const Side geodetic = {Geodetic, "NAS-C", Ellipsoid_Height};
  for (Coordinate_Type type : {UTM, MGRS, Lambert_Conformal_Conic, Geocentric}) {
    const Side system = {type, "WGE", Ellipsoid_Height};
    Results one;
    Results many;
    uint32_t refused = 0;
    ASSERT_TRUE(Through_Arrays(context_, geodetic, system, points, 1, &one, &refused));
    // The array has 60,174 points, which neither 7 threads nor a power of two divides evenly.
    for (int32_t threads : {0, 2, 7}) {
      ASSERT_TRUE(Through_Arrays(context_, geodetic, system, points, threads, &many, &refused));
      // Here the single-thread results take the place of Convert's, so they come first in a
      // failure message.
      Expect_Same(one, many, "threads " + std::to_string(threads));
    }
  }
}

// Heights travel beside the records of systems that hold none: to UTM they
// are what the same point's geodetic height becomes on the target datum, and
// back from UTM they return the point where it started.
TEST_F(ArrayInterface, HeightsTravelBesideRecordsWithoutThem) {
  const size_t count = 500;
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> latitude(0.5, 0.8), longitude(-2.0, -1.4), height(-50, 4000);
  std::vector<Geodetic_Coordinates> points(count);
  for (Geodetic_Coordinates& p : points) p = {longitude(random), latitude(random), height(random)};
  // One point that must fail in the middle of good ones; its neighbours still have to convert.
  points[7].Height = NAN_VALUE;

  // The lambda needs no capture because context_ is a static member.
  const auto make = [](Coordinate_Type from, const char* from_datum, Coordinate_Type to,
                       const char* to_datum) {
    const graticule_side source = {from, nullptr, from_datum};
    const graticule_side target = {to, nullptr, to_datum};
    graticule_transform* transform = nullptr;
    EXPECT_EQ(graticule_transform_create(context_, &source, &target, 5, nullptr, &transform), 0u);
    return transform;
  };
  // The first transform gives the reference height on the target datum, the second must give that
  // same height beside the UTM record, and the third takes it back in.
  graticule_transform* to_geodetic = make(Geodetic, "NAS-C", Geodetic, "WGE");
  graticule_transform* to_utm = make(Geodetic, "NAS-C", UTM, "WGE");
  graticule_transform* back = make(UTM, "WGE", Geodetic, "NAS-C");

  std::vector<Geodetic_Coordinates> shifted(count);
  std::vector<UTM_Coordinates> utm(count);
  std::vector<Geodetic_Coordinates> returned(count);
  // The -7.0 shows later whether a failed point left its output height alone.
  std::vector<double> utm_heights(count, -7.0);
  std::vector<uint32_t> codes(count), back_codes(count), back_status(count);
  const graticule_arrays geodetic_arrays = {count,   points.data(), shifted.data(), nullptr, nullptr,
                                            nullptr, nullptr,       nullptr,        nullptr};
  graticule_convert(to_geodetic, &geodetic_arrays);
  const graticule_arrays utm_arrays = {count,        points.data(), utm.data(), nullptr, nullptr,
                                       codes.data(), nullptr,       nullptr,    utm_heights.data()};
  graticule_convert(to_utm, &utm_arrays);
  // utm_heights, filled by the previous call as output, is the input height array here, so the
  // calls cannot change places.
  const graticule_arrays back_arrays = {count,
                                        utm.data(),
                                        returned.data(),
                                        back_status.data(),
                                        nullptr,
                                        back_codes.data(),
                                        nullptr,
                                        utm_heights.data(),
                                        nullptr};
  graticule_convert(back, &back_arrays);

  for (size_t i = 0; i < count; ++i) {
    if (i == 7) {
      EXPECT_EQ(codes[i] & GRATICULE_RC_INPUT_ERROR, GRATICULE_RC_INPUT_ERROR);
      EXPECT_EQ(utm_heights[i], -7.0);
      continue;
    }
    // Warnings are masked out and allowed; any other bit ends the test.
    ASSERT_EQ(codes[i] & ~(GRATICULE_RC_INPUT_WARNING | GRATICULE_RC_OUTPUT_WARNING), 0u) << i;
    // Exact equality is meant: with or without a projection after it, the datum shift has to give
    // the same double.
    EXPECT_EQ(utm_heights[i], shifted[i].Height) << i;
    ASSERT_EQ(back_codes[i] & ~(GRATICULE_RC_INPUT_WARNING | GRATICULE_RC_OUTPUT_WARNING), 0u)
        << i;
    // The shift back is a first-order inverse: a few millimetres.
    EXPECT_NEAR(returned[i].Latitude, points[i].Latitude, 1e-8) << i;
    // On the ground 1e-8 radian is about 6 cm (6,378,137 m * 1e-8).
    EXPECT_NEAR(returned[i].Longitude, points[i].Longitude, 1e-8) << i;
    EXPECT_NEAR(returned[i].Height, points[i].Height, 0.01) << i;
  }
  graticule_transform_free(to_geodetic);
  graticule_transform_free(to_utm);
  graticule_transform_free(back);
}

TEST_F(ArrayInterface, RefusesUnknownSystemsDatumsAndParameters) {
  graticule_transform* transform = nullptr;
  uint32_t status[2] = {0, 0};
  const graticule_side geodetic = {Geodetic, nullptr, nullptr};
  // A number that belongs to no system, put on the output side so that the side bit in the code
  // can be checked.
  const graticule_side unknown_type = {static_cast<Coordinate_Type>(32), nullptr, nullptr};
  EXPECT_EQ(graticule_transform_create(context_, &geodetic, &unknown_type, 5, status, &transform),
            GRATICULE_RC_OUTPUT_ERROR | GRATICULE_RC_INVALID_TYPE);
  // A refused call leaves the pointer null, so there is nothing to free in this test.
  EXPECT_EQ(transform, nullptr);
  const graticule_side unknown_datum = {UTM, nullptr, "NO-SUCH"};
  EXPECT_EQ(graticule_transform_create(context_, &unknown_datum, &geodetic, 5, status, &transform),
            GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_INVALID_INDEX);
  // An unknown type or datum is reported in the return code itself. A bad parameter gives only the
  // side's error bit, and the detail is in that side's status word: status[0] for input, status[1]
  // for output.
  graticule_parameters params;
  std::memset(&params, 0, sizeof params);
  params.Transverse_Mercator = {0.0, NAN_VALUE, 0.9996, 0.0, 0.0};
  const graticule_side bad_meridian = {Transverse_Mercator, &params, nullptr};
  EXPECT_EQ(graticule_transform_create(context_, &geodetic, &bad_meridian, 5, status, &transform),
            GRATICULE_RC_OUTPUT_ERROR);
  EXPECT_EQ(status[1], GRATICULE_STATUS_CENTRAL_MERIDIAN);
  char text[256];
  const size_t length =
      graticule_status_text(Transverse_Mercator, Output, status[1], "; ", text, sizeof text);
  EXPECT_STREQ(text, "Output Transverse Mercator Projection:; ; Central Meridian out of range; ");
  EXPECT_EQ(length, std::strlen(text));
  // Seven bytes hold "Output" and its terminator. The text is cut to fit, but the return value is
  // still the full length, so a caller can tell that the buffer was too small.
  EXPECT_EQ(graticule_status_text(Transverse_Mercator, Output, status[1], "; ", text, 7), length);
  EXPECT_STREQ(text, "Output");
}

TEST_F(ArrayInterface, EmptyArraysConvertNothing) {
  graticule_transform* transform = nullptr;
  const graticule_side geodetic = {Geodetic, nullptr, nullptr};
  const graticule_side utm = {UTM, nullptr, nullptr};
  ASSERT_EQ(graticule_transform_create(context_, &geodetic, &utm, 5, nullptr, &transform), 0u);
  // With a count of 0 none of the null pointers may be followed, even when eight threads are asked
  // for, and the combined code is 0.
  const graticule_arrays arrays = {0, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr};
  EXPECT_EQ(graticule_convert(transform, &arrays), 0u);
  EXPECT_EQ(graticule_convert_parallel(transform, &arrays, 8), 0u);
  graticule_transform_free(transform);
}

}  // namespace
