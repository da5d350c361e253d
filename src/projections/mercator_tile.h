// Mercator's forward northing over a tile of VECTOR_TILE points, on AVX2
// (common/vector_math.h: on SSE2 the scalar path is the faster); the checks
// and the easting, which takes no function of the library, stay with the
// caller.
#pragma once

#include "common/vector_math.h"
#include "projections/mercator.h"

namespace graticule::projections {

// Latitudes within the projection's range (radians) and their northings.
struct Mercator_Tile {
  double latitude[VECTOR_TILE];
  double northing[VECTOR_TILE];
};

using Forward_Tile_Function = void (*)(const Mercator& projection, Mercator_Tile* tile);

void Forward_Tile_AVX2(const Mercator& projection, Mercator_Tile* tile);

}  // namespace graticule::projections
