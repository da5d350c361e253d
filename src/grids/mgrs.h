// Military Grid Reference System strings: zone, latitude band, 100 km square
// letters and 0 to 5 digit pairs, lettered from UTM between 80 degrees south
// and 84 degrees north and from UPS over the polar caps.
#pragma once

#include <cstdint>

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

// a (metres), f, two-letter ellipsoid code (selects the row lettering);
// 0 means stored.
uint32_t Set_MGRS_Parameters(double a, double f, const char* ellipsoid_code);
// The stored parameters, in the setter's order; the code needs 3 bytes.
void Get_MGRS_Parameters(double* a, double* f, char* ellipsoid_code);
// UTM zone, hemisphere ('N' or 'S'), metres, digits per coordinate (0 to 5)
// to an MGRS string.
uint32_t Convert_UTM_To_MGRS(int32_t zone, char hemisphere, double easting, double northing,
                             int32_t precision, char* mgrs);
// MGRS string with a zone to UTM zone, hemisphere, metres.
uint32_t Convert_MGRS_To_UTM(const char* mgrs, int32_t* zone, char* hemisphere, double* easting,
                             double* northing);
// UPS hemisphere, metres, digits per coordinate to a polar MGRS string.
uint32_t Convert_UPS_To_MGRS(char hemisphere, double easting, double northing, int32_t precision,
                             char* mgrs);
// Polar MGRS string to UPS hemisphere, metres.
uint32_t Convert_MGRS_To_UPS(const char* mgrs, char* hemisphere, double* easting,
                             double* northing);
// Radians, digits per coordinate to an MGRS string (UTM from 80 degrees south
// to 84 degrees north, UPS beyond).
uint32_t Convert_Geodetic_To_MGRS(double latitude, double longitude, int32_t precision,
                                  char* mgrs);
// MGRS string to radians.
uint32_t Convert_MGRS_To_Geodetic(const char* mgrs, double* latitude, double* longitude);

}  // namespace graticule
