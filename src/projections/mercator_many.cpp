// Mercator forward over arrays: the checks and the easting point by point,
// the northing (a sine, a tangent and two logarithms) a tile at a time in
// the vector kernel of the level chosen. The bits come from the checks
// alone, so they are Forward's whatever the kernel.
#include "projections/mercator_many.h"

#include "projections/mercator_series.h"
#include "projections/mercator_tile.h"

namespace graticule::projections {

void Forward_Many(const Mercator& projection, Vector_Level level, std::size_t n,
                  const double* latitude, const double* longitude, double* easting,
                  double* northing, uint32_t* bits) {
  const Forward_Tile_Function forward_tile = GRATICULE_AVX2_KERNEL_FOR(level, Forward_Tile);
  vector::Convert_By_Tiles<Mercator_Tile>(
      n, forward_tile != nullptr,
      [&](std::size_t i) {
        bits[i] = projection.Forward(latitude[i], longitude[i], easting + i, northing + i);
      },
      [&](std::size_t i, std::size_t j, Mercator_Tile* tile) {
        bits[i] = Mercator_Forward_Errors(latitude[i], longitude[i]);
        if (bits[i] == 0) tile->latitude[j] = latitude[i];
      },
      [&](Mercator_Tile* tile) { forward_tile(projection, tile); },
      [&](std::size_t i, std::size_t j, const Mercator_Tile& tile) {
        if (bits[i] != 0) return;
        easting[i] = Mercator_Easting(projection, longitude[i]);
        northing[i] = tile.northing[j];
      });
}

}  // namespace graticule::projections
