// Mollweide projection of the Ra sphere.
#pragma once

#include <cstdint>

#include "common/angles.h"
#include "common/projection_window.h"

namespace graticule {

constexpr uint32_t MOLL_LAT_ERROR = 0x0001;
constexpr uint32_t MOLL_LON_ERROR = 0x0002;
constexpr uint32_t MOLL_EASTING_ERROR = 0x0004;
constexpr uint32_t MOLL_NORTHING_ERROR = 0x0008;
constexpr uint32_t MOLL_CENT_MER_ERROR = 0x0020;
constexpr uint32_t MOLL_A_ERROR = 0x0040;
constexpr uint32_t MOLL_INV_F_ERROR = 0x0080;

namespace projections {

// The parameters and the constants derived from them; the defaults are WGS 84's
// sphere about the meridian 0.
struct Mollweide {
  // The inverse's window, whatever the ellipsoid: the WGS 84 values.
  static constexpr double EASTING_OFFSET = 18019930.0;
  static constexpr double REDUCED_EASTING_OFFSET = 17919819.0;
  static constexpr double NORTHING_OFFSET = 9009965.0;

  double a = WGS84_A;
  double f = WGS84_F;
  double central_meridian = 0.0;
  double false_easting = 0.0;
  double false_northing = 0.0;
  double sqrt2_ra = 9009964.7614632;  // half the height of the map
  double sqrt8_ra = 18019929.522926;  // half its width
  Projection_Window window = {-EASTING_OFFSET, EASTING_OFFSET, -NORTHING_OFFSET, NORTHING_OFFSET};

  // Radians to metres.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// a (metres), f, central meridian (radians), false easting and northing
// (metres); on 0 writes the value, otherwise leaves it as it was.
uint32_t Make_Mollweide(double a, double f, double central_meridian, double false_easting,
                        double false_northing, Mollweide* value);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds.
uint32_t Set_Mollweide_Parameters(double a, double f, double central_meridian, double false_easting,
                                  double false_northing);
// The stored parameters, in the setter's order.
void Get_Mollweide_Parameters(double* a, double* f, double* central_meridian, double* false_easting,
                              double* false_northing);
uint32_t Convert_Geodetic_To_Mollweide(double latitude, double longitude, double* easting,
                                       double* northing);
uint32_t Convert_Mollweide_To_Geodetic(double easting, double northing, double* latitude,
                                       double* longitude);

}  // namespace graticule
