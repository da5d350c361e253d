// Stereographic projection of the Ra sphere, any aspect. Angles in radians,
// lengths in metres.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t STEREO_LAT_ERROR = 0x0001;
constexpr uint32_t STEREO_LON_ERROR = 0x0002;
constexpr uint32_t STEREO_ORIGIN_LAT_ERROR = 0x0004;
constexpr uint32_t STEREO_CENT_MER_ERROR = 0x0008;
constexpr uint32_t STEREO_EASTING_ERROR = 0x0010;
constexpr uint32_t STEREO_NORTHING_ERROR = 0x0020;
constexpr uint32_t STEREO_A_ERROR = 0x0040;
constexpr uint32_t STEREO_INV_F_ERROR = 0x0080;

// Sets ellipsoid (a, f), the centre (origin latitude, central meridian) and
// the false origin; 0 means stored.
uint32_t Set_Stereographic_Parameters(double a, double f, double origin_latitude,
                                      double central_meridian, double false_easting,
                                      double false_northing);
// The stored parameters, in the setter's order.
void Get_Stereographic_Parameters(double* a, double* f, double* origin_latitude,
                                  double* central_meridian, double* false_easting,
                                  double* false_northing);
// Radians to metres; outputs written only on 0 (the centre's antipode gives
// STEREO_LON_ERROR).
uint32_t Convert_Geodetic_To_Stereographic(double latitude, double longitude, double* easting,
                                           double* northing);
// Metres to radians; outputs written only on 0.
uint32_t Convert_Stereographic_To_Geodetic(double easting, double northing, double* latitude,
                                           double* longitude);

}  // namespace graticule
