// The body of Geocentric's tile kernels, included by one translation unit
// per vector level, vectorised as Transverse Mercator's
// (grids/transverse_mercator_tile_kernel.h).
#pragma once

#include "common/vector_math.h"
#include "frames/geocentric_series.h"
#include "frames/geocentric_tile.h"

namespace graticule::frames {

namespace {

void Forward_Tile(void (*sin_cos)(const double*, double*, double*), const Geocentric& frame,
                  Geocentric_Tile* tile) {
  const Geocentric f = frame;
  double sin_phi[VECTOR_TILE], cos_phi[VECTOR_TILE], sin_lambda[VECTOR_TILE],
      cos_lambda[VECTOR_TILE];
  sin_cos(tile->latitude, sin_phi, cos_phi);
  sin_cos(tile->longitude, sin_lambda, cos_lambda);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    Geodetic_To_Geocentric(f, sin_phi[i], cos_phi[i], sin_lambda[i], cos_lambda[i],
                           tile->height[i], &tile->x[i], &tile->y[i], &tile->z[i]);
  }
}

}  // namespace

}  // namespace graticule::frames
