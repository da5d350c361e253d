// Mercator's tile kernel on AVX2 with FMA.
#include "projections/mercator_tile_kernel.h"

namespace graticule::projections {

void Forward_Tile_AVX2(const Mercator& projection, Mercator_Tile* tile) {
  Forward_Tile(vector::AVX2_FUNCTIONS, projection, tile);
}

}  // namespace graticule::projections
