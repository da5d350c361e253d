// Transverse Mercator's series over a tile of VECTOR_TILE points, forward and
// inverse, one kernel per vector level (common/vector_math.h). The checks,
// the choice of projection and what comes before and after the series stay
// with the caller.
#pragma once

#include "common/vector_math.h"
#include "grids/transverse_mercator.h"

namespace graticule::grids {

// What Transverse_Mercator::Forward projects, for VECTOR_TILE points at once
// on the ellipsoid, scale and false easting of a projection: latitudes within
// its range (radians), longitude differences as Forward wraps and snaps them,
// and each point's false northing (the projections of one grid differ in it).
struct Transverse_Mercator_Tile {
  double latitude[VECTOR_TILE];
  double dlam[VECTOR_TILE];
  double false_northing[VECTOR_TILE];
  double easting[VECTOR_TILE];
  double northing[VECTOR_TILE];
};

// Easting and northing of every point of the tile.
using Forward_Tile_Function = void (*)(const Transverse_Mercator& projection,
                                       Transverse_Mercator_Tile* tile);

void Forward_Tile_SSE2(const Transverse_Mercator& projection, Transverse_Mercator_Tile* tile);
void Forward_Tile_AVX2(const Transverse_Mercator& projection, Transverse_Mercator_Tile* tile);


// What Transverse_Mercator::Inverse takes into its series, for VECTOR_TILE
// points at once on the ellipsoid and scale of a projection: the meridian
// distance of each footpoint (Footpoint_Target) and the easting's offset
// (Easting_Offset), both of the point's own projection. Out come the series'
// latitude and longitude difference (Inverse_Series), for Inverse_Result.
struct Transverse_Mercator_Inverse_Tile {
  double target[VECTOR_TILE];
  double de[VECTOR_TILE];
  double latitude[VECTOR_TILE];
  double dlam[VECTOR_TILE];
};

using Inverse_Tile_Function = void (*)(const Transverse_Mercator& projection,
                                       Transverse_Mercator_Inverse_Tile* tile);

void Inverse_Tile_SSE2(const Transverse_Mercator& projection,
                       Transverse_Mercator_Inverse_Tile* tile);
void Inverse_Tile_AVX2(const Transverse_Mercator& projection,
                       Transverse_Mercator_Inverse_Tile* tile);

}  // namespace graticule::grids
