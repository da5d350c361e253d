// Transverse Mercator's tile kernels on AVX2 with FMA.
#include "grids/transverse_mercator_tile_kernel.h"

namespace graticule::grids {

void Forward_Tile_AVX2(const Transverse_Mercator& projection, Transverse_Mercator_Tile* tile) {
  Forward_Tile(vector::Sin_Cos_AVX2, projection, tile);
}

void Inverse_Tile_AVX2(const Transverse_Mercator& projection,
                       Transverse_Mercator_Inverse_Tile* tile) {
  Inverse_Tile(vector::Sin_Cos_AVX2, projection, tile);
}

}  // namespace graticule::grids
