// The body of Mercator's tile kernels, included by one translation unit per
// vector level, vectorised as Transverse Mercator's
// (grids/transverse_mercator_tile_kernel.h).
#pragma once

#include "common/vector_math.h"
#include "projections/mercator_series.h"
#include "projections/mercator_tile.h"

namespace graticule::projections {

namespace {

void Forward_Tile(const vector::Functions& functions, const Mercator& projection,
                  Mercator_Tile* tile) {
  const Mercator m = projection;
  double sine[VECTOR_TILE], cosine[VECTOR_TILE], angle[VECTOR_TILE], ratio[VECTOR_TILE];
  functions.sin_cos(tile->latitude, sine, cosine);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    angle[i] = Mercator_Angle(tile->latitude[i]);
    ratio[i] = Eccentricity_Ratio(m, sine[i]);
  }
  double tangent[VECTOR_TILE], log_tangent[VECTOR_TILE], log_ratio[VECTOR_TILE];
  functions.tan(angle, tangent);
  functions.log(tangent, log_tangent);
  functions.log(ratio, log_ratio);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    tile->northing[i] = Mercator_Northing(m, log_tangent[i], log_ratio[i]);
  }
}

}  // namespace

}  // namespace graticule::projections
