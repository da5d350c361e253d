// The converter's view of the engine's coordinate systems: names users may
// type, the parameters each system takes, and the shape of its coordinates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graticule/engine.h"

namespace graticule::cli {

// How a parameter is written on the command line.
enum class Param_Kind {
  Angle,    // degrees (decimal or DMS), stored in radians
  Length,   // metres
  Ratio,    // scale factor
  Integer,  // zone, override
  Height,   // none, ellipsoid, geoid (or 0, 1, 2)
};

struct Param_Field {
  const char* name;  // the record field, lower case
  Param_Kind kind;
  size_t offset;     // within the system's parameter record
  const char* note;  // what special values mean, or nullptr
};

// The layout of a system's coordinate record.
enum class Coordinate_Shape { Geodetic, Cartesian, UTM, UPS, Text, Grid };

// Room for any parameter or coordinate record.
union Param_Record {
  double values[8];
  int32_t integers[2];
  char bytes[64];
};
union Coordinate_Record {
  double values[3];
  char bytes[64];
};

struct System_Info {
  Coordinate_Type type;
  const char* friendly;  // the name users type
  const char* aliases;   // further names, separated by '|', or ""
  Coordinate_Shape shape;
  const Param_Field* params;
  size_t param_count;
  uint32_t (*get_params)(int32_t state, int32_t direction, void* record);
  uint32_t (*set_params)(int32_t state, int32_t direction, const void* record);
  uint32_t (*get_coordinates)(int32_t state, int32_t direction, void* record);
  uint32_t (*set_coordinates)(int32_t state, int32_t direction, const void* record);
};

// All 32 systems in type order.
const System_Info* Systems();
constexpr int32_t SYSTEM_COUNT = 32;

// The system a user named by registry code ("UT") or friendly name ("utm"),
// case-insensitive; nullptr when none matches.
const System_Info* Find_System(const std::string& name);

// The registry code and name, as the engine gives them.
std::string System_Code(const System_Info& system);
std::string System_Name(const System_Info& system);

// The names a system is typed as: its friendly name, then its aliases.
std::vector<std::string> System_Names(const System_Info& system);
// Every system's names, for completion.
std::vector<std::string> All_System_Names();
// " (did you mean ...?)" for a system name that matches none: the nearest
// name of each of the nearest systems; "" when none is near.
std::string Nearest_Systems_Hint(const std::string& name);

// The datum a side of the system takes when none is named: the one its grid
// is defined on (British National Grid on OSGB 1936, New Zealand Map Grid on
// NZGD49), else WGS 84.
const char* Default_Datum(const System_Info& system);

// A parameter of a system by the name users type: the field's name in any
// case ("height" is short for the geodetic height_type); nullptr if none.
const Param_Field* Find_Param(const System_Info& system, const std::string& name);
// The unit a parameter is written in ("deg", "m"), or "" for a number.
const char* Param_Unit(Param_Kind kind);
// A parameter's value in a record, as it is typed: degrees for angles, the
// height type's name.
std::string Param_Value_Text(const Param_Record& record, const Param_Field& field);

}  // namespace graticule::cli
