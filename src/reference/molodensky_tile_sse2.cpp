// The Molodensky tile kernel on SSE2.
#include "reference/molodensky_tile_kernel.h"

namespace graticule::reference {

void Shift_Tile_SSE2(const Molodensky_Parameters& parameters, Molodensky_Tile* tile) {
  Shift_Tile(vector::Sin_Cos_SSE2, parameters, tile);
}

}  // namespace graticule::reference
