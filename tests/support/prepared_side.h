// A side of the system table made as a transform makes it, for tests of
// single rows: the module is made from the given ellipsoid and parameters.
#pragma once

#include <cstring>

#include "engine/system_table.h"

namespace graticule::testing {

inline engine::Prepared_Side Prepared_Side_Of(Coordinate_Type type, double a, double f,
                                              const char* ellipsoid_code,
                                              const engine::Parameters& params,
                                              int32_t direction, int32_t precision = 5) {
  engine::Prepared_Side side{};
  side.type = type;
  side.direction = direction;
  side.datum = 1;
  side.a = a;
  side.f = f;
  std::strncpy(side.ellipsoid_code, ellipsoid_code, sizeof side.ellipsoid_code - 1);
  side.precision = precision;
  side.params = params;
  const engine::System_Row& row = engine::System(type);
  side.make_bits = row.make ? row.make(side) : 0;
  return side;
}

}  // namespace graticule::testing
