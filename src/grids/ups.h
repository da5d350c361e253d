// Universal Polar Stereographic over a Polar Stereographic value per cap.
#pragma once

#include <cstdint>

#include "common/angles.h"
#include "grids/polar_stereographic.h"

namespace graticule {

constexpr uint32_t UPS_LAT_ERROR = 0x0001;
constexpr uint32_t UPS_LON_ERROR = 0x0002;
constexpr uint32_t UPS_HEMISPHERE_ERROR = 0x0004;
constexpr uint32_t UPS_EASTING_ERROR = 0x0008;
constexpr uint32_t UPS_NORTHING_ERROR = 0x0010;
constexpr uint32_t UPS_A_ERROR = 0x0020;
constexpr uint32_t UPS_INV_F_ERROR = 0x0040;

}  // namespace graticule

namespace graticule::grids {

// The grid on one ellipsoid. The defaults are the module's parameters before
// any set (WGS 84); the caps are filled by Make_UPS alone, so a value
// converts only once made.
struct UPS {
  double a = WGS84_A;
  double f = WGS84_F;
  // The two caps' projections, each with the grid's false origin.
  Polar_Stereo north;
  Polar_Stereo south;

  // Radians to hemisphere ('N' or 'S'), easting and northing (metres).
  uint32_t Forward(double latitude, double longitude, char* hemisphere, double* easting,
                   double* northing) const;
  // Hemisphere, metres to radians.
  uint32_t Inverse(char hemisphere, double easting, double northing, double* latitude,
                   double* longitude) const;
};

// a (metres), f. On error returns the bits of every failed check and leaves
// *value as it was.
uint32_t Make_UPS(double a, double f, UPS* value);

}  // namespace graticule::grids

// The one-caller-at-a-time module interface, over one value held here.
namespace graticule {

// a (metres), f; 0 means stored.
uint32_t Set_UPS_Parameters(double a, double f);
// Radians to hemisphere ('N' or 'S'), easting and northing (metres).
uint32_t Convert_Geodetic_To_UPS(double latitude, double longitude, char* hemisphere,
                                 double* easting, double* northing);
// Hemisphere, metres to radians.
uint32_t Convert_UPS_To_Geodetic(char hemisphere, double easting, double northing,
                                 double* latitude, double* longitude);

}  // namespace graticule
