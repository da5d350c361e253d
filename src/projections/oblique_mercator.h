// Oblique Mercator projection of the ellipsoid in its two-point form: the
// central line passes through two given points. Angles in radians, lengths
// in metres.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t OMERC_LAT_ERROR = 0x0001;
constexpr uint32_t OMERC_LON_ERROR = 0x0002;
constexpr uint32_t OMERC_ORIGIN_LAT_ERROR = 0x0004;
constexpr uint32_t OMERC_LAT1_ERROR = 0x0008;
constexpr uint32_t OMERC_LAT2_ERROR = 0x0010;
constexpr uint32_t OMERC_LON1_ERROR = 0x0020;
constexpr uint32_t OMERC_LON2_ERROR = 0x0040;
constexpr uint32_t OMERC_LAT1_LAT2_ERROR = 0x0080;
constexpr uint32_t OMERC_DIFF_HEMISPHERE_ERROR = 0x0100;
constexpr uint32_t OMERC_EASTING_ERROR = 0x0200;
constexpr uint32_t OMERC_NORTHING_ERROR = 0x0400;
constexpr uint32_t OMERC_A_ERROR = 0x0800;
constexpr uint32_t OMERC_INV_F_ERROR = 0x1000;
constexpr uint32_t OMERC_SCALE_FACTOR_ERROR = 0x2000;
constexpr uint32_t OMERC_LON_WARNING = 0x4000;

// Sets ellipsoid (a, f), origin latitude, the two points of the central line,
// the false origin and the scale factor along the central line; 0 means stored.
uint32_t Set_Oblique_Mercator_Parameters(double a, double f, double origin_latitude,
                                         double latitude_1, double longitude_1, double latitude_2,
                                         double longitude_2, double false_easting,
                                         double false_northing, double scale_factor);
// The stored parameters in the setter's order, longitude 2 as adjusted by the
// setter to lie within pi of longitude 1.
void Get_Oblique_Mercator_Parameters(double* a, double* f, double* origin_latitude,
                                     double* latitude_1, double* longitude_1, double* latitude_2,
                                     double* longitude_2, double* false_easting,
                                     double* false_northing, double* scale_factor);
// Radians to metres; outputs written unless an error bit is set, with the
// warning OMERC_LON_WARNING 90 degrees or more from the central line's origin.
uint32_t Convert_Geodetic_To_Oblique_Mercator(double latitude, double longitude, double* easting,
                                              double* northing);
// Metres to radians; outputs written unless an error bit is set.
uint32_t Convert_Oblique_Mercator_To_Geodetic(double easting, double northing, double* latitude,
                                              double* longitude);

}  // namespace graticule
