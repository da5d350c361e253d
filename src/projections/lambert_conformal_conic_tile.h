// Lambert Conformal Conic's forward over a tile of VECTOR_TILE points, on
// AVX2 (common/vector_math.h: on SSE2 the scalar path is the faster); the
// checks, the poles and the angle about the apex stay with the caller.
#pragma once

#include "common/vector_math.h"
#include "projections/lambert_conformal_conic.h"

namespace graticule::projections {

// Latitudes off the poles (radians) and the angles theta of their
// meridians; their eastings and northings.
struct Lambert_Tile {
  double latitude[VECTOR_TILE];
  double theta[VECTOR_TILE];
  double easting[VECTOR_TILE];
  double northing[VECTOR_TILE];
};

using Cone_Tile_Function = void (*)(const Lambert_Conformal_Conic& projection, Lambert_Tile* tile);

void Cone_Tile_AVX2(const Lambert_Conformal_Conic& projection, Lambert_Tile* tile);

}  // namespace graticule::projections
