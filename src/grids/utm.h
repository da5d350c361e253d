// Universal Transverse Mercator: zone choice (with the Norway and Svalbard
// exceptions) over a Transverse Mercator value per zone and hemisphere.
#pragma once

#include <cstdint>

#include "common/angles.h"
#include "grids/transverse_mercator.h"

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

}  // namespace graticule

namespace graticule::grids {

// The grid on one ellipsoid. The defaults are the module's parameters before
// any set (WGS 84, no override); the zones are filled by Make_UTM alone, so a
// value converts only once made.
struct UTM {
  double a = WGS84_A;
  double f = WGS84_F;
  int32_t override_zone = 0;  // 0 for none
  // [zone - 1][0 for 'N', 1 for 'S'].
  Transverse_Mercator zones[60][2];

  // Radians to zone, hemisphere ('N' or 'S'), easting and northing (metres),
  // in the zone forced by override_zone when it is set.
  uint32_t Forward(double latitude, double longitude, int32_t* zone, char* hemisphere,
                   double* easting, double* northing) const;
  // The same with another zone to force (0 for none; the caller has checked
  // it lies within 0 to 60).
  uint32_t Forward_In_Zone(int32_t override_zone, double latitude, double longitude,
                           int32_t* zone, char* hemisphere, double* easting,
                           double* northing) const;
  // The projection of a zone Choose_UTM_Zone gives and of the hemisphere of
  // latitude. Rounding counts a longitude a hair below 180 degrees into zone
  // 61, whose central meridian, 183 degrees, is zone 1's.
  const Transverse_Mercator& Zone_Projection(int32_t zone, double latitude) const {
    return zones[zone > 60 ? 0 : zone - 1][latitude >= 0.0 ? 0 : 1];
  }
  // The projection of a zone (1 to 60) and hemisphere ('N' or 'S').
  const Transverse_Mercator& Hemisphere_Projection(int32_t zone, char hemisphere) const {
    return zones[zone - 1][hemisphere == 'S' ? 1 : 0];
  }
  // Zone, hemisphere, metres to radians.
  uint32_t Inverse(int32_t zone, char hemisphere, double easting, double northing,
                   double* latitude, double* longitude) const;
};

// a (metres), f, zone to force (0 for none). On error returns the bits of
// every failed check and leaves *value as it was.
uint32_t Make_UTM(double a, double f, int32_t override_zone, UTM* value);

// Forward_In_Zone's checks and choice of zone without the projection: 0 with
// *zone set, or the bits of the failed checks (*zone as it was).
uint32_t Choose_UTM_Zone(int32_t override_zone, double latitude, double longitude,
                         int32_t* zone);

// The bits Forward_In_Zone adds for a projected point off the grid.
uint32_t UTM_Window_Errors(double easting, double northing);

// Inverse's checks of its inputs alone: 0, or the bits Inverse returns.
uint32_t UTM_Inverse_Errors(int32_t zone, char hemisphere, double easting, double northing);

// The bits Inverse adds for the bits of the projection's inverse (its
// distortion warning at most) and the latitude it gave.
uint32_t UTM_Inverse_Result_Errors(uint32_t projection, double latitude);

}  // namespace graticule::grids

// The one-caller-at-a-time module interface, over one value held here.
namespace graticule {

// a (metres), f, zone to force (0 for none); 0 means stored.
uint32_t Set_UTM_Parameters(double a, double f, int32_t override_zone);
// Radians to zone, hemisphere ('N' or 'S'), easting and northing (metres).
uint32_t Convert_Geodetic_To_UTM(double latitude, double longitude, int32_t* zone,
                                 char* hemisphere, double* easting, double* northing);
// Zone, hemisphere, metres to radians.
uint32_t Convert_UTM_To_Geodetic(int32_t zone, char hemisphere, double easting, double northing,
                                 double* latitude, double* longitude);

}  // namespace graticule
