// The engine's texts of status words and return codes: each set bit's
// message followed by the separator, in the fixed order of the message
// tables; a status text starts with the side and its system's heading.
#pragma once

#include <cstdint>
#include <string>

#include "graticule/engine.h"

namespace graticule::engine {

std::string Status_Text(Coordinate_Type type, int32_t direction, uint32_t status,
                        const char* separator);
std::string Return_Code_Text(uint32_t return_code, const char* separator);

}  // namespace graticule::engine
