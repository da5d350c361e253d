// Mercator's tile kernel on AVX2 with FMA, its loops vectorised as
// Transverse Mercator's (grids/transverse_mercator_tile_kernel.h).
#include "common/vector_math.h"
#include "projections/mercator_series.h"
#include "projections/mercator_tile.h"

namespace graticule::projections {

void Forward_Tile_AVX2(const Mercator& projection, Mercator_Tile* tile) {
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

}  // namespace graticule::projections
