// Orthographic projection of the Ra sphere: the visible hemisphere seen from
// infinitely far above the centre. Angles in radians, lengths in metres.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t ORTH_LAT_ERROR = 0x0001;
constexpr uint32_t ORTH_LON_ERROR = 0x0002;
constexpr uint32_t ORTH_EASTING_ERROR = 0x0004;
constexpr uint32_t ORTH_NORTHING_ERROR = 0x0008;
constexpr uint32_t ORTH_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t ORTH_CENT_MER_ERROR = 0x0020;
constexpr uint32_t ORTH_A_ERROR = 0x0040;
constexpr uint32_t ORTH_INV_F_ERROR = 0x0080;
constexpr uint32_t ORTH_RADIUS_ERROR = 0x0100;

// Sets ellipsoid (a, f), the centre (origin latitude, central meridian) and
// the false origin; 0 means stored.
uint32_t Set_Orthographic_Parameters(double a, double f, double origin_latitude,
                                     double central_meridian, double false_easting,
                                     double false_northing);
// The stored parameters, in the setter's order.
void Get_Orthographic_Parameters(double* a, double* f, double* origin_latitude,
                                 double* central_meridian, double* false_easting,
                                 double* false_northing);
// Radians to metres; outputs written only on 0 (a point of the hidden
// hemisphere gives ORTH_LON_ERROR).
uint32_t Convert_Geodetic_To_Orthographic(double latitude, double longitude, double* easting,
                                          double* northing);
// Metres to radians; outputs written only on 0 (a point outside the disc of
// radius Ra gives ORTH_RADIUS_ERROR).
uint32_t Convert_Orthographic_To_Geodetic(double easting, double northing, double* latitude,
                                          double* longitude);

}  // namespace graticule
