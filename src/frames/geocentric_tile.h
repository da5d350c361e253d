// Geocentric's forward formula and the closed form of its inverse over a
// tile of VECTOR_TILE points, one kernel per vector level
// (common/vector_math.h); the checks and the points the closed form does
// not serve stay with the caller.
#pragma once

#include "common/vector_math.h"
#include "frames/geocentric.h"

namespace graticule::frames {

// What Geocentric::Forward computes after its checks, for VECTOR_TILE points:
// latitudes, longitudes in (-pi, pi] (radians) and finite heights (metres).
struct Geocentric_Tile {
  double latitude[VECTOR_TILE];
  double longitude[VECTOR_TILE];
  double height[VECTOR_TILE];
  double x[VECTOR_TILE];
  double y[VECTOR_TILE];
  double z[VECTOR_TILE];
};

// X, Y and Z of every point of the tile.
using Forward_Tile_Function = void (*)(const Geocentric& frame, Geocentric_Tile* tile);

void Forward_Tile_SSE2(const Geocentric& frame, Geocentric_Tile* tile);
void Forward_Tile_AVX2(const Geocentric& frame, Geocentric_Tile* tile);

// Points off the polar axis (x not 0), finite, for the inverse's closed
// form; depth is each point's Depth_Measure, for the caller to send those
// deep inside to the member function.
struct Geocentric_Inverse_Tile {
  double x[VECTOR_TILE];
  double y[VECTOR_TILE];
  double z[VECTOR_TILE];
  double latitude[VECTOR_TILE];
  double longitude[VECTOR_TILE];
  double height[VECTOR_TILE];
  double depth[VECTOR_TILE];
};

// Latitude, longitude, height and depth of every point of the tile; AVX2
// alone has it (common/vector_math.h).
using Inverse_Tile_Function = void (*)(const Geocentric& frame, Geocentric_Inverse_Tile* tile);

void Inverse_Tile_AVX2(const Geocentric& frame, Geocentric_Inverse_Tile* tile);

}  // namespace graticule::frames
