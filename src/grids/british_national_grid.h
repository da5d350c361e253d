// British National Grid references: two 100 km square letters, a blank and
// 0 to 5 digits each of easting and northing within the square, over the
// Transverse Mercator module fixed to the national grid on the Airy ellipsoid.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t BNG_LAT_ERROR = 0x0001;
constexpr uint32_t BNG_LON_ERROR = 0x0002;
constexpr uint32_t BNG_EASTING_ERROR = 0x0004;
constexpr uint32_t BNG_NORTHING_ERROR = 0x0008;
constexpr uint32_t BNG_INVALID_AREA_ERROR = 0x0010;
constexpr uint32_t BNG_STRING_ERROR = 0x0020;
constexpr uint32_t BNG_ELLIPSOID_ERROR = 0x0040;

// The national grid's Transverse Mercator parameters on the Airy ellipsoid.
constexpr double BNG_SEMI_MAJOR_AXIS = 6377563.396;
constexpr double BNG_FLATTENING = 0.0033408506414970775;  // 1/299.3249646
constexpr double BNG_ORIGIN_LATITUDE = 0.8552113334772214;  // 49 degrees
constexpr double BNG_CENTRAL_MERIDIAN = -0.03490658503988659;  // -2 degrees
constexpr double BNG_FALSE_EASTING = 400000.0;
constexpr double BNG_FALSE_NORTHING = -100000.0;
constexpr double BNG_SCALE_FACTOR = 0.9996012717;

// Ellipsoid code, two letters and a terminator; only "AA" (Airy) is taken.
// On success the Transverse Mercator module holds the grid's parameters.
uint32_t Set_BNG_Parameters(const char* ellipsoid_code);
// Radians to a grid reference of precision 0 to 5 digits per coordinate
// (other values count as the nearest of them); string holds 21 characters
// and is written only on success.
uint32_t Convert_Geodetic_To_BNG(double latitude, double longitude, int32_t precision,
                                 char* string);
// Grid reference to radians.
uint32_t Convert_BNG_To_Geodetic(const char* string, double* latitude, double* longitude);
// Transverse Mercator metres on the grid's parameters to a grid reference, as
// Convert_Geodetic_To_BNG for precision and string.
uint32_t Convert_Transverse_Mercator_To_BNG(double easting, double northing,
                                            int32_t precision, char* string);
// Grid reference to Transverse Mercator metres on the grid's parameters.
uint32_t Convert_BNG_To_Transverse_Mercator(const char* string, double* easting,
                                            double* northing);

}  // namespace graticule
