// Lambert Conformal Conic's tile kernel on AVX2 with FMA.
#include "projections/lambert_conformal_conic_tile_kernel.h"

namespace graticule::projections {

void Cone_Tile_AVX2(const Lambert_Conformal_Conic& projection, Lambert_Tile* tile) {
  Cone_Tile(vector::AVX2_FUNCTIONS, projection, tile);
}

}  // namespace graticule::projections
