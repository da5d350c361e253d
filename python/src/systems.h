// The systems as the converter names them: the names users type, the
// layout of each system's coordinate record and the fields of its parameter
// record, and the engine's defaults for those records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graticule/transform.h"

namespace graticule::python {

// The kind of a parameter: its units in Python (degrees, metres, a ratio,
// an integer, a height type) and its type in the record.
enum class Kind { Angle, Length, Ratio, Integer, Height };
// The layout of a system's coordinate record.
enum class Shape { Geodetic, Cartesian, UTM, UPS, Text, Grid };

struct Field {
  const char* name;  // the record field in lower case
  Kind kind;
  size_t offset;     // within graticule_parameters
};

struct System {
  Coordinate_Type type;
  const char* friendly;
  const char* aliases;  // further names, separated by '|'
  Shape shape;
  const Field* fields;
  size_t field_count;
};

// The system of a Coordinate_Type number, or nullptr for none.
const System* Find_System(int32_t type);
// All of them, in type order.
const System* Systems_Table();
constexpr int32_t SYSTEM_COUNT = Van_der_Grinten + 1;

const char* Kind_Name(Kind kind);
const char* Shape_Name(Shape shape);

// Fills a parameter record with the engine's defaults for the system; 0 or
// the engine's return code.
uint32_t Default_Parameters(Coordinate_Type type, graticule_parameters* parameters);

}  // namespace graticule::python
