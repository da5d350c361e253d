// Azimuthal equidistant projection of the Ra sphere, any aspect. Angles in
// radians, lengths in metres.
#pragma once

#include <cstdint>

#include "common/spherical_azimuthal.h"

namespace graticule {

constexpr uint32_t AZEQ_LAT_ERROR = 0x0001;
constexpr uint32_t AZEQ_LON_ERROR = 0x0002;
constexpr uint32_t AZEQ_EASTING_ERROR = 0x0004;
constexpr uint32_t AZEQ_NORTHING_ERROR = 0x0008;
constexpr uint32_t AZEQ_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t AZEQ_CENT_MER_ERROR = 0x0020;
constexpr uint32_t AZEQ_A_ERROR = 0x0040;
constexpr uint32_t AZEQ_INV_F_ERROR = 0x0080;
constexpr uint32_t AZEQ_PROJECTION_ERROR = 0x0100;

namespace projections {

// The centre, the false origin and the inverse's window; the default is
// WGS 84's sphere about (0, 0).
struct Azimuthal_Equidistant {
  // The window's half-widths of the polar aspect, and of the others' northings.
  static constexpr double POLAR_DELTA = 20015110.0;
  static constexpr double DELTA = 19903915.0;

  Spherical_Centre centre;
  double easting_delta = DELTA;
  double northing_delta = DELTA;

  // Radians to metres; outputs written only on 0 (the centre's antipode,
  // which projects into a circle, gives AZEQ_PROJECTION_ERROR).
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians; outputs written only on 0.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// Ellipsoid (a, f), the centre (origin latitude, central meridian) and the
// false origin; on 0 writes the value, otherwise leaves it as it was.
uint32_t Make_Azimuthal_Equidistant(double a, double f, double origin_latitude,
                                    double central_meridian, double false_easting,
                                    double false_northing, Azimuthal_Equidistant* value);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds.
uint32_t Set_Azimuthal_Equidistant_Parameters(double a, double f, double origin_latitude,
                                              double central_meridian, double false_easting,
                                              double false_northing);
// The stored parameters, in the setter's order.
void Get_Azimuthal_Equidistant_Parameters(double* a, double* f, double* origin_latitude,
                                          double* central_meridian, double* false_easting,
                                          double* false_northing);
uint32_t Convert_Geodetic_To_Azimuthal_Equidistant(double latitude, double longitude,
                                                   double* easting, double* northing);
uint32_t Convert_Azimuthal_Equidistant_To_Geodetic(double easting, double northing,
                                                   double* latitude, double* longitude);

}  // namespace graticule
