// Mercator over arrays: the checks and the easting (forward) or longitude
// (inverse) point by point, the northing (a sine, a tangent and two
// logarithms) or the latitude (an exponential, an arctangent, a sine and a
// cosine) a tile at a time in the vector kernel of the level chosen. The
// bits come from the checks alone, so they are the member functions'
// whatever the kernel.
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

void Inverse_Many(const Mercator& projection, Vector_Level level, std::size_t n,
                  const double* easting, const double* northing, double* latitude,
                  double* longitude, uint32_t* bits) {
  const Inverse_Tile_Function inverse_tile = GRATICULE_AVX2_KERNEL_FOR(level, Inverse_Tile);
  vector::Convert_By_Tiles<Mercator_Inverse_Tile>(
      n, inverse_tile != nullptr,
      [&](std::size_t i) {
        bits[i] = projection.Inverse(easting[i], northing[i], latitude + i, longitude + i);
      },
      [&](std::size_t i, std::size_t j, Mercator_Inverse_Tile* tile) {
        bits[i] = Mercator_Window_Errors(projection, easting[i], northing[i]);
        if (bits[i] == 0) tile->northing[j] = northing[i];
      },
      [&](Mercator_Inverse_Tile* tile) { inverse_tile(projection, tile); },
      [&](std::size_t i, std::size_t j, const Mercator_Inverse_Tile& tile) {
        if (bits[i] != 0) return;
        latitude[i] = tile.latitude[j];
        longitude[i] = Mercator_Longitude(projection, easting[i]);
      });
}

}  // namespace graticule::projections
