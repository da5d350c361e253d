// The datums by the names people know them by: the EPSG names, aliases and
// CRS codes of the datum each record of the data files comes from
// (datum_names.inc, generated from the EPSG dataset by
// tools/data/generate_datum_names.py), and the datum a name on the command
// line selects.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace graticule::cli {

// A datum of the EPSG dataset.
struct Known_Datum {
  const char* names;  // '|'-separated: its own names first, then aliases and "EPSG:" CRS codes
  const char* code;   // the record its names select; "" when EPSG gives regional solutions only
  // For a datum EPSG takes to WGS 84 unchanged, which selects WGE: that
  // null transformation ("EPSG:1149"), its area of use and its accuracy in
  // metres as EPSG gives it (-1: none given); "", "" and -1 for the others.
  const char* transformation;
  const char* area;
  double accuracy;
};

// Where a record of the datum files, or a built-in datum, comes from.
struct Datum_Source {
  const char* code;
  size_t known_datum;          // index into Known_Datums()
  const char* transformation;  // the EPSG transformation ("EPSG:1314"); "" for WGE and WGC
  const char* area;            // EPSG's area of use
};

const Known_Datum* Known_Datums(size_t* count);
const Datum_Source* Datum_Sources(size_t* count);

// The names of a known datum, in table order.
std::vector<std::string> Names_Of(const Known_Datum& datum);
// The source of a record by its code (as the engine lists it); nullptr for a
// user-defined datum.
const Datum_Source* Find_Datum_Source(const std::string& code);
// The known datum whose names select a record, or nullptr.
const Known_Datum* Datum_Named_For(const std::string& code);

// The codes of the engine's datums, in index order (user definitions
// included). The engine must be started.
std::vector<std::string> Engine_Datum_Codes();

struct Datum_Choice {
  std::string code;                   // the engine's code
  const Known_Datum* known = nullptr;  // the datum of the name, when chosen by name
};

// The datum a user named: a datum code of the engine (any case; user
// definitions included), else a name or "EPSG:" code of a known datum
// (letters and digits alone, any case). False with the reason otherwise: the
// regional solutions to choose from, or the nearest names. The engine must
// be started.
bool Resolve_Datum(const std::string& name, Datum_Choice* choice, std::string* error);

}  // namespace graticule::cli
