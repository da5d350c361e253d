// Geocentric forward over arrays: the checks point by point, the formula a
// tile at a time in the vector kernel of the level chosen. The bits come
// from the checks alone, so they are Forward's whatever the kernel.
#include "frames/geocentric_many.h"

#include "common/angles.h"
#include "frames/geocentric_tile.h"

namespace graticule::frames {

void Forward_Many(const Geocentric& frame, Vector_Level level, std::size_t n,
                  const double* latitude, const double* longitude, const double* height,
                  double* x, double* y, double* z, uint32_t* bits) {
  const Forward_Tile_Function forward_tile = GRATICULE_KERNEL_FOR(level, Forward_Tile);
  vector::Convert_By_Tiles<Geocentric_Tile>(
      n, forward_tile != nullptr,
      [&](std::size_t i) {
        bits[i] = frame.Forward(latitude[i], longitude[i], height[i], x + i, y + i, z + i);
      },
      [&](std::size_t i, std::size_t j, Geocentric_Tile* tile) {
        bits[i] = Geocentric_Forward_Errors(latitude[i], longitude[i], height[i]);
        if (bits[i] != 0) return;
        tile->latitude[j] = latitude[i];
        tile->longitude[j] = longitude[i] > PI ? longitude[i] - TWO_PI : longitude[i];
        tile->height[j] = height[i];
      },
      [&](Geocentric_Tile* tile) { forward_tile(frame, tile); },
      [&](std::size_t i, std::size_t j, const Geocentric_Tile& tile) {
        if (bits[i] != 0) return;
        x[i] = tile.x[j];
        y[i] = tile.y[j];
        z[i] = tile.z[j];
      });
}

void Forward_Many(const Geocentric& frame, std::size_t n, const double* latitude,
                  const double* longitude, const double* height, double* x, double* y,
                  double* z, uint32_t* bits) {
  Forward_Many(frame, Detect_Vector_Level(), n, latitude, longitude, height, x, y, z, bits);
}

}  // namespace graticule::frames
