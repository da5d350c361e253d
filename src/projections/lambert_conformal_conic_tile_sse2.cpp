// Lambert Conformal Conic's tile kernel on SSE2.
#include "projections/lambert_conformal_conic_tile_kernel.h"

namespace graticule::projections {

void Cone_Tile_SSE2(const Lambert_Conformal_Conic& projection, Lambert_Tile* tile) {
  Cone_Tile(vector::SSE2_FUNCTIONS, projection, tile);
}

}  // namespace graticule::projections
