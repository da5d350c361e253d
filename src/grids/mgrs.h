// Military Grid Reference System strings: zone, latitude band, 100 km square
// letters and 0 to 5 digit pairs, lettered from UTM between 80 degrees south
// and 84 degrees north and from UPS over the polar caps.
#pragma once

#include <cstdint>

#include "common/angles.h"
#include "grids/ups.h"
#include "grids/utm.h"

namespace graticule {

constexpr uint32_t MGRS_LAT_ERROR = 0x0001;  // latitude out of range, or outside the bands
constexpr uint32_t MGRS_LON_ERROR = 0x0002;
constexpr uint32_t MGRS_STRING_ERROR = 0x0004;
constexpr uint32_t MGRS_PRECISION_ERROR = 0x0008;
constexpr uint32_t MGRS_A_ERROR = 0x0010;
constexpr uint32_t MGRS_INV_F_ERROR = 0x0020;
constexpr uint32_t MGRS_EASTING_ERROR = 0x0040;
constexpr uint32_t MGRS_NORTHING_ERROR = 0x0080;
constexpr uint32_t MGRS_ZONE_ERROR = 0x0100;
constexpr uint32_t MGRS_HEMISPHERE_ERROR = 0x0200;
// A decoded point that lies outside the band its letter names; kept apart
// from MGRS_LAT_ERROR, which the UPS inverse also raises for squares that
// reach past the polar caps.
constexpr uint32_t MGRS_BAND_ERROR = 0x0400;

// Size of an MGRS string buffer. A string is read up to its terminator or to
// the end of the buffer, whichever comes first; at most 16 bytes are written.
constexpr int32_t MGRS_STRING_SIZE = 21;

}  // namespace graticule

namespace graticule::grids {

// The lettering on one ellipsoid, with the UTM (no override) and UPS values
// it converts with. The defaults are the module's parameters before any set
// (WGS 84, code "WE", the standard rows); the UTM and UPS values are filled
// by Make_MGRS alone, so a value converts only once made.
struct MGRS {
  double a = WGS84_A;
  double f = WGS84_F;
  char ellipsoid_code[3] = {'W', 'E', '\0'};
  // Whether the rows are those shifted by 500 km of a few older ellipsoids.
  bool shifted_rows = false;
  UTM utm;
  UPS ups;

  // Radians, digits per coordinate (0 to 5) to an MGRS string (UTM from 80
  // degrees south to 84 degrees north, UPS beyond).
  uint32_t Forward(double latitude, double longitude, int32_t precision, char* mgrs) const;
  // MGRS string to radians.
  uint32_t Inverse(const char* mgrs, double* latitude, double* longitude) const;
  // UTM zone, hemisphere ('N' or 'S'), metres, digits per coordinate to an
  // MGRS string.
  uint32_t From_UTM(int32_t zone, char hemisphere, double easting, double northing,
                    int32_t precision, char* mgrs) const;
  // MGRS string with a zone to UTM zone, hemisphere, metres.
  uint32_t To_UTM(const char* mgrs, int32_t* zone, char* hemisphere, double* easting,
                  double* northing) const;
  // UPS hemisphere, metres, digits per coordinate to a polar MGRS string.
  uint32_t From_UPS(char hemisphere, double easting, double northing, int32_t precision,
                    char* mgrs) const;
  // Polar MGRS string to UPS hemisphere, metres.
  uint32_t To_UPS(const char* mgrs, char* hemisphere, double* easting, double* northing) const;
};

// a (metres), f, two-letter ellipsoid code (selects the row lettering; a
// longer code is kept to its first two letters). On error returns the bits
// of every failed check and leaves *value as it was.
uint32_t Make_MGRS(double a, double f, const char* ellipsoid_code, MGRS* value);

}  // namespace graticule::grids

// The one-caller-at-a-time module interface: one value held here, made by the
// setter (as Make_MGRS, and at the start on WGS 84 with code "WE") and used by
// the conversions (as the members of the same names).
namespace graticule {

uint32_t Set_MGRS_Parameters(double a, double f, const char* ellipsoid_code);
// The held parameters, in the setter's order; the code needs 3 bytes.
void Get_MGRS_Parameters(double* a, double* f, char* ellipsoid_code);
uint32_t Convert_UTM_To_MGRS(int32_t zone, char hemisphere, double easting, double northing,
                             int32_t precision, char* mgrs);
uint32_t Convert_MGRS_To_UTM(const char* mgrs, int32_t* zone, char* hemisphere, double* easting,
                             double* northing);
uint32_t Convert_UPS_To_MGRS(char hemisphere, double easting, double northing, int32_t precision,
                             char* mgrs);
uint32_t Convert_MGRS_To_UPS(const char* mgrs, char* hemisphere, double* easting,
                             double* northing);
uint32_t Convert_Geodetic_To_MGRS(double latitude, double longitude, int32_t precision,
                                  char* mgrs);
uint32_t Convert_MGRS_To_Geodetic(const char* mgrs, double* latitude, double* longitude);

}  // namespace graticule
