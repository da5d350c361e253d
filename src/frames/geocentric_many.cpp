// Geocentric over arrays. Forward: the checks point by point, the formula a
// tile at a time in the vector kernel of the level chosen; the bits come
// from the checks alone, so they are Forward's whatever the kernel.
// Inverse: the closed form a tile at a time on AVX2 (on SSE2 the vector
// library's arctangents cost more than the scalar ones), every other point
// by the member function.
#include "frames/geocentric_many.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "frames/geocentric_series.h"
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

namespace {

// A result within the margin of a limit a later check tests.
bool Near_A_Limit(double latitude, double longitude) {
  return std::fabs(std::fabs(latitude) - PI_OVER_2) < vector::ANGLE_MARGIN ||
         std::fabs(std::fabs(longitude) - PI) < vector::ANGLE_MARGIN;
}

}  // namespace

void Inverse_Many(const Geocentric& frame, Vector_Level level, std::size_t n, const double* x,
                  const double* y, const double* z, double* latitude, double* longitude,
                  double* height) {
  const Inverse_Tile_Function inverse_tile = GRATICULE_AVX2_KERNEL_FOR(level, Inverse_Tile);
  const auto scalar = [&](std::size_t i) {
    frame.Inverse(x[i], y[i], z[i], latitude + i, longitude + i, height + i);
  };
  using Tile = vector::Selected_Tile<Geocentric_Inverse_Tile>;
  vector::Convert_By_Tiles<Tile>(
      n, inverse_tile != nullptr, scalar,
      [&](std::size_t i, std::size_t j, Tile* tile) {
        if (x[i] == 0.0 || !Is_Finite(x[i]) || !Is_Finite(y[i]) || !Is_Finite(z[i])) return;
        tile->in_kernel[j] = true;
        tile->lanes.x[j] = x[i];
        tile->lanes.y[j] = y[i];
        tile->lanes.z[j] = z[i];
      },
      [&](Tile* tile) { inverse_tile(frame, &tile->lanes); },
      [&](std::size_t i, std::size_t j, const Tile& tile) {
        const Geocentric_Inverse_Tile& lanes = tile.lanes;
        if (!tile.in_kernel[j] || !(lanes.depth[j] >= DEEP_INSIDE) ||
            Near_A_Limit(lanes.latitude[j], lanes.longitude[j])) {
          scalar(i);
          return;
        }
        latitude[i] = lanes.latitude[j];
        longitude[i] = lanes.longitude[j];
        height[i] = lanes.height[j];
      });
}

void Forward_Many(const Geocentric& frame, std::size_t n, const double* latitude,
                  const double* longitude, const double* height, double* x, double* y,
                  double* z, uint32_t* bits) {
  Forward_Many(frame, Detect_Vector_Level(), n, latitude, longitude, height, x, y, z, bits);
}

}  // namespace graticule::frames
