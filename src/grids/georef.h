// GEOREF strings: four letters naming a 15 degree quadrangle and a 1 degree
// cell, then longitude and latitude minutes to a chosen precision.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t GEOREF_LAT_ERROR = 0x0001;
constexpr uint32_t GEOREF_LON_ERROR = 0x0002;
constexpr uint32_t GEOREF_STR_ERROR = 0x0004;
constexpr uint32_t GEOREF_STR_LAT_ERROR = 0x0008;
constexpr uint32_t GEOREF_STR_LON_ERROR = 0x0010;
constexpr uint32_t GEOREF_STR_LAT_MIN_ERROR = 0x0020;
constexpr uint32_t GEOREF_STR_LON_MIN_ERROR = 0x0040;
constexpr uint32_t GEOREF_PRECISION_ERROR = 0x0080;

// Radians to a string of precision 0 to 5 (1 degree to 0.001 minute); string
// holds 21 characters and is written only on success.
uint32_t Convert_Geodetic_To_GEOREF(double latitude, double longitude, int32_t precision,
                                    char* string);
// String to radians, the south-west corner of the cell it names.
uint32_t Convert_GEOREF_To_Geodetic(const char* string, double* latitude, double* longitude);

}  // namespace graticule
