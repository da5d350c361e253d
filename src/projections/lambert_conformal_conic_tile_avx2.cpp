// Lambert Conformal Conic's tile kernel on AVX2 with FMA, its loops vectorised as
// Transverse Mercator's (grids/transverse_mercator_tile_kernel.h).
#include "common/vector_math.h"
#include "projections/lambert_conformal_conic_series.h"
#include "projections/lambert_conformal_conic_tile.h"

namespace graticule::projections {

// rho = aF t(phi)^n, t as the module's T takes it, then the point.
void Cone_Tile_AVX2(const Lambert_Conformal_Conic& projection, Lambert_Tile* tile) {
  const Lambert_Conformal_Conic l = projection;
  double sine[VECTOR_TILE], cosine[VECTOR_TILE], angle[VECTOR_TILE], ratio[VECTOR_TILE];
  vector::Sin_Cos_AVX2(tile->latitude, sine, cosine);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    angle[i] = Lambert_Angle(tile->latitude[i]);
    ratio[i] = Lambert_Ratio(l.e, sine[i]);
  }
  double tangent[VECTOR_TILE], ratio_power[VECTOR_TILE], t[VECTOR_TILE];
  vector::Tan_AVX2(angle, tangent);
  vector::Pow_AVX2(ratio, l.e_over_2, ratio_power);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) t[i] = tangent[i] / ratio_power[i];
  double t_power[VECTOR_TILE], sin_theta[VECTOR_TILE], cos_theta[VECTOR_TILE];
  vector::Pow_AVX2(t, l.n, t_power);
  vector::Sin_Cos_AVX2(tile->theta, sin_theta, cos_theta);
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    Lambert_Point(l, l.aF * t_power[i], sin_theta[i], cos_theta[i], &tile->easting[i],
                  &tile->northing[i]);
  }
}

}  // namespace graticule::projections
