// Geocentric's tile kernels on AVX2 with FMA.
#include "frames/geocentric_tile_kernel.h"

namespace graticule::frames {

void Forward_Tile_AVX2(const Geocentric& frame, Geocentric_Tile* tile) {
  Forward_Tile(vector::Sin_Cos_AVX2, frame, tile);
}

// The inverse's closed form as Geocentric::Inverse takes it for a point off
// the axis: the square roots and divisions in plain loops, the two
// arctangents from the vector library.
void Inverse_Tile_AVX2(const Geocentric& frame, Geocentric_Inverse_Tile* tile) {
  const Geocentric f = frame;
  const double b = f.a * (1.0 - f.f);
  double ratio[VECTOR_TILE];
  for (std::size_t i = 0; i < VECTOR_TILE; ++i) {
    const double x = tile->x[i];
    const double y = tile->y[i];
    const double z = tile->z[i];
    const double w = std::sqrt(x * x + y * y);
    tile->depth[i] = Depth_Measure(f, w, z, b);
    double sin_p1 = 0.0;
    double cos_p1 = 0.0;
    Closed_Form_Step(f, w, z, b, &sin_p1, &cos_p1, &tile->height[i]);
    ratio[i] = sin_p1 / cos_p1;
  }
  vector::Atan_AVX2(ratio, tile->latitude);
  vector::Atan2_AVX2(tile->y, tile->x, tile->longitude);
}

}  // namespace graticule::frames
