// Bonne projection on an ellipsoid; with an origin latitude of 0 it is the
// Sinusoidal projection and this module drives the Sinusoidal module.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t BONN_LAT_ERROR = 0x0001;
constexpr uint32_t BONN_LON_ERROR = 0x0002;
constexpr uint32_t BONN_EASTING_ERROR = 0x0004;
constexpr uint32_t BONN_NORTHING_ERROR = 0x0008;
constexpr uint32_t BONN_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t BONN_CENT_MER_ERROR = 0x0020;
constexpr uint32_t BONN_A_ERROR = 0x0040;
constexpr uint32_t BONN_INV_F_ERROR = 0x0080;

// a (metres), f, radians, radians, metres; 0 means stored.
uint32_t Set_Bonne_Parameters(double a, double f, double origin_latitude, double central_meridian,
                              double false_easting, double false_northing);
// The stored parameters, in the setter's order.
void Get_Bonne_Parameters(double* a, double* f, double* origin_latitude, double* central_meridian,
                          double* false_easting, double* false_northing);
// Radians to metres.
uint32_t Convert_Geodetic_To_Bonne(double latitude, double longitude, double* easting,
                                   double* northing);
// Metres to radians.
uint32_t Convert_Bonne_To_Geodetic(double easting, double northing, double* latitude,
                                   double* longitude);

}  // namespace graticule
