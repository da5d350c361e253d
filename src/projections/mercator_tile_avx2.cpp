// Mercator's tile kernel on AVX2 with FMA.
#include "projections/mercator_tile_kernel.h"

namespace graticule::projections {

void Forward_Tile_AVX2(const Mercator& projection, Mercator_Tile* tile) {
  Forward_Tile({vector::Sin_Cos_AVX2, vector::Tan_AVX2, vector::Log_AVX2}, projection, tile);
}

}  // namespace graticule::projections
