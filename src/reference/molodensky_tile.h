// The Molodensky formulas over a tile of VECTOR_TILE points, one kernel per
// vector level (common/vector_math.h); the checks, the route and the
// result's checks stay with the caller.
#pragma once

#include "common/vector_math.h"
#include "reference/molodensky_series.h"

namespace graticule::reference {

// Points of the source ellipsoid (radians, the longitudes in (-pi, pi],
// metres) and the terms of their shifts (Molodensky_Terms).
struct Molodensky_Tile {
  double latitude[VECTOR_TILE];
  double longitude[VECTOR_TILE];
  double height[VECTOR_TILE];
  double dlat[VECTOR_TILE];
  double dlon[VECTOR_TILE];
  double dh[VECTOR_TILE];
};

using Shift_Tile_Function = void (*)(const Molodensky_Parameters& parameters,
                                     Molodensky_Tile* tile);

void Shift_Tile_SSE2(const Molodensky_Parameters& parameters, Molodensky_Tile* tile);
void Shift_Tile_AVX2(const Molodensky_Parameters& parameters, Molodensky_Tile* tile);

}  // namespace graticule::reference
