// UTM over arrays. Point by point: the checks, the zone, the hemisphere and
// what the series start from, as UTM's and Transverse Mercator's member
// functions make them; a tile at a time: the series, in the vector kernel of
// the level chosen. The kernels' sines and cosines differ from the scalar
// ones by an ulp at most, which moves a point by nanometres or 1e-16 rad; a
// point that lands that close to a limit that sets a bit (the grid's window,
// the inverse's distortion warning and latitude range) or to 180 degrees,
// where the longitude wraps by a whole turn, is converted again by the
// scalar path, so that its bits are the member function's exactly.
#include "grids/utm_many.h"

#include "grids/transverse_mercator_series.h"
#include "grids/transverse_mercator_tile.h"

namespace graticule::grids {

namespace {

// Hundreds of times the largest difference from the scalar path measured
// (3e-9 m, on AVX2 with FMA).
constexpr double WINDOW_MARGIN = 1e-6;

// A tile of the inverse, and the central meridian of each point's zone.
struct Inverse_Tile_Of_Grid {
  Transverse_Mercator_Inverse_Tile projection;
  double central_meridian[VECTOR_TILE];
};

}  // namespace

void Forward_Many(const UTM& utm, Vector_Level level, std::size_t n, const double* latitude,
                  const double* longitude, int32_t* zone, char* hemisphere, double* easting,
                  double* northing, uint32_t* bits) {
  const Forward_Tile_Function forward_tile = GRATICULE_KERNEL_FOR(level, Forward_Tile);
  const auto scalar = [&](std::size_t i) {
    bits[i] = utm.Forward(latitude[i], longitude[i], zone + i, hemisphere + i, easting + i,
                          northing + i);
  };
  // Make_UTM gives every zone's projection the same ellipsoid, scale and
  // false easting; they differ in central meridian and false northing only.
  const Transverse_Mercator& shared = utm.zones[0][0];
  vector::Convert_By_Tiles<Transverse_Mercator_Tile>(
      n, forward_tile != nullptr, scalar,
      [&](std::size_t i, std::size_t j, Transverse_Mercator_Tile* tile) {
        int32_t chosen = 0;
        bits[i] = Choose_UTM_Zone(utm.override_zone, latitude[i], longitude[i], &chosen);
        if (bits[i] != 0) return;
        const Transverse_Mercator& projection = utm.Zone_Projection(chosen, latitude[i]);
        zone[i] = chosen;
        hemisphere[i] = latitude[i] >= 0.0 ? 'N' : 'S';
        tile->latitude[j] = latitude[i];
        tile->false_northing[j] = projection.false_northing;
        // Within 84.5 degrees and a zone or two of its meridian the
        // projection's checks pass (its warning is not passed on).
        tile->dlam[j] = projection.Snapped_Longitude_Difference(longitude[i]);
      },
      [&](Transverse_Mercator_Tile* tile) { forward_tile(shared, tile); },
      [&](std::size_t i, std::size_t j, const Transverse_Mercator_Tile& tile) {
        if (bits[i] != 0) return;
        const double e = tile.easting[j];
        const double nn = tile.northing[j];
        // The window is wider than twice the margin: where the point moved
        // the margin either way has the same bits, the point has them too.
        const uint32_t window = UTM_Window_Errors(e - WINDOW_MARGIN, nn - WINDOW_MARGIN);
        if (window != UTM_Window_Errors(e + WINDOW_MARGIN, nn + WINDOW_MARGIN)) {
          scalar(i);
          return;
        }
        easting[i] = e;
        northing[i] = nn;
        bits[i] = window;
      });
}

void Forward_Many(const UTM& utm, std::size_t n, const double* latitude,
                  const double* longitude, int32_t* zone, char* hemisphere, double* easting,
                  double* northing, uint32_t* bits) {
  Forward_Many(utm, Detect_Vector_Level(), n, latitude, longitude, zone, hemisphere, easting,
               northing, bits);
}

void Inverse_Many(const UTM& utm, Vector_Level level, std::size_t n, const int32_t* zone,
                  const char* hemisphere, const double* easting, const double* northing,
                  double* latitude, double* longitude, uint32_t* bits) {
  const Inverse_Tile_Function inverse_tile = GRATICULE_KERNEL_FOR(level, Inverse_Tile);
  const auto scalar = [&](std::size_t i) {
    bits[i] = utm.Inverse(zone[i], hemisphere[i], easting[i], northing[i], latitude + i,
                          longitude + i);
  };
  // Every zone's projection has the same ellipsoid and scale; the targets
  // and offsets carry each point's false northing and false easting.
  const Transverse_Mercator& shared = utm.zones[0][0];
  vector::Convert_By_Tiles<Inverse_Tile_Of_Grid>(
      n, inverse_tile != nullptr, scalar,
      [&](std::size_t i, std::size_t j, Inverse_Tile_Of_Grid* tile) {
        bits[i] = UTM_Inverse_Errors(zone[i], hemisphere[i], easting[i], northing[i]);
        if (bits[i] != 0) return;
        const Transverse_Mercator& projection = utm.Hemisphere_Projection(zone[i], hemisphere[i]);
        if (projection.Inverse_Window_Errors(easting[i], northing[i]) != 0) {
          bits[i] = UTM_NORTHING_ERROR;
          return;
        }
        tile->projection.target[j] = Footpoint_Target(projection, northing[i]);
        tile->projection.de[j] = Easting_Offset(projection, easting[i]);
        tile->central_meridian[j] = projection.central_meridian;
      },
      [&](Inverse_Tile_Of_Grid* tile) { inverse_tile(shared, &tile->projection); },
      [&](std::size_t i, std::size_t j, const Inverse_Tile_Of_Grid& tile) {
        if (bits[i] != 0) return;
        const double cm = tile.central_meridian[j];
        const double dlam = tile.projection.dlam[j];
        double lat = 0.0;
        double lon = 0.0;
        const uint32_t warning = Inverse_Result(cm, tile.projection.latitude[j], dlam, &lat, &lon);
        if (Near_Inverse_Limit(cm, dlam) ||
            UTM_Inverse_Result_Errors(0, lat - vector::ANGLE_MARGIN) !=
                UTM_Inverse_Result_Errors(0, lat + vector::ANGLE_MARGIN)) {
          scalar(i);
          return;
        }
        latitude[i] = lat;
        longitude[i] = lon;
        bits[i] = UTM_Inverse_Result_Errors(warning, lat);
      });
}

void Inverse_Many(const UTM& utm, std::size_t n, const int32_t* zone, const char* hemisphere,
                  const double* easting, const double* northing, double* latitude,
                  double* longitude, uint32_t* bits) {
  Inverse_Many(utm, Detect_Vector_Level(), n, zone, hemisphere, easting, northing, latitude,
               longitude, bits);
}

}  // namespace graticule::grids
