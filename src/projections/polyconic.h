// American polyconic projection of the ellipsoid. Angles in radians, lengths
// in metres.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t POLY_LAT_ERROR = 0x0001;
constexpr uint32_t POLY_LON_ERROR = 0x0002;
constexpr uint32_t POLY_EASTING_ERROR = 0x0004;
constexpr uint32_t POLY_NORTHING_ERROR = 0x0008;
constexpr uint32_t POLY_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t POLY_CENT_MER_ERROR = 0x0020;
constexpr uint32_t POLY_A_ERROR = 0x0040;
constexpr uint32_t POLY_INV_F_ERROR = 0x0080;
constexpr uint32_t POLY_LON_WARNING = 0x0100;

// Sets ellipsoid (a, f), origin latitude, central meridian and the false
// origin; 0 means stored.
uint32_t Set_Polyconic_Parameters(double a, double f, double origin_latitude,
                                  double central_meridian, double false_easting,
                                  double false_northing);
// The stored parameters, in the setter's order.
void Get_Polyconic_Parameters(double* a, double* f, double* origin_latitude,
                              double* central_meridian, double* false_easting,
                              double* false_northing);
// Radians to metres; outputs written unless an error bit is set, with the
// warning POLY_LON_WARNING more than 90 degrees from the central meridian.
uint32_t Convert_Geodetic_To_Polyconic(double latitude, double longitude, double* easting,
                                       double* northing);
// Metres to radians; outputs written only on 0.
uint32_t Convert_Polyconic_To_Geodetic(double easting, double northing, double* latitude,
                                       double* longitude);

}  // namespace graticule
