// The words of `graticule datum add` and `graticule ellipsoid add`: byte 0
// picks the command (even: datum), the rest is split at NUL bytes into its
// words after "add" (CODE NAME ELLIPSOID and ten numbers for a datum, CODE
// NAME A INVERSE_FLATTENING for an ellipsoid; missing words are empty).
// They are read as the command reads them and defined through the engine on
// a private copy of the data. What is accepted must hold the numbers read,
// read back from the rewritten files to the values held in memory, and be
// removed again by the code as it was typed.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "graticule/commands.h"
#include "graticule/engine.h"
#include "reload_checks.h"

using namespace graticule::cli;
using graticule::fuzzing::Fail;
using graticule::fuzzing::Within_Few_Ulps;
using graticule::fuzzing::Same_Number;

namespace {

constexpr size_t DATUM_WORDS = 15;
constexpr size_t ELLIPSOID_WORDS = 6;

void Define_Datum_From(const std::vector<std::string>& args) {
  double values[10];
  std::string usage;
  if (!Read_Datum_Numbers(args, values, &usage)) {
    if (usage.empty()) Fail("a datum's number refused without a message");
    return;
  }
  const char* code = args[2].c_str();
  if (Define_Datum(code, args[3].c_str(), args[4].c_str(), values[0], values[1], values[2],
                   values[3], values[4], values[5], values[6], values[7], values[8],
                   values[9]) != 0) {
    return;
  }
  int32_t index = 0;
  double held[10];
  if (Get_Datum_Index(code, &index) != 0) Fail("an accepted datum is not found by its code");
  Get_Datum_Three_Parameters(index, &held[0], &held[1], &held[2]);
  Get_Datum_Errors(index, &held[3], &held[4], &held[5]);
  Get_Datum_Valid_Rectangle(index, &held[6], &held[7], &held[8], &held[9]);
  for (int i = 0; i < 10; ++i) {
    if (!Same_Number(held[i], values[i])) Fail("an accepted datum holds another number");
  }
  graticule::fuzzing::Check_Definition_Reloads(graticule::fuzzing::Data_Copy_Directory(), true,
                                               code);
  if (Remove_Datum(code) != 0) Fail("an accepted datum is not removed by its code");
}

void Define_Ellipsoid_From(const std::vector<std::string>& args) {
  double a = 0, inverse_flattening = 0;
  std::string usage;
  if (!Read_Ellipsoid_Numbers(args, &a, &inverse_flattening, &usage)) {
    if (usage.empty()) Fail("an ellipsoid's number refused without a message");
    return;
  }
  const char* code = args[2].c_str();
  if (Define_Ellipsoid(code, args[3].c_str(), a, 1.0 / inverse_flattening) != 0) return;
  int32_t index = 0;
  double held_a = 0, held_f = 0;
  if (Get_Ellipsoid_Index(code, &index) != 0) {
    Fail("an accepted ellipsoid is not found by its code");
  }
  Get_Ellipsoid_Parameters(index, &held_a, &held_f);
  // The table keeps 1/f, whose inverse may round once more.
  if (!Same_Number(held_a, a) || !Within_Few_Ulps(1.0 / held_f, inverse_flattening)) {
    Fail("an accepted ellipsoid holds another number");
  }
  graticule::fuzzing::Check_Definition_Reloads(graticule::fuzzing::Data_Copy_Directory(), false,
                                               code);
  if (Remove_Ellipsoid(code) != 0) Fail("an accepted ellipsoid is not removed by its code");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  graticule::fuzzing::Start_Engine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool datum = data[0] % 2 == 0;
  std::vector<std::string> args = {datum ? "datum" : "ellipsoid", "add"};
  const size_t words = datum ? DATUM_WORDS : ELLIPSOID_WORDS;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (size_t start = 0; args.size() < words && start <= text.size();) {
    size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  args.resize(words);
  if (datum) {
    Define_Datum_From(args);
  } else {
    Define_Ellipsoid_From(args);
  }
  return 0;
}
