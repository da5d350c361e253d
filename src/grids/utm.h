// Universal Transverse Mercator: zone choice (with the Norway and Svalbard
// exceptions) over the Transverse Mercator module.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t UTM_LAT_ERROR = 0x0001;
constexpr uint32_t UTM_LON_ERROR = 0x0002;
constexpr uint32_t UTM_EASTING_ERROR = 0x0004;
constexpr uint32_t UTM_NORTHING_ERROR = 0x0008;
constexpr uint32_t UTM_ZONE_ERROR = 0x0010;
constexpr uint32_t UTM_HEMISPHERE_ERROR = 0x0020;
constexpr uint32_t UTM_ZONE_OVERRIDE_ERROR = 0x0040;
constexpr uint32_t UTM_A_ERROR = 0x0080;
constexpr uint32_t UTM_INV_F_ERROR = 0x0100;

// a (metres), f, zone to force (0 for none); 0 means stored.
uint32_t Set_UTM_Parameters(double a, double f, int32_t override_zone);
// Radians to zone, hemisphere ('N' or 'S'), easting and northing (metres).
uint32_t Convert_Geodetic_To_UTM(double latitude, double longitude, int32_t* zone,
                                 char* hemisphere, double* easting, double* northing);
// Zone, hemisphere, metres to radians.
uint32_t Convert_UTM_To_Geodetic(int32_t zone, char hemisphere, double easting, double northing,
                                 double* latitude, double* longitude);

}  // namespace graticule
