// New Zealand Map Grid: a fixed conformal projection by complex polynomials
// on the International ellipsoid, with easting and northing in metres.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t NZMG_LAT_ERROR = 0x0001;
constexpr uint32_t NZMG_LON_ERROR = 0x0002;
constexpr uint32_t NZMG_EASTING_ERROR = 0x0004;
constexpr uint32_t NZMG_NORTHING_ERROR = 0x0008;
constexpr uint32_t NZMG_ELLIPSOID_ERROR = 0x0010;

}  // namespace graticule

namespace graticule::grids {

// The grid is fixed; its one parameter is the ellipsoid code it was made for.
struct NZMG {
  char ellipsoid_code[3] = {'I', 'N', '\0'};

  // Radians to metres; a result outside the grid's easting and northing
  // limits is written and reported.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians; a result outside the latitude and longitude limits is
  // written and reported.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// Ellipsoid code, two letters and a terminator; only "IN" (International)
// is taken. On error returns the bit and leaves *value as it was.
uint32_t Make_NZMG(const char* ellipsoid_code, NZMG* value);

}  // namespace graticule::grids

// The one-caller-at-a-time module interface: one value held here, made by the
// setter (as Make_NZMG) and used by the conversions (as Forward and Inverse).
namespace graticule {

uint32_t Set_NZMG_Parameters(const char* ellipsoid_code);
uint32_t Convert_Geodetic_To_NZMG(double latitude, double longitude, double* easting,
                                  double* northing);
uint32_t Convert_NZMG_To_Geodetic(double easting, double northing, double* latitude,
                                  double* longitude);

}  // namespace graticule
