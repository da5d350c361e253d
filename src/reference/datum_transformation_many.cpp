// Datum shifts over arrays. A point that the Molodensky formulas shift (a
// three-parameter datum, away from the poles), at most 1000 km below the
// ellipsoid, takes its terms from the vector kernel of the level chosen;
// every other point, and one whose result lands within 1e-13 rad of a
// limit of its checks or of the longitude's wrap, is shifted by the member
// function, so that bits and longitudes are its exactly. Deep below the
// surface, near the centres of curvature, the formulas lose the digits that
// the kernels' last-place differences would show.
#include "reference/datum_transformation_many.h"

#include <cmath>

#include "common/angles.h"
#include "reference/molodensky_series.h"
#include "reference/molodensky_tile.h"

namespace graticule::reference {

namespace {

constexpr double LOWEST_KERNEL_HEIGHT = -1e6;

// The kernels' terms differ from the scalar ones in their last places, some
// 1e-20 rad (the tests measured no difference in the shifted angles at
// all), far within vector::ANGLE_MARGIN. A longitude shifted by less than a
// radian comes back into range by one wrap at most, landing well inside it:
// only a point near where the wrap or the checks turn, or shifted farther,
// is left to the member function.
bool Near_A_Limit(double shifted_latitude, double dlon, double shifted_longitude) {
  return !(std::fabs(dlon) < 1.0) ||
         std::fabs(std::fabs(shifted_latitude) - PI_OVER_2) < vector::ANGLE_MARGIN ||
         std::fabs(shifted_longitude - TWO_PI) < vector::ANGLE_MARGIN ||
         std::fabs(shifted_longitude + PI) < vector::ANGLE_MARGIN;
}

// A tile of the Molodensky terms, and which of its points take them.
struct Shift_Tile_Of_Points {
  Molodensky_Tile terms;
  bool in_kernel[VECTOR_TILE];
};

void Shift_Many(const Datum_Shift& shift, bool to_wgs84, Vector_Level level, std::size_t n,
                const double* latitude, const double* longitude, const double* height,
                double* shifted_latitude, double* shifted_longitude, double* shifted_height,
                uint32_t* bits) {
  const auto member = [&](std::size_t i) {
    bits[i] = to_wgs84 ? shift.To_WGS84(latitude[i], longitude[i], height[i],
                                        shifted_latitude + i, shifted_longitude + i,
                                        shifted_height + i)
                       : shift.From_WGS84(latitude[i], longitude[i], height[i],
                                          shifted_latitude + i, shifted_longitude + i,
                                          shifted_height + i);
  };
  const Shift_Tile_Function shift_tile = GRATICULE_KERNEL_FOR(level, Shift_Tile);
  const Molodensky_Parameters parameters = Molodensky_Of(shift, to_wgs84);
  vector::Convert_By_Tiles<Shift_Tile_Of_Points>(
      n, shift_tile != nullptr, member,
      [&](std::size_t i, std::size_t j, Shift_Tile_Of_Points* tile) {
        tile->in_kernel[j] = height[i] >= LOWEST_KERNEL_HEIGHT &&
                             Shifts_By_Molodensky(shift, latitude[i], longitude[i], height[i]);
        if (!tile->in_kernel[j]) return;
        tile->terms.latitude[j] = latitude[i];
        // As Molodensky_Shift, the trigonometry takes (pi, 2pi] as its
        // equivalent.
        tile->terms.longitude[j] = longitude[i] > PI ? longitude[i] - TWO_PI : longitude[i];
        tile->terms.height[j] = height[i];
      },
      [&](Shift_Tile_Of_Points* tile) { shift_tile(parameters, &tile->terms); },
      [&](std::size_t i, std::size_t j, const Shift_Tile_Of_Points& tile) {
        const Molodensky_Tile& t = tile.terms;
        if (!tile.in_kernel[j] ||
            Near_A_Limit(latitude[i] + t.dlat[j], t.dlon[j], longitude[i] + t.dlon[j])) {
          member(i);
          return;
        }
        bits[i] = Molodensky_Result(latitude[i], longitude[i], height[i], t.dlat[j], t.dlon[j],
                                    t.dh[j], shifted_latitude + i, shifted_longitude + i,
                                    shifted_height + i);
      });
}

}  // namespace

void To_WGS84_Many(const Datum_Shift& shift, Vector_Level level, std::size_t n,
                   const double* latitude, const double* longitude, const double* height,
                   double* latitude_wgs84, double* longitude_wgs84, double* height_wgs84,
                   uint32_t* bits) {
  Shift_Many(shift, true, level, n, latitude, longitude, height, latitude_wgs84,
             longitude_wgs84, height_wgs84, bits);
}

void From_WGS84_Many(const Datum_Shift& shift, Vector_Level level, std::size_t n,
                     const double* latitude_wgs84, const double* longitude_wgs84,
                     const double* height_wgs84, double* latitude, double* longitude,
                     double* height, uint32_t* bits) {
  Shift_Many(shift, false, level, n, latitude_wgs84, longitude_wgs84, height_wgs84, latitude,
             longitude, height, bits);
}

}  // namespace graticule::reference
