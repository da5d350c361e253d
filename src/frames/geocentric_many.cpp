// Geocentric forward over arrays: the checks point by point, the formula a
// tile at a time in the vector kernel of the level chosen. The bits come
// from the checks alone, so they are Forward's whatever the kernel.
#include "frames/geocentric_many.h"

#include <algorithm>

#include "common/angles.h"
#include "frames/geocentric_tile.h"

namespace graticule::frames {

void Forward_Many(const Geocentric& frame, Vector_Level level, std::size_t n,
                  const double* latitude, const double* longitude, const double* height,
                  double* x, double* y, double* z, uint32_t* bits) {
  const Forward_Tile_Function forward_tile = GRATICULE_KERNEL_FOR(level, Forward_Tile);
  if (forward_tile == nullptr) {
    for (std::size_t i = 0; i < n; ++i) {
      bits[i] = frame.Forward(latitude[i], longitude[i], height[i], x + i, y + i, z + i);
    }
    return;
  }
  for (std::size_t start = 0; start < n; start += VECTOR_TILE) {
    const std::size_t count = std::min(VECTOR_TILE, n - start);
    // Lanes of failed or missing points convert the origin, harmlessly.
    Geocentric_Tile tile = {};
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t i = start + j;
      bits[i] = Geocentric_Forward_Errors(latitude[i], longitude[i], height[i]);
      if (bits[i] != 0) continue;
      tile.latitude[j] = latitude[i];
      tile.longitude[j] = longitude[i] > PI ? longitude[i] - TWO_PI : longitude[i];
      tile.height[j] = height[i];
    }
    forward_tile(frame, &tile);
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t i = start + j;
      if (bits[i] != 0) continue;
      x[i] = tile.x[j];
      y[i] = tile.y[j];
      z[i] = tile.z[j];
    }
  }
}

void Forward_Many(const Geocentric& frame, std::size_t n, const double* latitude,
                  const double* longitude, const double* height, double* x, double* y,
                  double* z, uint32_t* bits) {
  Forward_Many(frame, Detect_Vector_Level(), n, latitude, longitude, height, x, y, z, bits);
}

}  // namespace graticule::frames
