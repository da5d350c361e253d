// Geocentric's tile kernel on SSE2.
#include "frames/geocentric_tile_kernel.h"

namespace graticule::frames {

void Forward_Tile_SSE2(const Geocentric& frame, Geocentric_Tile* tile) {
  Forward_Tile(vector::Sin_Cos_SSE2, frame, tile);
}

}  // namespace graticule::frames
