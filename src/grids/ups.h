// Universal Polar Stereographic over the Polar Stereographic module.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t UPS_LAT_ERROR = 0x0001;
constexpr uint32_t UPS_LON_ERROR = 0x0002;
constexpr uint32_t UPS_HEMISPHERE_ERROR = 0x0004;
constexpr uint32_t UPS_EASTING_ERROR = 0x0008;
constexpr uint32_t UPS_NORTHING_ERROR = 0x0010;
constexpr uint32_t UPS_A_ERROR = 0x0020;
constexpr uint32_t UPS_INV_F_ERROR = 0x0040;

// a (metres), f; 0 means stored.
uint32_t Set_UPS_Parameters(double a, double f);
// Radians to hemisphere ('N' or 'S'), easting and northing (metres).
uint32_t Convert_Geodetic_To_UPS(double latitude, double longitude, char* hemisphere,
                                 double* easting, double* northing);
// Hemisphere, metres to radians.
uint32_t Convert_UPS_To_Geodetic(char hemisphere, double easting, double northing,
                                 double* latitude, double* longitude);

}  // namespace graticule
