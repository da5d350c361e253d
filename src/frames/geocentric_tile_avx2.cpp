// Geocentric's tile kernel on AVX2 with FMA.
#include "frames/geocentric_tile_kernel.h"

namespace graticule::frames {

void Forward_Tile_AVX2(const Geocentric& frame, Geocentric_Tile* tile) {
  Forward_Tile(vector::Sin_Cos_AVX2, frame, tile);
}

}  // namespace graticule::frames
