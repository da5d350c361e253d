// British National Grid references: two 100 km square letters, a blank and
// 0 to 5 digits each of easting and northing within the square, over a
// Transverse Mercator value fixed to the national grid on the Airy ellipsoid.
#pragma once

#include <cstdint>

#include "grids/transverse_mercator.h"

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

}  // namespace graticule

namespace graticule::grids {

// The grid: the ellipsoid code it was made for and the Transverse Mercator
// value it projects with. The defaults are the module before any set, whose
// projection is the Transverse Mercator module's own initial one (WGS 84 about
// the equator and Greenwich), not the national grid's: a value converts as
// the grid once made.
struct BNG {
  char ellipsoid_code[3] = {'A', 'A', '\0'};
  Transverse_Mercator transverse_mercator;

  // Radians to a grid reference of precision 0 to 5 digits per coordinate
  // (other values count as the nearest of them); string holds 21 characters
  // and is written only on success.
  uint32_t Forward(double latitude, double longitude, int32_t precision, char* string) const;
  // Grid reference to radians.
  uint32_t Inverse(const char* string, double* latitude, double* longitude) const;
  // Transverse Mercator metres on the grid's parameters to a grid reference,
  // as Forward for precision and string.
  uint32_t From_Transverse_Mercator(double easting, double northing, int32_t precision,
                                    char* string) const;
  // Grid reference to Transverse Mercator metres on the grid's parameters.
  uint32_t To_Transverse_Mercator(const char* string, double* easting, double* northing) const;
};

// Ellipsoid code, two letters and a terminator; only "AA" (Airy) is taken. On
// error returns the bit and leaves *value as it was.
uint32_t Make_BNG(const char* ellipsoid_code, BNG* value);

}  // namespace graticule::grids

// The one-caller-at-a-time module interface: one value held here, made by the
// setter (as Make_BNG) and used by the conversions (as the members of the same
// names). On success the setter also leaves the Transverse Mercator module
// holding the grid's parameters; the conversions do not depend on it.
namespace graticule {

uint32_t Set_BNG_Parameters(const char* ellipsoid_code);
uint32_t Convert_Geodetic_To_BNG(double latitude, double longitude, int32_t precision,
                                 char* string);
uint32_t Convert_BNG_To_Geodetic(const char* string, double* latitude, double* longitude);
uint32_t Convert_Transverse_Mercator_To_BNG(double easting, double northing,
                                            int32_t precision, char* string);
uint32_t Convert_BNG_To_Transverse_Mercator(const char* string, double* easting,
                                            double* northing);

}  // namespace graticule
