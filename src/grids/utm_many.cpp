// UTM forward over arrays. Point by point: the checks, the zone, the
// hemisphere and the longitude difference from the zone's central meridian,
// as UTM::Forward and Transverse_Mercator::Forward make them; a tile at a
// time: the series, in the vector kernel of the level chosen. The kernels'
// sines and cosines differ from the scalar ones by an ulp at most, which
// moves a point by nanometres; a point that lands that close to the edge of
// the grid's window is projected again by the scalar path, so that its bits
// are Forward's exactly.
#include "grids/utm_many.h"

#include <algorithm>

#include "common/angles.h"
#include "common/round_off.h"
#include "grids/transverse_mercator_tile.h"

namespace graticule::grids {

namespace {

// Hundreds of times the largest difference from the scalar path measured
// (3e-9 m, on AVX2 with FMA).
constexpr double WINDOW_MARGIN = 1e-6;

}  // namespace

void Forward_Many(const UTM& utm, Vector_Level level, std::size_t n, const double* latitude,
                  const double* longitude, int32_t* zone, char* hemisphere, double* easting,
                  double* northing, uint32_t* bits) {
  const Forward_Tile_Function forward_tile = GRATICULE_KERNEL_FOR(level, Forward_Tile);
  if (forward_tile == nullptr) {
    for (std::size_t i = 0; i < n; ++i) {
      bits[i] = utm.Forward(latitude[i], longitude[i], zone + i, hemisphere + i, easting + i,
                            northing + i);
    }
    return;
  }
  // Make_UTM gives every zone's projection the same ellipsoid, scale and
  // false easting; they differ in central meridian and false northing only.
  const Transverse_Mercator& shared = utm.zones[0][0];
  for (std::size_t start = 0; start < n; start += VECTOR_TILE) {
    const std::size_t count = std::min(VECTOR_TILE, n - start);
    // Lanes of failed or missing points project the origin, harmlessly.
    Transverse_Mercator_Tile tile = {};
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t i = start + j;
      int32_t chosen = 0;
      bits[i] = Choose_UTM_Zone(utm.override_zone, latitude[i], longitude[i], &chosen);
      if (bits[i] != 0) continue;
      const Transverse_Mercator& projection = utm.Zone_Projection(chosen, latitude[i]);
      zone[i] = chosen;
      hemisphere[i] = latitude[i] >= 0.0 ? 'N' : 'S';
      tile.latitude[j] = latitude[i];
      const double lon = longitude[i] > PI ? longitude[i] - TWO_PI : longitude[i];
      tile.dlam[j] = Snap_Round_Off(Wrap_Longitude(lon - projection.central_meridian));
      tile.false_northing[j] = projection.false_northing;
    }
    forward_tile(shared, &tile);
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t i = start + j;
      if (bits[i] != 0) continue;
      const double e = tile.easting[j];
      const double nn = tile.northing[j];
      // The window is wider than twice the margin: where the point moved
      // the margin either way has the same bits, the point has them too.
      const uint32_t window = UTM_Window_Errors(e - WINDOW_MARGIN, nn - WINDOW_MARGIN);
      if (window != UTM_Window_Errors(e + WINDOW_MARGIN, nn + WINDOW_MARGIN)) {
        bits[i] = utm.Forward(latitude[i], longitude[i], zone + i, hemisphere + i, easting + i,
                              northing + i);
        continue;
      }
      easting[i] = e;
      northing[i] = nn;
      bits[i] = window;
    }
  }
}

void Forward_Many(const UTM& utm, std::size_t n, const double* latitude,
                  const double* longitude, int32_t* zone, char* hemisphere, double* easting,
                  double* northing, uint32_t* bits) {
  Forward_Many(utm, Detect_Vector_Level(), n, latitude, longitude, zone, hemisphere, easting,
               northing, bits);
}

}  // namespace graticule::grids
