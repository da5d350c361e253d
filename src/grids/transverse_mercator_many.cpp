// Transverse Mercator over arrays. Forward: the checks and the longitude
// difference point by point, the series a tile at a time in the vector
// kernel of the level chosen; the bits come from the checks and the
// longitude difference alone, so they are Forward's whatever the kernel.
// Inverse: the window's checks and what the series start from point by
// point, the footpoint and the series a tile at a time, the result point by
// point; a point beyond the kernel's range below, or whose longitude lands
// within round-off of 180 degrees, is converted again by Inverse, so that
// its bits and its wrap are Inverse's exactly.
#include "grids/transverse_mercator_many.h"

#include <cmath>

#include "grids/transverse_mercator_series.h"
#include "grids/transverse_mercator_tile.h"

namespace graticule::grids {

namespace {

// Where the kernel's inverse holds to the scalar one within 1e-15 rad: with
// the footpoint within 80 degrees of the equator, the easting's offset
// within 0.2 a k0 (1,275 km at scale 1 on WGS 84; the warning's 9 degrees
// lie at 0.16 a k0 on the equator), and the longitude difference within
// the distortion warning's bound. Past them the series' high powers of the
// offset and of tan phi swell the last bits of its sines and cosines to
// 4e-15 rad and more (to 1e-10 rad beyond the warning's bound), measured
// over the inverse's whole window at the smallest and largest scales and
// flattenings; those points go through Inverse.
constexpr double MAX_KERNEL_FOOTPOINT = 1.3962634015954636;  // 80 degrees
constexpr double MAX_KERNEL_OFFSET = 0.2;

}  // namespace

void Forward_Many(const Transverse_Mercator& projection, Vector_Level level, std::size_t n,
                  const double* latitude, const double* longitude, double* easting,
                  double* northing, uint32_t* bits) {
  const Forward_Tile_Function forward_tile = GRATICULE_KERNEL_FOR(level, Forward_Tile);
  vector::Convert_By_Tiles<Transverse_Mercator_Tile>(
      n, forward_tile != nullptr,
      [&](std::size_t i) {
        bits[i] = projection.Forward(latitude[i], longitude[i], easting + i, northing + i);
      },
      [&](std::size_t i, std::size_t j, Transverse_Mercator_Tile* tile) {
        bits[i] = projection.Forward_Longitude_Difference(latitude[i], longitude[i],
                                                          &tile->dlam[j]);
        if (bits[i] & ~TRANMERC_LON_WARNING) return;
        tile->latitude[j] = latitude[i];
        tile->false_northing[j] = projection.false_northing;
      },
      [&](Transverse_Mercator_Tile* tile) { forward_tile(projection, tile); },
      [&](std::size_t i, std::size_t j, const Transverse_Mercator_Tile& tile) {
        if (bits[i] & ~TRANMERC_LON_WARNING) return;
        easting[i] = tile.easting[j];
        northing[i] = tile.northing[j];
      });
}

void Inverse_Many(const Transverse_Mercator& projection, Vector_Level level, std::size_t n,
                  const double* easting, const double* northing, double* latitude,
                  double* longitude, uint32_t* bits) {
  const Inverse_Tile_Function inverse_tile = GRATICULE_KERNEL_FOR(level, Inverse_Tile);
  const auto scalar = [&](std::size_t i) {
    bits[i] = projection.Inverse(easting[i], northing[i], latitude + i, longitude + i);
  };
  const double cm = projection.central_meridian;
  const double largest_target =
      Meridian_Distance(projection, MAX_KERNEL_FOOTPOINT, std::sin(MAX_KERNEL_FOOTPOINT),
                        std::cos(MAX_KERNEL_FOOTPOINT));
  const double largest_offset = MAX_KERNEL_OFFSET * projection.a * projection.scale_factor;
  using Tile = vector::Selected_Tile<Transverse_Mercator_Inverse_Tile>;
  vector::Convert_By_Tiles<Tile>(
      n, inverse_tile != nullptr, scalar,
      [&](std::size_t i, std::size_t j, Tile* tile) {
        bits[i] = projection.Inverse_Window_Errors(easting[i], northing[i]);
        if (bits[i] != 0) return;
        const double target = Footpoint_Target(projection, northing[i]);
        const double de = Easting_Offset(projection, easting[i]);
        if (!(std::fabs(target) <= largest_target && std::fabs(de) <= largest_offset)) return;
        tile->in_kernel[j] = true;
        tile->lanes.target[j] = target;
        tile->lanes.de[j] = de;
      },
      [&](Tile* tile) { inverse_tile(projection, &tile->lanes); },
      [&](std::size_t i, std::size_t j, const Tile& tile) {
        if (bits[i] != 0) return;
        const double dlam = tile.lanes.dlam[j];
        if (!tile.in_kernel[j] || std::fabs(dlam) > MAX_DELTA_LONG ||
            Near_Inverse_Limit(cm, dlam)) {
          scalar(i);
          return;
        }
        Inverse_Result(cm, tile.lanes.latitude[j], dlam, latitude + i, longitude + i);
      });
}

}  // namespace graticule::grids
