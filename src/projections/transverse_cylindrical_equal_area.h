// Transverse cylindrical equal-area projection on an ellipsoid, the cylinder
// touching the central meridian.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t TCEA_LAT_ERROR = 0x0001;
constexpr uint32_t TCEA_LON_ERROR = 0x0002;
constexpr uint32_t TCEA_EASTING_ERROR = 0x0004;
constexpr uint32_t TCEA_NORTHING_ERROR = 0x0008;
constexpr uint32_t TCEA_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t TCEA_CENT_MER_ERROR = 0x0020;
constexpr uint32_t TCEA_A_ERROR = 0x0040;
constexpr uint32_t TCEA_INV_F_ERROR = 0x0080;
constexpr uint32_t TCEA_SCALE_FACTOR_ERROR = 0x0100;
constexpr uint32_t TCEA_LON_WARNING = 0x0200;

// a (metres), f, radians, radians, metres, scale factor along the central
// meridian; 0 means stored.
uint32_t Set_Transverse_Cylindrical_Equal_Area_Parameters(
    double a, double f, double origin_latitude, double central_meridian, double false_easting,
    double false_northing, double scale_factor);
// The stored parameters, in the setter's order.
void Get_Transverse_Cylindrical_Equal_Area_Parameters(double* a, double* f, double* origin_latitude,
                                                      double* central_meridian,
                                                      double* false_easting, double* false_northing,
                                                      double* scale_factor);
// Radians to metres; outputs written also with the warning TCEA_LON_WARNING
// alone.
uint32_t Convert_Geodetic_To_Transverse_Cylindrical_Equal_Area(double latitude, double longitude,
                                                               double* easting, double* northing);
// Metres to radians.
uint32_t Convert_Transverse_Cylindrical_Equal_Area_To_Geodetic(double easting, double northing,
                                                               double* latitude, double* longitude);

}  // namespace graticule
