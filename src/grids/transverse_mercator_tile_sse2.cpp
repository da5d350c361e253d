// Transverse Mercator's tile kernels on SSE2.
#include "grids/transverse_mercator_tile_kernel.h"

namespace graticule::grids {

// Every lane is computed, rejected points' too, so the caller must skip those results.
void Forward_Tile_SSE2(const Transverse_Mercator& projection, Transverse_Mercator_Tile* tile) {
  Forward_Tile(vector::Sin_Cos_SSE2, projection, tile);
}

void Inverse_Tile_SSE2(const Transverse_Mercator& projection,
                       Transverse_Mercator_Inverse_Tile* tile) {
  // No range check here: Inverse_Many redoes points outside the kernel's limits with Inverse.
  Inverse_Tile(vector::Sin_Cos_SSE2, projection, tile);
}

}  // namespace graticule::grids
