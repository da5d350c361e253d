// Transverse Mercator forward over arrays: the checks and the longitude
// difference point by point, the series a tile at a time in the vector
// kernel of the level chosen. The bits come from the checks and the
// longitude difference alone, so they are Forward's whatever the kernel.
#include "grids/transverse_mercator_many.h"

#include <algorithm>

#include "grids/transverse_mercator_tile.h"

namespace graticule::grids {

void Forward_Many(const Transverse_Mercator& projection, Vector_Level level, std::size_t n,
                  const double* latitude, const double* longitude, double* easting,
                  double* northing, uint32_t* bits) {
  const Forward_Tile_Function forward_tile = GRATICULE_KERNEL_FOR(level, Forward_Tile);
  if (forward_tile == nullptr) {
    for (std::size_t i = 0; i < n; ++i) {
      bits[i] = projection.Forward(latitude[i], longitude[i], easting + i, northing + i);
    }
    return;
  }
  for (std::size_t start = 0; start < n; start += VECTOR_TILE) {
    const std::size_t count = std::min(VECTOR_TILE, n - start);
    // Lanes of failed or missing points project the origin, harmlessly.
    Transverse_Mercator_Tile tile = {};
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t i = start + j;
      bits[i] = projection.Forward_Longitude_Difference(latitude[i], longitude[i], &tile.dlam[j]);
      if (bits[i] & ~TRANMERC_LON_WARNING) continue;
      tile.latitude[j] = latitude[i];
      tile.false_northing[j] = projection.false_northing;
    }
    forward_tile(projection, &tile);
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t i = start + j;
      if (bits[i] & ~TRANMERC_LON_WARNING) continue;
      easting[i] = tile.easting[j];
      northing[i] = tile.northing[j];
    }
  }
}

}  // namespace graticule::grids
