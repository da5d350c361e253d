// The line reader of `graticule convert`: the lines of the fuzz data as one
// block through Block_Converter::Convert_Block (read into arrays, converted
// by one call, written back), for a pair of systems, options and input-side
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
#include "graticule/transform.h"

using namespace graticule::cli;
using graticule::fuzzing::Fail;

namespace {

constexpr size_t MAX_LINES = 64;
std::string airy_datum = "WGE";
std::string international_datum = "WGE";
graticule_context* context = nullptr;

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
  if (graticule_context_open(nullptr, &context) != 0) Fail("no context on the data copy");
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
  if (!converter.Setup(options, &error, context)) return 0;
  // The first MAX_LINES lines, as the reader hands them on.
  size_t end = 0;
  for (size_t lines = 0; lines < MAX_LINES && end < text.size(); ++lines) {
    const size_t line_break = text.find('\n', end);
    end = line_break == std::string_view::npos ? text.size() : line_break + 1;
  }
  Input_Block block;
  block.lines = text.substr(0, end);
  Block_Converter lines(converter);
  std::string out, messages;
  Block_Messages block_messages;
  Run_Counts counts;
  const size_t converted =
      lines.Convert_Block(block, converter.Default_Layout(), true, out, block_messages, counts);
  block_messages.Append_To(messages, "fuzz", 1);
  size_t in_lines = 0, out_lines = 0;
  for (const char c : block.lines) in_lines += c == '\n';
  if (!block.lines.empty() && block.lines.back() != '\n') ++in_lines;
  for (const char c : out) out_lines += c == '\n';
  if (out_lines != in_lines || converted != in_lines) Fail("not one output line per input line");
  if (counts.failed > counts.points) Fail("more failures than points");
  if (block_messages.entries.size() > in_lines) Fail("more messages than lines");
  return 0;
}
