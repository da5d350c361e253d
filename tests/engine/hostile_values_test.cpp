// Hostile values through Convert, for every system of the registry in both
// directions and for every direct pair: each parameter and each coordinate
// field in turn set to NaN, infinities or +-1e308 (integers to extremes,
// strings to random bytes, nothing, or 21 characters without a terminator).
// Convert must return, must never report success with a non-finite or
// unterminated output, and the engine must convert the next valid point
// exactly as it did before. Systems whose modules are not built yet report
// errors and pass the same way.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/system_table.h"
#include "graticule/engine.h"
#include "support/system_records.h"
#include "support/test_support.h"

namespace {

using namespace graticule::testing;

const double HOSTILE_DOUBLES[] = {std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(), 1e308, -1e308};
const int32_t HOSTILE_INTEGERS[] = {std::numeric_limits<int32_t>::min(), -1, 0, 7, 61,
                                    std::numeric_limits<int32_t>::max()};
const char HOSTILE_CHARACTERS[] = {'\0', 'X', 'n', '\xff'};

constexpr int32_t STATE = 0;
constexpr uint32_t ERRORS = GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR;
constexpr unsigned WATCHDOG_SECONDS = 120;

// The case in progress, for the watchdog's message.
char current_case[160] = "";

void On_Watchdog(int) {
  const char prefix[] = "Convert did not return: ";
  ssize_t ignored = write(2, prefix, sizeof prefix - 1);
  ignored = write(2, current_case, std::strlen(current_case));
  ignored = write(2, "\n", 1);
  (void)ignored;
  _exit(1);
}

// One mutation of a record: which field and what goes into it.
struct Mutation {
  std::string name;
  void (*apply)(Bytes*, const Layout&, size_t field, size_t value);
  size_t field;
  size_t value;
};

void Put_Double(Bytes* b, const Layout&, size_t field, size_t value) {
  std::memcpy(b->data + field * sizeof(double), &HOSTILE_DOUBLES[value], sizeof(double));
}
void Put_Integer(Bytes* b, const Layout& layout, size_t field, size_t value) {
  std::memcpy(b->data + layout.integer_at + field * sizeof(int32_t), &HOSTILE_INTEGERS[value],
              sizeof(int32_t));
}
void Put_Character(Bytes* b, const Layout& layout, size_t, size_t value) {
  b->data[layout.character_at] = static_cast<unsigned char>(HOSTILE_CHARACTERS[value]);
}
// value 0: all zero (empty); 1: 21 letters, no terminator; 2: a plausible
// start run on into 21 digits; 3 and up: random bytes from a fixed seed.
void Put_Text(Bytes* b, const Layout&, size_t, size_t value) {
  std::memset(b->data, 0, GRATICULE_STRING_SIZE);
  if (value == 1) std::memset(b->data, 'A', GRATICULE_STRING_SIZE);
  if (value == 2) {
    std::memset(b->data, '9', GRATICULE_STRING_SIZE);
    std::memcpy(b->data, "31NEA", 5);
  }
  if (value >= 3) {
    std::mt19937 random(static_cast<unsigned>(value));
    for (size_t i = 0; i < GRATICULE_STRING_SIZE; ++i) {
      b->data[i] = static_cast<unsigned char>(random());
    }
  }
}
constexpr size_t TEXT_VALUES = 8;

std::vector<Mutation> Mutations(const Layout& layout) {
  std::vector<Mutation> all;
  for (size_t f = 0; f < layout.doubles; ++f) {
    for (size_t v = 0; v < std::size(HOSTILE_DOUBLES); ++v) {
      all.push_back({"double " + std::to_string(f) + " = " + std::to_string(HOSTILE_DOUBLES[v]),
                     Put_Double, f, v});
    }
  }
  for (size_t f = 0; f < layout.integers; ++f) {
    for (size_t v = 0; v < std::size(HOSTILE_INTEGERS); ++v) {
      all.push_back({"integer " + std::to_string(f) + " = " + std::to_string(HOSTILE_INTEGERS[v]),
                     Put_Integer, f, v});
    }
  }
  if (layout.character_at != 0) {
    for (size_t v = 0; v < std::size(HOSTILE_CHARACTERS); ++v) {
      all.push_back({"character " + std::to_string(v), Put_Character, 0, v});
    }
  }
  if (layout.text) {
    for (size_t v = 0; v < TEXT_VALUES; ++v) {
      all.push_back({"string " + std::to_string(v), Put_Text, 0, v});
    }
  }
  return all;
}

class Hostile_Values : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(graticule::testing::Initialize_Engine_On_Data_Copy(), 0u);
    signal(SIGALRM, On_Watchdog);
    alarm(WATCHDOG_SECONDS);
    int32_t count = 0;
    Get_Datum_Count(&count);
    // The datums each system is tried on: WGS 84, WGS 72, and the first
    // on each ellipsoid a grid insists on (Airy for BNG, International for
    // NZMG); a system takes the first on which a valid point converts.
    candidate_datums_ = {1, 2};
    for (const char* ellipsoid : {"AA", "IN"}) {
      for (int32_t i = 1; i <= count; ++i) {
        char code[GRATICULE_DATUM_ELLIPSOID_CODE_SIZE] = {};
        if (Get_Datum_Ellipsoid_Code(i, code) == 0 && std::string(code) == ellipsoid) {
          candidate_datums_.push_back(i);
          break;
        }
      }
    }
  }
  void TearDown() override { alarm(0); }

  // A valid geodetic point inside every grid's area: central London.
  static Bytes London() {
    Bytes b;
    const double point[3] = {-0.1278 * M_PI / 180, 51.5074 * M_PI / 180, 10.0};
    std::memcpy(b.data, point, sizeof point);
    return b;
  }

  // Sets a side to its system's defaults, optionally with given parameters
  // and coordinates, on a datum.
  static void Side(int32_t direction, const System_Row& row, int32_t datum, const Bytes* params,
                   const Bytes* coords) {
    ASSERT_EQ(Set_Coordinate_System(STATE, direction, row.type), 0u);
    ASSERT_EQ(Set_Datum(STATE, direction, datum), 0u);
    if (params && row.set_params) {
      ASSERT_EQ(row.set_params(STATE, direction, const_cast<Bytes*>(params)), 0u);
    }
    if (coords) {
      ASSERT_EQ(row.set_coords(STATE, direction, const_cast<Bytes*>(coords)), 0u);
    }
  }

  static Bytes Defaults(const System_Row& row, bool coordinates) {
    Bytes b;
    EXPECT_EQ(Set_Coordinate_System(STATE, Input, row.type), 0u);
    if (coordinates) {
      row.get_coords(STATE, Input, &b);
    } else if (row.get_params) {
      row.get_params(STATE, Input, &b);
    }
    return b;
  }

  // Converts and checks that success comes only with a valid output.
  static uint32_t Convert_And_Check(const System_Row& output, Bytes* out) {
    const uint32_t rc = Convert(STATE);
    output.get_coords(STATE, Output, out);
    if ((rc & ERRORS) == 0) {
      EXPECT_TRUE(Valid_Output(output, *out)) << current_case << ": success, rc " << rc;
    }
    return rc;
  }

  // The datum on which a system converts London from geodetic.
  int32_t Datum_For(const System_Row& row) {
    for (int32_t datum : candidate_datums_) {
      const Bytes london = London();
      Side(Input, Row(Geodetic), datum, nullptr, &london);
      Side(Output, row, datum, nullptr, nullptr);
      if ((Convert(STATE) & ERRORS) == 0) return datum;
    }
    return 1;
  }

  // Runs one conversion between two configured sides with one record
  // mutated, then checks that the engine converts the valid reference
  // conversion exactly as before.
  struct Conversion {
    const System_Row* input;
    const System_Row* output;
    int32_t input_datum;
    int32_t output_datum;
    Bytes input_params;
    Bytes input_coords;
    Bytes output_params;
  };

  static void Run(const Conversion& c, Bytes* out, uint32_t* rc) {
    Side(Input, *c.input, c.input_datum, &c.input_params, &c.input_coords);
    Side(Output, *c.output, c.output_datum, &c.output_params, nullptr);
    *rc = Convert_And_Check(*c.output, out);
  }

  void Mutate_All(const Conversion& valid, const std::string& label) {
    Bytes reference_out;
    uint32_t reference_rc = 0;
    std::snprintf(current_case, sizeof current_case, "%s, valid", label.c_str());
    Run(valid, &reference_out, &reference_rc);
    struct Target {
      const char* what;
      Bytes Conversion::*record;
      const Layout* layout;
    };
    const Target targets[] = {{"input parameters", &Conversion::input_params, &valid.input->params},
                              {"input coordinates", &Conversion::input_coords,
                               &valid.input->coords},
                              {"output parameters", &Conversion::output_params,
                               &valid.output->params}};
    for (const Target& target : targets) {
      for (const Mutation& m : Mutations(*target.layout)) {
        std::snprintf(current_case, sizeof current_case, "%s, %s %s", label.c_str(), target.what,
                      m.name.c_str());
        Conversion hostile = valid;
        m.apply(&(hostile.*target.record), *target.layout, m.field, m.value);
        Bytes out;
        uint32_t rc = 0;
        Run(hostile, &out, &rc);
        // The engine is still whole: the valid conversion gives what it gave.
        Bytes again;
        uint32_t again_rc = 0;
        Run(valid, &again, &again_rc);
        EXPECT_EQ(again_rc, reference_rc) << current_case;
        EXPECT_EQ(std::memcmp(again.data, reference_out.data, valid.output->coords_size), 0)
            << current_case;
      }
    }
  }

  std::vector<int32_t> candidate_datums_;
};

TEST_F(Hostile_Values, EverySystemAsInputAndAsOutput) {
  ASSERT_EQ(std::size(SYSTEMS), 32u);
  const System_Row& geodetic = Row(Geodetic);
  for (const System_Row& row : SYSTEMS) {
    const int32_t datum = Datum_For(row);
    // As output: London from geodetic, on the system's datum and across
    // from WGS 72 to it.
    for (int32_t from : {datum, datum == 2 ? 1 : 2}) {
      Conversion c{&geodetic, &row, from, datum, Defaults(geodetic, false), London(),
                   Defaults(row, false)};
      Mutate_All(c, std::string(graticule::engine::System_Name(row.type)) + " as output from " +
                        std::to_string(from));
    }
    // As input: the default coordinates back to geodetic, on the same datum
    // and on another one.
    for (int32_t to : {datum, datum == 2 ? 1 : 2}) {
      Conversion c{&row, &geodetic, datum, to, Defaults(row, false), Defaults(row, true),
                   Defaults(geodetic, false)};
      Mutate_All(c, std::string(graticule::engine::System_Name(row.type)) + " as input to " +
                        std::to_string(to));
    }
  }
}

// The conversions that replace the general path, with both sides on one
// datum, taken from the engine's own list of direct pairs.
TEST_F(Hostile_Values, EveryDirectPair) {
  for (size_t i = 0; i < graticule::engine::DIRECT_PAIR_COUNT; ++i) {
    const graticule::engine::Direct_Pair& pair = graticule::engine::DIRECT_PAIRS[i];
    const System_Row& input = Row(pair.input);
    const System_Row& output = Row(pair.output);
    const int32_t datum = Datum_For(output.type == BNG ? output : input);
    // The input coordinates are London converted to the input system.
    const Bytes london = London();
    Side(Input, Row(Geodetic), datum, nullptr, &london);
    Side(Output, input, datum, nullptr, nullptr);
    Convert(STATE);
    Bytes coords;
    input.get_coords(STATE, Output, &coords);
    Conversion c{&input, &output, datum, datum, Defaults(input, false), coords,
                 Defaults(output, false)};
    // BNG's Transverse Mercator partner only pairs directly on the grid's
    // own parameters; the defaults take the general path, which is tested too.
    Mutate_All(c, std::string("direct ") + graticule::engine::System_Name(pair.input) + " to " +
                      graticule::engine::System_Name(pair.output));
  }
}

}  // namespace
