// Orthographic projection of the Ra sphere: the visible hemisphere seen from
// infinitely far above the centre. Angles in radians, lengths in metres.
#pragma once

#include <cstdint>

#include "common/spherical_azimuthal.h"

namespace graticule {

constexpr uint32_t ORTH_LAT_ERROR = 0x0001;
constexpr uint32_t ORTH_LON_ERROR = 0x0002;
constexpr uint32_t ORTH_EASTING_ERROR = 0x0004;
constexpr uint32_t ORTH_NORTHING_ERROR = 0x0008;
constexpr uint32_t ORTH_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t ORTH_CENT_MER_ERROR = 0x0020;
constexpr uint32_t ORTH_A_ERROR = 0x0040;
constexpr uint32_t ORTH_INV_F_ERROR = 0x0080;
constexpr uint32_t ORTH_RADIUS_ERROR = 0x0100;

namespace projections {

// The parameters and the constants derived from them; the defaults are WGS 84's
// sphere about (0, 0).
struct Orthographic {
  Spherical_Centre centre;

  // Radians to metres; outputs written only on 0 (a point of the hidden
  // hemisphere gives ORTH_LON_ERROR).
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians; outputs written only on 0 (a point outside the disc
  // of radius Ra gives ORTH_RADIUS_ERROR).
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// a (metres), f, the centre (origin latitude, central meridian, radians) and
// the false origin (metres); on 0 writes the value, otherwise leaves it as it
// was.
uint32_t Make_Orthographic(double a, double f, double origin_latitude, double central_meridian,
                           double false_easting, double false_northing, Orthographic* value);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds.
uint32_t Set_Orthographic_Parameters(double a, double f, double origin_latitude,
                                     double central_meridian, double false_easting,
                                     double false_northing);
// The stored parameters, in the setter's order.
void Get_Orthographic_Parameters(double* a, double* f, double* origin_latitude,
                                 double* central_meridian, double* false_easting,
                                 double* false_northing);
uint32_t Convert_Geodetic_To_Orthographic(double latitude, double longitude, double* easting,
                                          double* northing);
uint32_t Convert_Orthographic_To_Geodetic(double easting, double northing, double* latitude,
                                          double* longitude);

}  // namespace graticule
