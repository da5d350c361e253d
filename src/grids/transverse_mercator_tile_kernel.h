// The body of Transverse Mercator's tile kernels, included by one
// translation unit per vector level. The tile's arrays are members of one
// struct, which the compiler sees cannot overlap, and the projection is
// copied, so that the loop vectorises whole.
#pragma once

#include "common/vector_math.h"
#include "grids/transverse_mercator_series.h"
#include "grids/transverse_mercator_tile.h"

namespace graticule::grids {

namespace {

void Forward_Tile(void (*sin_cos)(const double*, double*, double*),
                  const Transverse_Mercator& projection, Transverse_Mercator_Tile* tile) {
  const Transverse_Mercator s = projection;
  double sin_phi[VECTOR_TILE], cos_phi[VECTOR_TILE];
  sin_cos(tile->latitude, sin_phi, cos_phi);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    Forward_Series(s, tile->latitude[i], sin_phi[i], cos_phi[i], tile->dlam[i],
                   tile->false_northing[i], &tile->easting[i], &tile->northing[i]);
  }
}

// Footpoint_Latitude and Inverse_Series a tile at a time: the first two
// Newton steps each take the tile's sines and cosines anew.
void Inverse_Tile(void (*sin_cos)(const double*, double*, double*),
                  const Transverse_Mercator& projection, Transverse_Mercator_Inverse_Tile* tile) {
  const Transverse_Mercator s = projection;
  const double one_over_rho0 = One_Over_Rho0(s);
  double phi1[VECTOR_TILE], sin_phi[VECTOR_TILE], cos_phi[VECTOR_TILE];
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) phi1[i] = tile->target[i] * one_over_rho0;
  sin_cos(phi1, sin_phi, cos_phi);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    phi1[i] += Footpoint_Step(s, tile->target[i], phi1[i], sin_phi[i], cos_phi[i], one_over_rho0);
  }
  sin_cos(phi1, sin_phi, cos_phi);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    Turned_Footpoint_Steps(s, tile->target[i], one_over_rho0, &phi1[i], &sin_phi[i],
                           &cos_phi[i]);
    Inverse_Series(s, phi1[i], sin_phi[i], cos_phi[i], tile->de[i], &tile->latitude[i],
                   &tile->dlam[i]);
  }
}

}  // namespace

}  // namespace graticule::grids
