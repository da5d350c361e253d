/*
 * Folds a module's result bits into status bits, OR-ing together every mapping row that matches.
 */
#include "engine/binding.h"

namespace graticule::engine {

uint32_t Translate(uint32_t module_bits, Bit_Mapping mapping) {
  uint32_t status = 0;
  for (size_t i = 0; i < mapping.count; ++i) {
    if (module_bits & mapping.rows[i].module_bit) status |= mapping.rows[i].status_bit;
  }
  return status;
}

}  // namespace graticule::engine
