// The argument reader of `graticule convert`: the fuzz data split at NUL
// bytes into the words after "convert", read by Read_Convert_Arguments
// (which prints nothing and exits nothing), then resolved as the command
// resolves them: the systems and datums by name, and a conversion set up
// with the parameters given. Nothing is converted and no file is opened.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "graticule/commands.h"
#include "graticule/converter.h"
#include "graticule/datum_names.h"
#include "graticule/systems.h"
#include "graticule/transform.h"

using namespace graticule::cli;
using graticule::fuzzing::Fail;

namespace {

constexpr size_t MAX_WORDS = 64;
graticule_context* context = nullptr;

// What a successful read promises whatever the words were.
void Check_Request(const Convert_Request& request) {
  if (request.help) return;
  if (request.from.empty() || request.to.empty()) Fail("a read without --from or --to");
  if (request.jobs < -1 || request.jobs > 256) Fail("--jobs outside 0 to 256");
  if (request.options.precision < -1 || request.options.precision > 12) {
    Fail("--precision outside 0 to 12");
  }
  const Table_Options& table = request.options.table;
  if ((table.header || table.append || !table.columns.empty()) && !table.enabled) {
    Fail("a table option that does not read tables");
  }
  for (const std::string& file : request.files) {
    if (file.size() > 1 && file[0] == '-') Fail("an option taken for a file");
  }
  for (const auto* params : {&request.from_params, &request.to_params}) {
    for (const auto& param : *params) {
      if (param.first.empty()) Fail("a parameter without a name");
    }
  }
}

// Chooses the datum of one side as the command does; false when the name
// is refused.
bool Choose_Datum(const std::string& named, Side_Options* side) {
  Datum_Choice choice;
  std::string error;
  const std::string name = named.empty() ? Default_Datum(*side->system) : named;
  if (!Resolve_Datum(name, &choice, &error)) {
    if (error.empty()) Fail("a datum refused without a reason");
    return false;
  }
  side->datum = choice.code;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  graticule::fuzzing::Start_Engine();
  if (graticule_context_open(nullptr, &context) != 0) Fail("no context on the data copy");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args = {"convert"};
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start <= text.size() && args.size() <= MAX_WORDS;) {
    size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }

  Convert_Request request;
  std::string usage;
  if (!Read_Convert_Arguments(args, &request, &usage)) {
    if (usage.empty()) Fail("a usage error without a message");
    return 0;
  }
  if (!usage.empty()) Fail("a message for arguments that were read");
  Check_Request(request);
  if (request.help) return 0;

  Convert_Options options = request.options;
  options.from.system = Find_System(request.from);
  options.to.system = Find_System(request.to);
  if (!options.from.system || !options.to.system) return 0;
  if (!Choose_Datum(request.from_datum, &options.from) ||
      !Choose_Datum(request.to_datum, &options.to)) {
    return 0;
  }
  options.from.params = request.from_params;
  options.to.params = request.to_params;
  Converter converter;
  std::string error;
  if (!converter.Setup(options, &error, context) && error.empty()) {
    Fail("a conversion refused without a reason");
  }
  return 0;
}
