// Mercator's forward northing and inverse latitude over a tile of
// VECTOR_TILE points, on AVX2 (common/vector_math.h: on SSE2 the scalar path
// is the faster); the checks, the easting and the longitude, which take no
// function of the library, stay with the caller.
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

// Northings within the inverse's window and their latitudes.
struct Mercator_Inverse_Tile {
  double northing[VECTOR_TILE];
  double latitude[VECTOR_TILE];
};

using Inverse_Tile_Function = void (*)(const Mercator& projection, Mercator_Inverse_Tile* tile);

void Inverse_Tile_AVX2(const Mercator& projection, Mercator_Inverse_Tile* tile);

}  // namespace graticule::projections
