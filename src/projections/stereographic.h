// Stereographic projection of the Ra sphere, any aspect. Angles in radians,
// lengths in metres.
#pragma once

#include <cstdint>

#include "common/spherical_azimuthal.h"

namespace graticule {

constexpr uint32_t STEREO_LAT_ERROR = 0x0001;
constexpr uint32_t STEREO_LON_ERROR = 0x0002;
constexpr uint32_t STEREO_ORIGIN_LAT_ERROR = 0x0004;
constexpr uint32_t STEREO_CENT_MER_ERROR = 0x0008;
constexpr uint32_t STEREO_EASTING_ERROR = 0x0010;
constexpr uint32_t STEREO_NORTHING_ERROR = 0x0020;
constexpr uint32_t STEREO_A_ERROR = 0x0040;
constexpr uint32_t STEREO_INV_F_ERROR = 0x0080;

namespace projections {

// The parameters and the constants derived from them; the defaults are WGS 84's
// sphere about (0, 0).
struct Stereographic {
  // The inverse's easting window in the polar and equatorial aspects, and
  // its northing window in all, about the false origin.
  static constexpr double MAX_DELTA = 1460090226.0;

  Spherical_Centre centre;
  double two_Ra = 12742014.36216486;
  double easting_delta = MAX_DELTA;

  // Radians to metres; outputs written only on 0 (the centre's antipode
  // gives STEREO_LON_ERROR).
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians; outputs written only on 0.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// a (metres), f, the centre (origin latitude, central meridian, radians) and
// the false origin (metres); on 0 writes the value, otherwise leaves it as it
// was.
uint32_t Make_Stereographic(double a, double f, double origin_latitude, double central_meridian,
                            double false_easting, double false_northing, Stereographic* value);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds.
uint32_t Set_Stereographic_Parameters(double a, double f, double origin_latitude,
                                      double central_meridian, double false_easting,
                                      double false_northing);
// The stored parameters, in the setter's order.
void Get_Stereographic_Parameters(double* a, double* f, double* origin_latitude,
                                  double* central_meridian, double* false_easting,
                                  double* false_northing);
uint32_t Convert_Geodetic_To_Stereographic(double latitude, double longitude, double* easting,
                                           double* northing);
uint32_t Convert_Stereographic_To_Geodetic(double easting, double northing, double* latitude,
                                           double* longitude);

}  // namespace graticule
