// Mercator's tile kernel on SSE2.
#include "projections/mercator_tile_kernel.h"

namespace graticule::projections {

void Forward_Tile_SSE2(const Mercator& projection, Mercator_Tile* tile) {
  Forward_Tile(vector::SSE2_FUNCTIONS, projection, tile);
}

}  // namespace graticule::projections
