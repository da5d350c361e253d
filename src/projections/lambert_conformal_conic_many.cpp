// Lambert Conformal Conic over arrays. Forward: the checks and the angle
// about the apex point by point, the radius (a tangent and two powers) and
// the point a tile at a time in the vector kernel of the level chosen;
// points at the poles, whose radius is the apex's or none, go through
// Forward. Inverse: the checks and the offsets from the apex point by point,
// the angle, the power and the latitude's iteration a tile at a time, the
// result point by point; the apex itself, and a point whose iteration may
// stop a step away from Inverse's (or not at all), go through Inverse. The
// bits come from the checks and Inverse alone, so they are the member
// functions' whatever the kernel.
#include "projections/lambert_conformal_conic_many.h"

#include "projections/lambert_conformal_conic_series.h"
#include "projections/lambert_conformal_conic_tile.h"

namespace graticule::projections {

void Forward_Many(const Lambert_Conformal_Conic& projection, Vector_Level level, std::size_t n,
                  const double* latitude, const double* longitude, double* easting,
                  double* northing, uint32_t* bits) {
  const Cone_Tile_Function cone_tile = GRATICULE_AVX2_KERNEL_FOR(level, Cone_Tile);
  const auto scalar = [&](std::size_t i) {
    bits[i] = projection.Forward(latitude[i], longitude[i], easting + i, northing + i);
  };
  using Tile = vector::Selected_Tile<Lambert_Tile>;
  vector::Convert_By_Tiles<Tile>(
      n, cone_tile != nullptr, scalar,
      [&](std::size_t i, std::size_t j, Tile* tile) {
        bits[i] = Lambert_Forward_Errors(latitude[i], longitude[i]);
        tile->in_kernel[j] = bits[i] == 0 && !At_A_Pole(latitude[i]);
        if (!tile->in_kernel[j]) return;
        tile->lanes.latitude[j] = latitude[i];
        tile->lanes.theta[j] = projection.Theta(longitude[i]);
      },
      [&](Tile* tile) { cone_tile(projection, &tile->lanes); },
      [&](std::size_t i, std::size_t j, const Tile& tile) {
        if (bits[i] != 0) return;
        if (!tile.in_kernel[j]) {
          scalar(i);
          return;
        }
        easting[i] = tile.lanes.easting[j];
        northing[i] = tile.lanes.northing[j];
      });
}

void Inverse_Many(const Lambert_Conformal_Conic& projection, Vector_Level level, std::size_t n,
                  const double* easting, const double* northing, double* latitude,
                  double* longitude, uint32_t* bits) {
  const Cone_Inverse_Tile_Function inverse_tile =
      GRATICULE_AVX2_KERNEL_FOR(level, Cone_Inverse_Tile);
  const auto scalar = [&](std::size_t i) {
    bits[i] = projection.Inverse(easting[i], northing[i], latitude + i, longitude + i);
  };
  using Tile = vector::Selected_Tile<Lambert_Inverse_Tile>;
  vector::Convert_By_Tiles<Tile>(
      n, inverse_tile != nullptr, scalar,
      [&](std::size_t i, std::size_t j, Tile* tile) {
        bits[i] = Lambert_Window_Errors(projection, easting[i], northing[i]);
        if (bits[i] != 0) return;
        const Apex_Offset p = Lambert_Apex_Offset(projection, easting[i], northing[i]);
        if (p.rho == 0.0) return;
        tile->in_kernel[j] = true;
        tile->lanes.dx[j] = p.dx;
        tile->lanes.r[j] = p.r;
        tile->lanes.rho[j] = p.rho;
      },
      [&](Tile* tile) { inverse_tile(projection, &tile->lanes); },
      [&](std::size_t i, std::size_t j, const Tile& tile) {
        if (bits[i] != 0) return;
        if (!tile.in_kernel[j] || !tile.lanes.settled[j]) {
          scalar(i);
          return;
        }
        Lambert_Inverse_Result(projection, tile.lanes.latitude[j], tile.lanes.theta[j],
                               latitude + i, longitude + i);
      });
}

}  // namespace graticule::projections
