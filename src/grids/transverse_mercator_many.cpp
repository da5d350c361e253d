// Transverse Mercator forward over arrays: the checks and the longitude
// difference point by point, the series a tile at a time in the vector
// kernel of the level chosen. The bits come from the checks and the
// longitude difference alone, so they are Forward's whatever the kernel.
#include "grids/transverse_mercator_many.h"

#include "grids/transverse_mercator_tile.h"

namespace graticule::grids {

void Forward_Many(const Transverse_Mercator& projection, Vector_Level level, std::size_t n,
                  const double* latitude, const double* longitude, double* easting,
                  double* northing, uint32_t* bits) {
  const Forward_Tile_Function forward_tile = GRATICULE_KERNEL_FOR(level, Forward_Tile);
  vector::Convert_By_Tiles<Transverse_Mercator_Tile>(
      n, forward_tile != nullptr,
      [&](std::size_t i) {
        bits[i] = projection.Forward(latitude[i], longitude[i], easting + i, northing + i);
      },
      [&](std::size_t i, std::size_t j, Transverse_Mercator_Tile* tile) {
        bits[i] = projection.Forward_Longitude_Difference(latitude[i], longitude[i],
                                                          &tile->dlam[j]);
        if (bits[i] & ~TRANMERC_LON_WARNING) return;
        tile->latitude[j] = latitude[i];
        tile->false_northing[j] = projection.false_northing;
      },
      [&](Transverse_Mercator_Tile* tile) { forward_tile(projection, tile); },
      [&](std::size_t i, std::size_t j, const Transverse_Mercator_Tile& tile) {
        if (bits[i] & ~TRANMERC_LON_WARNING) return;
        easting[i] = tile.easting[j];
        northing[i] = tile.northing[j];
      });
}

}  // namespace graticule::grids
