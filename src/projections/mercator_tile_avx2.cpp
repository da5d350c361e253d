// Mercator's tile kernels on AVX2 with FMA, its loops vectorised as
// Transverse Mercator's (grids/transverse_mercator_tile_kernel.h).
#include "common/vector_math.h"
#include "projections/mercator_series.h"
#include "projections/mercator_tile.h"

namespace graticule::projections {

// Turns a tile of latitudes into northings, and a tile of northings into latitudes, by alternating
// vector function calls over whole arrays with plain loops over the scalar path's own inline
// formulas. Neither kernel checks ranges or takes a count: each slot is computed, and the caller
// skips the results of rejected points.
void Forward_Tile_AVX2(const Mercator& projection, Mercator_Tile* tile) {
  // A local copy cannot overlap the tile, so storing results cannot alter the parameters between
  // iterations.
  const Mercator m = projection;
  double sine[VECTOR_TILE], cosine[VECTOR_TILE], angle[VECTOR_TILE], ratio[VECTOR_TILE];
  vector::Sin_Cos_AVX2(tile->latitude, sine, cosine);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    angle[i] = Mercator_Angle(tile->latitude[i]);
    ratio[i] = Eccentricity_Ratio(m, sine[i]);
  }
  double tangent[VECTOR_TILE], log_tangent[VECTOR_TILE], log_ratio[VECTOR_TILE];
  vector::Tan_AVX2(angle, tangent);
  vector::Log_AVX2(tangent, log_tangent);
  vector::Log_AVX2(ratio, log_ratio);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    tile->northing[i] = Mercator_Northing(m, log_tangent[i], log_ratio[i]);
  }
}

// The conformal latitude from exp(-psi), then the series back to the
// geodetic latitude, as Inverse takes them.
void Inverse_Tile_AVX2(const Mercator& projection, Mercator_Inverse_Tile* tile) {
  const Mercator m = projection;
  double psi[VECTOR_TILE], exponential[VECTOR_TILE], reciprocal[VECTOR_TILE];
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    psi[i] = Mercator_Isometric_Latitude(m, tile->northing[i]);
  }
  vector::Exp_AVX2(psi, exponential);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) reciprocal[i] = 1.0 / exponential[i];
  double chi[VECTOR_TILE], sine[VECTOR_TILE], cosine[VECTOR_TILE];
  // chi holds the arctangents only until the next loop turns them, in place, into conformal
  // latitudes, which the sines and cosines need.
  vector::Atan_AVX2(reciprocal, chi);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) chi[i] = Mercator_Conformal_Latitude(chi[i]);
  vector::Sin_Cos_AVX2(chi, sine, cosine);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    tile->latitude[i] = Mercator_Latitude(m, chi[i], sine[i], cosine[i]);
  }
}

}  // namespace graticule::projections
