// The body of the Molodensky tile kernels, included by one translation unit
// per vector level, vectorised as Transverse Mercator's
// (grids/transverse_mercator_tile_kernel.h).
#pragma once

#include "common/vector_math.h"
#include "reference/molodensky_series.h"
#include "reference/molodensky_tile.h"

namespace graticule::reference {

namespace {

void Shift_Tile(void (*sin_cos)(const double*, double*, double*),
                const Molodensky_Parameters& parameters, Molodensky_Tile* tile) {
  const Molodensky_Parameters m = parameters;
  double sin_lat[VECTOR_TILE], cos_lat[VECTOR_TILE], sin_lon[VECTOR_TILE], cos_lon[VECTOR_TILE];
  sin_cos(tile->latitude, sin_lat, cos_lat);
  sin_cos(tile->longitude, sin_lon, cos_lon);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    Molodensky_Terms(m, sin_lat[i], cos_lat[i], sin_lon[i], cos_lon[i], tile->height[i],
                     &tile->dlat[i], &tile->dlon[i], &tile->dh[i]);
  }
}

}  // namespace

}  // namespace graticule::reference
