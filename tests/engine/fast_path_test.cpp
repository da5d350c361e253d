// The fast paths (setters keeping constants derived from bit-identical
// parameters, the engine keeping its table lookups) change no result: a large
// table of conversions across every system, several datums and height types
// gives bit-identical return codes, status words, output records and
// accuracy records with them and without them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "common/fast_path.h"
#include "engine/state.h"
#include "graticule/engine.h"
#include "support/test_support.h"

namespace {

using graticule::engine::Coordinates;
using graticule::engine::Engine;

constexpr double DEG = 3.14159265358979323846 / 180.0;
constexpr size_t POINTS = 400;

struct Outcome {
  uint32_t return_code;
  uint32_t input_status;
  uint32_t output_status;
  Coordinates coordinates;
  double accuracy[3];
};

bool Same(const Outcome& x, const Outcome& y) {
  return x.return_code == y.return_code && x.input_status == y.input_status &&
         x.output_status == y.output_status &&
         std::memcmp(&x.coordinates, &y.coordinates, sizeof x.coordinates) == 0 &&
         std::memcmp(x.accuracy, y.accuracy, sizeof x.accuracy) == 0;
}

int32_t Datum(const char* code) {
  int32_t index = 0;
  EXPECT_EQ(Get_Datum_Index(code, &index), 0u) << code;
  return index;
}

// One configuration of state 0; the input comes from a geodetic point or,
// for a system's inverse, from the output of the matching forward case.
struct Case {
  const char* name;
  Coordinate_Type input;
  const char* input_datum;
  Height_Type input_height;
  Coordinate_Type output;
  const char* output_datum;
  Height_Type output_height;
  void (*parameters)();  // extra parameters after the defaults; may be null
  int forward_case;      // index of the case whose output is the input; -1: geodetic
};

void Lambert_Parameters() {
  const Lambert_Conformal_Conic_Params p{23 * DEG, -96 * DEG, 33 * DEG, 45 * DEG, 1000.0, 2000.0};
  Set_Lambert_Conformal_Conic_Params(0, Output, &p);
}

void Lambert_Other_Parameters() {
  const Lambert_Conformal_Conic_Params p{40 * DEG, 10 * DEG, 35 * DEG, 60 * DEG, 0.0, 0.0};
  Set_Lambert_Conformal_Conic_Params(0, Output, &p);
}

void Lambert_NaN_Parallel() {
  const Lambert_Conformal_Conic_Params p{23 * DEG, -96 * DEG, std::nan(""), 45 * DEG, 0.0, 0.0};
  Set_Lambert_Conformal_Conic_Params(0, Output, &p);
}

void Transverse_Mercator_Parameters() {
  Transverse_Mercator_Params p{};
  p.Origin_Latitude = 10 * DEG;
  p.Central_Meridian = 9 * DEG;
  p.Scale_Factor = 0.9996;
  p.False_Easting = 500000.0;
  p.False_Northing = 100.0;
  Set_Transverse_Mercator_Params(0, Output, &p);
}

void Transverse_Mercator_NaN_Easting() {
  Transverse_Mercator_Params p{};
  p.Central_Meridian = 9 * DEG;
  p.Scale_Factor = 0.9996;
  p.False_Easting = std::nan("");
  Set_Transverse_Mercator_Params(0, Output, &p);
}

void UTM_Override() {
  const UTM_Params p{32, 1};
  Set_UTM_Params(0, Output, &p);
}

// Every system from geodetic WGS 84 with its defaults, the UTM, Transverse
// Mercator and Lambert cases back again, and cases across datums and heights.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (int type = 0; type < 32; ++type) {
    cases.push_back({"to system", Geodetic, "WGE", No_Height, static_cast<Coordinate_Type>(type),
                     "WGE", Ellipsoid_Height, nullptr, -1});
  }
  const int to_utm = UTM;
  const int to_tm = Transverse_Mercator;
  const int to_mgrs = MGRS;
  cases.push_back({"utm back", UTM, "WGE", No_Height, Geodetic, "WGE", No_Height, nullptr, to_utm});
  cases.push_back({"tm back", Transverse_Mercator, "WGE", No_Height, Geodetic, "WGE", No_Height,
                   nullptr, to_tm});
  cases.push_back({"mgrs back", MGRS, "WGE", No_Height, Geodetic, "WGE", No_Height, nullptr,
                   to_mgrs});
  cases.push_back({"tm to utm", Transverse_Mercator, "WGE", No_Height, UTM, "WGE", No_Height,
                   nullptr, to_tm});
  cases.push_back({"utm override", Geodetic, "WGE", No_Height, UTM, "WGE", No_Height, UTM_Override,
                   -1});
  cases.push_back({"lcc", Geodetic, "WGE", No_Height, Lambert_Conformal_Conic, "NAS-C", No_Height,
                   Lambert_Parameters, -1});
  const int lcc = static_cast<int>(cases.size()) - 1;
  cases.push_back({"lcc other", Geodetic, "WGE", No_Height, Lambert_Conformal_Conic, "EUR-A",
                   No_Height, Lambert_Other_Parameters, -1});
  cases.push_back({"lcc back", Lambert_Conformal_Conic, "NAS-C", No_Height, Geodetic, "WGE",
                   No_Height, nullptr, lcc});
  cases.push_back({"lcc nan", Geodetic, "WGE", No_Height, Lambert_Conformal_Conic, "WGE",
                   No_Height, Lambert_NaN_Parallel, -1});
  cases.push_back({"tm on datum", Geodetic, "NAS-C", Ellipsoid_Height, Transverse_Mercator,
                   "OGB-7", No_Height, Transverse_Mercator_Parameters, -1});
  cases.push_back({"tm origin", Geodetic, "WGE", No_Height, Transverse_Mercator, "WGE", No_Height,
                   Transverse_Mercator_Parameters, -1});
  cases.push_back({"tm nan", Geodetic, "WGE", No_Height, Transverse_Mercator, "WGE", No_Height,
                   Transverse_Mercator_NaN_Easting, -1});
  cases.push_back({"nad27 to geoid", Geodetic, "NAS-C", Ellipsoid_Height, Geodetic, "WGE",
                   Geoid_Height, nullptr, -1});
  cases.push_back({"geoid to wgs72", Geodetic, "WGE", Geoid_Height, Geocentric, "WGC",
                   Ellipsoid_Height, nullptr, -1});
  cases.push_back({"seven to three", Geodetic, "DHD-7", Ellipsoid_Height, Geodetic, "ADI-A",
                   Ellipsoid_Height, nullptr, -1});
  cases.push_back({"user datum", Geodetic, "ZZZ", Ellipsoid_Height, UTM, "WGE", No_Height,
                   nullptr, -1});
  return cases;
}

std::vector<Geodetic_Coordinates> Points() {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> z(-1.0, 1.0);
  std::uniform_real_distribution<double> lon(-180.0, 180.0);
  std::uniform_real_distribution<double> h(-200.0, 9000.0);
  std::vector<Geodetic_Coordinates> points(POINTS);
  for (Geodetic_Coordinates& p : points) p = {lon(random) * DEG, std::asin(z(random)), h(random)};
  // The edges too: poles, the antimeridian, zone and band boundaries.
  points[0] = {0.0, 90 * DEG, 0.0};
  points[1] = {180 * DEG, -90 * DEG, 0.0};
  points[2] = {-180 * DEG, 84 * DEG, 10.0};
  points[3] = {6 * DEG, 56 * DEG, 0.0};
  points[4] = {9 * DEG, 72 * DEG, 0.0};
  return points;
}

// The accuracy record starts at (ce90, 3, 4).
Outcome Run_Case(const Case& c, const Geodetic_Coordinates& point, const Coordinates* input,
                 double ce90 = 2.0) {
  Set_Coordinate_System(0, Input, c.input);
  Set_Coordinate_System(0, Output, c.output);
  Set_Datum(0, Input, Datum(c.input_datum));
  Set_Datum(0, Output, Datum(c.output_datum));
  if (c.input == Geodetic) {
    const Geodetic_Params p{c.input_height};
    Set_Geodetic_Params(0, Input, &p);
  }
  if (c.output == Geodetic) {
    const Geodetic_Params p{c.output_height};
    Set_Geodetic_Params(0, Output, &p);
  }
  if (c.parameters) c.parameters();
  if (input) {
    Engine().Records[0][Input].Coords = *input;
  } else {
    Set_Geodetic_Coordinates(0, Input, &point);
  }
  std::memset(&Engine().Records[0][Output].Coords, 0, sizeof(Coordinates));
  Set_Conversion_Errors(0, ce90, 3.0, 4.0);
  Outcome o{};
  o.return_code = Convert(0);
  Get_Conversion_Status(0, Input, &o.input_status);
  Get_Conversion_Status(0, Output, &o.output_status);
  o.coordinates = Engine().Records[0][Output].Coords;
  Get_Conversion_Errors(0, &o.accuracy[0], &o.accuracy[1], &o.accuracy[2]);
  return o;
}

// All outcomes, in one of two orders: case by case over all points (the
// setters see the same parameters again and again), or point by point over
// all cases (they change with every conversion).
std::vector<Outcome> Run_All(const std::vector<Case>& cases,
                             const std::vector<Geodetic_Coordinates>& points, bool by_case) {
  std::vector<Outcome> outcomes(cases.size() * points.size());
  auto one = [&](size_t c, size_t p) {
    const int from = cases[c].forward_case;
    const Coordinates* input =
        from < 0 ? nullptr : &outcomes[static_cast<size_t>(from) * points.size() + p].coordinates;
    outcomes[c * points.size() + p] = Run_Case(cases[c], points[p], input);
  };
  if (by_case) {
    for (size_t c = 0; c < cases.size(); ++c) {
      for (size_t p = 0; p < points.size(); ++p) one(c, p);
    }
  } else {
    for (size_t p = 0; p < points.size(); ++p) {
      for (size_t c = 0; c < cases.size(); ++c) one(c, p);
    }
  }
  return outcomes;
}

void Expect_Same(const std::vector<Outcome>& fast, const std::vector<Outcome>& plain,
                 const std::vector<Case>& cases, const char* order) {
  size_t differences = 0;
  for (size_t i = 0; i < fast.size(); ++i) {
    if (Same(fast[i], plain[i])) continue;
    if (++differences <= 5) {
      ADD_FAILURE() << order << ": case " << i / POINTS << " (" << cases[i / POINTS].name
                    << "), point " << i % POINTS << " differs";
    }
  }
  EXPECT_EQ(differences, 0u) << order;
}

class Fast_Path : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(graticule::testing::Initialize_Engine_On_Data_Copy(), 0u);
    ASSERT_EQ(Define_Datum("ZZZ", "Test datum", "CC", 10, -20, 30, 2, 2, 2, -PI_OVER_2, PI_OVER_2,
                           -PI, PI),
              0u);
  }
  // The engine and its data copy outlive the test; the next one defines the
  // datum again.
  void TearDown() override {
    graticule::Enable_Fast_Paths(true);
    Remove_Datum("ZZZ");
  }
  static constexpr double PI = 3.14159265358979323846;
  static constexpr double PI_OVER_2 = PI / 2.0;
};

TEST_F(Fast_Path, EveryConversionIsBitIdenticalWithAndWithout) {
  const std::vector<Case> cases = Cases();
  const std::vector<Geodetic_Coordinates> points = Points();
  for (bool by_case : {true, false}) {
    const char* order = by_case ? "case by case" : "point by point";
    graticule::Enable_Fast_Paths(true);
    const std::vector<Outcome> fast = Run_All(cases, points, by_case);
    graticule::Enable_Fast_Paths(false);
    const std::vector<Outcome> plain = Run_All(cases, points, by_case);
    Expect_Same(fast, plain, cases, order);
  }
}

// Inputs the random points never give: latitudes and longitudes out of range
// on one datum (the accuracy estimate refuses them), conversions across
// datums from an unknown accuracy, and MGRS strings whose
// band letter is one off, or whose square lies beyond the band, so that the
// band check fails or its inverse does; and MGRS at every precision.
TEST_F(Fast_Path, OutOfRangePointsAndDamagedStringsAreBitIdentical) {
  const Case to_geodetic = {"one datum", Geodetic, "WGE", Ellipsoid_Height, Geodetic, "WGE",
                            Ellipsoid_Height, nullptr, -1};
  const Case to_geocentric = {"geocentric", Geodetic, "NAS-C", Ellipsoid_Height, Geocentric,
                              "NAS-C", Ellipsoid_Height, nullptr, -1};
  const Case from_mgrs = {"mgrs", MGRS, "WGE", No_Height, Geodetic, "WGE", No_Height, nullptr, 0};
  const Case across_datums = {"across datums", Geodetic, "NAS-C", Ellipsoid_Height, Geodetic,
                               "WGE", Ellipsoid_Height, nullptr, -1};
  const Case to_mgrs = {"to mgrs", Geodetic, "WGE", No_Height, MGRS, "WGE", No_Height, nullptr, -1};
  const Geodetic_Coordinates points[] = {
      {0.5, 2.0, 10.0}, {7.0, 0.5, 0.0}, {-4.0, -1.6, 0.0}, {0.1, 0.2, 3.0},
      {-96 * DEG, 40 * DEG, 100.0}, {-120 * DEG, 35 * DEG, 0.0}};
  const char* strings[] = {"31UDQ4829111698", "31TDQ4829111698", "31VDQ4829111698",
                           "33XVK0000000000", "32XVK0000000000", "17CNA1000010000",
                           "17DNV1000099999", "60NZA9999999999", "01MAV0000000000"};
  for (bool fast : {true, false}) {
    graticule::Enable_Fast_Paths(fast);
    std::vector<Outcome> outcomes;
    for (const Geodetic_Coordinates& p : points) {
      outcomes.push_back(Run_Case(to_geodetic, p, nullptr));
      outcomes.push_back(Run_Case(to_geocentric, p, nullptr));
      // Across datums with the incoming accuracy unknown, not a number and known.
      for (const double ce90 : {-1.0, std::nan(""), 0.0, 5.0}) {
        outcomes.push_back(Run_Case(across_datums, p, nullptr, ce90));
      }
    }
    for (const char* text : strings) {
      Coordinates input{};
      std::strncpy(input.MGRS.String, text, sizeof input.MGRS.String - 1);
      outcomes.push_back(Run_Case(from_mgrs, points[0], &input));
    }
    // Every precision, on the random points and on square and row edges.
    std::vector<Geodetic_Coordinates> edges = Points();
    edges.resize(60);
    edges.push_back({3 * DEG, 0.0, 0.0});
    edges.push_back({-3 * DEG, -1e-9, 0.0});
    edges.push_back({-0.0, -0.0, 0.0});
    for (int32_t precision = 0; precision <= 5; ++precision) {
      Set_Precision(precision);
      for (const Geodetic_Coordinates& p : edges) outcomes.push_back(Run_Case(to_mgrs, p, nullptr));
    }
    Set_Precision(5);
    static std::vector<Outcome> first;
    if (fast) {
      first = outcomes;
      continue;
    }
    ASSERT_EQ(outcomes.size(), first.size());
    for (size_t i = 0; i < outcomes.size(); ++i) EXPECT_TRUE(Same(first[i], outcomes[i])) << i;
  }
}

// A datum redefined under the same code and index, on another ellipsoid,
// must not convert with the ellipsoid kept from before.
TEST_F(Fast_Path, RedefinedDatumIsLookedUpAgain) {
  const Case c = {"user datum", Geodetic, "ZZZ", Ellipsoid_Height, UTM, "ZZZ", No_Height,
                  nullptr, -1};
  const Geodetic_Coordinates point = {10 * DEG, 45 * DEG, 100.0};
  graticule::Enable_Fast_Paths(true);
  const Outcome before = Run_Case(c, point, nullptr);
  ASSERT_EQ(Remove_Datum("ZZZ"), 0u);
  ASSERT_EQ(Define_Datum("ZZZ", "Test datum", "IN", 10, -20, 30, 2, 2, 2, -PI_OVER_2, PI_OVER_2,
                         -PI, PI),
            0u);
  const Outcome fast = Run_Case(c, point, nullptr);
  graticule::Enable_Fast_Paths(false);
  const Outcome plain = Run_Case(c, point, nullptr);
  EXPECT_TRUE(Same(fast, plain));
  EXPECT_FALSE(Same(before, fast));
}

}  // namespace
