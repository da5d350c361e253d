// Mappings from a module's error bits to the engine's status or return-code
// bits, kept as data: a table of {module bit, engine bit} rows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace graticule::engine {

// One row of a bit mapping: a module bit and the status bit it sets.
struct Bit_Map {
  uint32_t module_bit;
  uint32_t status_bit;
};

struct Bit_Mapping {
  const Bit_Map* rows;
  size_t count;
};

template <size_t N>
constexpr Bit_Mapping Map(const Bit_Map (&rows)[N]) {
  return {rows, N};
}
constexpr Bit_Mapping NO_BITS = {nullptr, 0};

// The status bits a mapping gives for a module result; unlisted bits give
// none. Inline, with the common case of no bits first: every stage maps.
inline uint32_t Translate(uint32_t module_bits, Bit_Mapping mapping) {
  if (module_bits == 0) return 0;
  uint32_t status = 0;
  for (size_t i = 0; i < mapping.count; ++i) {
    if (module_bits & mapping.rows[i].module_bit) status |= mapping.rows[i].status_bit;
  }
  return status;
}

}  // namespace graticule::engine
