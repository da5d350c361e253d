/*
 * Turns what a user types for a datum into an engine code, by joining the engine's live list of
 * datums with two constant tables compiled in from datum_names.inc. Resolve_Datum asks the engine
 * first, then compares name keys against the known datums, and on failure builds an error from
 * regional solutions or near names. Sources point to their known datum by table index, so the
 * order of KNOWN_DATUMS matters. The tables can be read at any time, but resolving and listing
 * codes need a started engine.
 */
#include "graticule/datum_names.h"

#include <algorithm>

#include "graticule/engine.h"
#include "graticule/names.h"

namespace graticule::cli {

namespace {

#include "graticule/datum_names.inc"

constexpr size_t KNOWN_COUNT = sizeof(KNOWN_DATUMS) / sizeof(KNOWN_DATUMS[0]);
constexpr size_t SOURCE_COUNT = sizeof(DATUM_SOURCES) / sizeof(DATUM_SOURCES[0]);

bool Has_Name(const Known_Datum& datum, const std::string& key) {
  for (const std::string& name : Names_Of(datum)) {
    if (Name_Key(name) == key) return true;
  }
  return false;
}

// "ADI-A (Africa - Eritrea, Ethiopia, South Sudan and Sudan), ADI-B (...)".
std::string Regional_Solutions(const Known_Datum& datum) {
  // The index comes from the address, so datum must be an element of KNOWN_DATUMS itself; a copy
  // would give a meaningless index.
  const size_t index = static_cast<size_t>(&datum - KNOWN_DATUMS);
  std::string text;
  for (const Datum_Source& source : DATUM_SOURCES) {
    if (source.known_datum != index) continue;
    if (!text.empty()) text += ", ";
    text += std::string(source.code) + " (" + source.area + ")";
  }
  return text;
}

}  // namespace

std::vector<std::string> Engine_Datum_Codes() {
  std::vector<std::string> codes;
  int32_t count = 0;
  Get_Datum_Count(&count);
  // Engine indices run from 1 to count inclusive. An index whose code cannot be read is skipped,
  // so a position in the result is not always the index less one.
  for (int32_t index = 1; index <= count; ++index) {
    char code[GRATICULE_DATUM_CODE_SIZE] = "";
    if (Get_Datum_Code(index, code) == 0) codes.push_back(code);
  }
  return codes;
}

const Known_Datum* Known_Datums(size_t* count) {
  *count = KNOWN_COUNT;
  return KNOWN_DATUMS;
}

const Datum_Source* Datum_Sources(size_t* count) {
  *count = SOURCE_COUNT;
  return DATUM_SOURCES;
}

std::vector<std::string> Names_Of(const Known_Datum& datum) { return Split_Names(datum.names); }

const Datum_Source* Find_Datum_Source(const std::string& code) {
  for (const Datum_Source& source : DATUM_SOURCES) {
    if (code == source.code) return &source;
  }
  return nullptr;
}

const Known_Datum* Datum_Named_For(const std::string& code) {
  const Datum_Source* source = Find_Datum_Source(code);
  if (!source) return nullptr;
  const Known_Datum& datum = KNOWN_DATUMS[source->known_datum];
  // A regional record differs from its datum's code, which is empty, and a datum with a null
  // transformation merely borrows its code; both give nullptr.
  return code == datum.code && !*datum.transformation ? &datum : nullptr;
}

bool Resolve_Datum(const std::string& name, Datum_Choice* choice, std::string* error) {
  int32_t index = 0;
  char code[GRATICULE_DATUM_CODE_SIZE] = "";
  if (Get_Datum_Index(name.c_str(), &index) == 0 && Get_Datum_Code(index, code) == 0) {
    *choice = {code, nullptr};
    return true;
  }
  const std::string key = Name_Key(name);
  for (const Known_Datum& datum : KNOWN_DATUMS) {
    // An empty key is skipped, as it would equal the key of any known name that also reduces to
    // nothing.
    if (key.empty() || !Has_Name(datum, key)) continue;
    if (!*datum.code) {
      *error = "\"" + name + "\" has regional solutions only; name one by its code: " +
               Regional_Solutions(datum);
      return false;
    }
    *choice = {datum.code, &datum};
    return true;
  }
  // A code and the names that select it are one thing; a known datum that
  // selects none is a thing of its own.
  const std::vector<std::string> codes = Engine_Datum_Codes();
  std::vector<Candidate> candidates;
  for (size_t i = 0; i < codes.size(); ++i) candidates.push_back({codes[i], i});
  for (size_t k = 0; k < KNOWN_COUNT; ++k) {
    const auto selected = std::find(codes.begin(), codes.end(), KNOWN_DATUMS[k].code);
    // Adding codes.size() keeps the two ranges apart: with 5 engine codes, things 0 to 4 are
    // codes, and known datum 2 without a listed code becomes 7.
    const size_t thing = *KNOWN_DATUMS[k].code && selected != codes.end()
                             ? static_cast<size_t>(selected - codes.begin())
                             : codes.size() + k;
    for (const std::string& known : Names_Of(KNOWN_DATUMS[k])) candidates.push_back({known, thing});
  }
  *error = "unknown datum \"" + name + "\"" + Did_You_Mean(Nearest_Names(name, candidates)) +
           " (see: graticule list datums)";
  return false;
}

}  // namespace graticule::cli
