// Gnomonic projection of the Ra sphere: every great circle a straight line,
// less than a hemisphere projectable. Angles in radians, lengths in metres.
#pragma once

#include <cstdint>

#include "common/spherical_azimuthal.h"

namespace graticule {

constexpr uint32_t GNOM_LAT_ERROR = 0x0001;
constexpr uint32_t GNOM_LON_ERROR = 0x0002;
constexpr uint32_t GNOM_EASTING_ERROR = 0x0004;
constexpr uint32_t GNOM_NORTHING_ERROR = 0x0008;
constexpr uint32_t GNOM_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t GNOM_CENT_MER_ERROR = 0x0020;
constexpr uint32_t GNOM_A_ERROR = 0x0040;
constexpr uint32_t GNOM_INV_F_ERROR = 0x0080;

namespace projections {

// The centre and false origin; the default is WGS 84's sphere about (0, 0).
struct Gnomonic {
  Spherical_Centre centre;

  // Radians to metres; outputs written only on 0 (a point 90 degrees or more
  // from the centre gives GNOM_LON_ERROR).
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians; outputs written only on 0.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// Ellipsoid (a, f), the centre (origin latitude, central meridian) and the
// false origin; on 0 writes the value, otherwise leaves it as it was.
uint32_t Make_Gnomonic(double a, double f, double origin_latitude, double central_meridian,
                       double false_easting, double false_northing, Gnomonic* value);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds.
uint32_t Set_Gnomonic_Parameters(double a, double f, double origin_latitude,
                                 double central_meridian, double false_easting,
                                 double false_northing);
// The stored parameters, in the setter's order.
void Get_Gnomonic_Parameters(double* a, double* f, double* origin_latitude,
                             double* central_meridian, double* false_easting,
                             double* false_northing);
uint32_t Convert_Geodetic_To_Gnomonic(double latitude, double longitude, double* easting,
                                      double* northing);
uint32_t Convert_Gnomonic_To_Geodetic(double easting, double northing, double* latitude,
                                      double* longitude);

}  // namespace graticule
