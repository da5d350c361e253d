// Polar Stereographic on an ellipsoid, about either pole; UPS drives it.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t POLAR_LAT_ERROR = 0x0001;
constexpr uint32_t POLAR_LON_ERROR = 0x0002;
constexpr uint32_t POLAR_ORIGIN_LAT_ERROR = 0x0004;
constexpr uint32_t POLAR_ORIGIN_LON_ERROR = 0x0008;
constexpr uint32_t POLAR_EASTING_ERROR = 0x0010;
constexpr uint32_t POLAR_NORTHING_ERROR = 0x0020;
constexpr uint32_t POLAR_A_ERROR = 0x0040;
constexpr uint32_t POLAR_INV_F_ERROR = 0x0080;
constexpr uint32_t POLAR_RADIUS_ERROR = 0x0100;

// a (metres), f, latitude of true scale, longitude down from pole (radians),
// false easting and northing (metres).
uint32_t Set_Polar_Stereo_Parameters(double a, double f, double latitude_of_true_scale,
                                     double longitude_down_from_pole, double false_easting,
                                     double false_northing);
// The stored parameters, in the setter's order.
void Get_Polar_Stereo_Parameters(double* a, double* f, double* latitude_of_true_scale,
                                 double* longitude_down_from_pole, double* false_easting,
                                 double* false_northing);
// Radians to metres.
uint32_t Convert_Geodetic_To_Polar_Stereo(double latitude, double longitude, double* easting,
                                          double* northing);
// Metres to radians.
uint32_t Convert_Polar_Stereo_To_Geodetic(double easting, double northing, double* latitude,
                                          double* longitude);

}  // namespace graticule
