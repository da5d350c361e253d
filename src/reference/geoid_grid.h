// The global geoid separation grid "egm96.grd" (15-minute spacing), read
// once from $GEOID_DATA (or "./"), interpolated bilinearly.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t GEOID_FILE_OPEN_ERROR = 0x0001;
constexpr uint32_t GEOID_INITIALIZE_ERROR = 0x0002;
constexpr uint32_t GEOID_NOT_INITIALIZED_ERROR = 0x0004;
constexpr uint32_t GEOID_LAT_ERROR = 0x0008;
constexpr uint32_t GEOID_LON_ERROR = 0x0010;

uint32_t Initialize_Geoid();
// Geoid separation N (metres) at a latitude and longitude (radians).
uint32_t Geoid_Separation(double latitude, double longitude, double* separation);
// h - N.
uint32_t Convert_Ellipsoid_To_Geoid_Height(double latitude, double longitude,
                                           double ellipsoid_height, double* geoid_height);
// H + N.
uint32_t Convert_Geoid_To_Ellipsoid_Height(double latitude, double longitude, double geoid_height,
                                           double* ellipsoid_height);

}  // namespace graticule
