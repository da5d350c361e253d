// The Molodensky tile kernel on AVX2 with FMA.
#include "reference/molodensky_tile_kernel.h"

namespace graticule::reference {

void Shift_Tile_AVX2(const Molodensky_Parameters& parameters, Molodensky_Tile* tile) {
  Shift_Tile(vector::Sin_Cos_AVX2, parameters, tile);
}

}  // namespace graticule::reference
