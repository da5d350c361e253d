// The line reader of `graticule convert`: Converter::Convert_Line on every
// line of the fuzz data, for a pair of systems, options and input-side
// parameters also taken from the data.
//
// Layout of an input: byte 0 the input system, byte 1 the output system,
// byte 2 the options (the high bit: lines are comma-separated records); if the options ask for it, the first line holds
// input-side parameters as "name=value" words; every further line is a
// point.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "graticule/converter.h"
#include "graticule/systems.h"

using namespace graticule::cli;
using graticule::fuzzing::Fail;

namespace {

constexpr size_t MAX_LINES = 64;
std::string airy_datum = "WGE";
std::string international_datum = "WGE";

// The datum a system needs: Airy for BNG, International for NZMG.
std::string Datum_For(Coordinate_Type type) {
  if (type == BNG) return airy_datum;
  if (type == NZMG) return international_datum;
  return "WGE";
}

std::string Datum_Code(int32_t index) {
  char code[GRATICULE_DATUM_CODE_SIZE] = {};
  Get_Datum_Code(index, code);
  return code;
}

void Read_Params(std::string_view line, Side_Options* side) {
  size_t start = 0;
  while (start < line.size() && side->params.size() < 8) {
    size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    const std::string_view word = line.substr(start, end - start);
    const size_t equals = word.find('=');
    if (equals != std::string_view::npos) {
      side->params.emplace_back(std::string(word.substr(0, equals)),
                                std::string(word.substr(equals + 1)));
    }
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  graticule::fuzzing::Start_Engine();
  airy_datum = Datum_Code(graticule::fuzzing::Datum_On_Ellipsoid("AA"));
  international_datum = Datum_Code(graticule::fuzzing::Datum_On_Ellipsoid("IN"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  Convert_Options options;
  options.from.system = &Systems()[data[0] % SYSTEM_COUNT];
  options.to.system = &Systems()[data[1] % SYSTEM_COUNT];
  options.from.datum = Datum_For(options.from.system->type);
  options.to.datum = Datum_For(options.to.system->type);
  const uint8_t flags = data[2];
  options.dms = flags & 0x01;
  options.lon_first = flags & 0x02;
  options.show_accuracy = flags & 0x04;
  options.precision = ((flags >> 4) & 0x07) - 1;
  // Lines as comma-separated records, the point in the first fields.
  options.table.enabled = flags & 0x80;
  std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);
  if (flags & 0x08) {
    const size_t end = text.find('\n');
    Read_Params(text.substr(0, end), &options.from);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }

  Converter converter;
  std::string error;
  if (!converter.Setup(options, &error)) return 0;
  size_t start = 0;
  for (size_t lines = 0; lines < MAX_LINES && start <= text.size(); ++lines) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string out;
    std::string message;
    converter.Convert_Line(text.substr(start, end - start), out, message);
    if (out.find('\n') != std::string::npos) Fail("an output line holds a line break");
    start = end + 1;
  }
  return 0;
}
