// Lambert Conformal Conic's forward and inverse over a tile of VECTOR_TILE
// points, on AVX2 (common/vector_math.h: on SSE2 the scalar path is the
// faster); the checks, the poles, the angle about the apex (forward) and the
// offsets from it (inverse) stay with the caller.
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

// Points off the apex as Inverse takes them (Lambert_Apex_Offset); their
// angles about the apex and the latitudes of the iteration's last step, and
// whether that step is surely the one Inverse stops at: false where a
// step's move lies within round-off of the bound that stops it, or where
// the iteration has not stopped within its steps.
struct Lambert_Inverse_Tile {
  double dx[VECTOR_TILE];
  double r[VECTOR_TILE];
  double rho[VECTOR_TILE];
  double theta[VECTOR_TILE];
  double latitude[VECTOR_TILE];
  bool settled[VECTOR_TILE];
};

using Cone_Inverse_Tile_Function = void (*)(const Lambert_Conformal_Conic& projection,
                                            Lambert_Inverse_Tile* tile);

void Cone_Inverse_Tile_AVX2(const Lambert_Conformal_Conic& projection,
                            Lambert_Inverse_Tile* tile);

}  // namespace graticule::projections
