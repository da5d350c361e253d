// Azimuthal equidistant projection of the Ra sphere, any aspect. Angles in
// radians, lengths in metres.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t AZEQ_LAT_ERROR = 0x0001;
constexpr uint32_t AZEQ_LON_ERROR = 0x0002;
constexpr uint32_t AZEQ_EASTING_ERROR = 0x0004;
constexpr uint32_t AZEQ_NORTHING_ERROR = 0x0008;
constexpr uint32_t AZEQ_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t AZEQ_CENT_MER_ERROR = 0x0020;
constexpr uint32_t AZEQ_A_ERROR = 0x0040;
constexpr uint32_t AZEQ_INV_F_ERROR = 0x0080;
constexpr uint32_t AZEQ_PROJECTION_ERROR = 0x0100;

// Sets ellipsoid (a, f), the centre (origin latitude, central meridian) and
// the false origin; 0 means stored.
uint32_t Set_Azimuthal_Equidistant_Parameters(double a, double f, double origin_latitude,
                                              double central_meridian, double false_easting,
                                              double false_northing);
// The stored parameters, in the setter's order.
void Get_Azimuthal_Equidistant_Parameters(double* a, double* f, double* origin_latitude,
                                          double* central_meridian, double* false_easting,
                                          double* false_northing);
// Radians to metres; outputs written only on 0 (the centre's antipode, which
// projects into a circle, gives AZEQ_PROJECTION_ERROR).
uint32_t Convert_Geodetic_To_Azimuthal_Equidistant(double latitude, double longitude,
                                                   double* easting, double* northing);
// Metres to radians; outputs written only on 0.
uint32_t Convert_Azimuthal_Equidistant_To_Geodetic(double easting, double northing,
                                                   double* latitude, double* longitude);

}  // namespace graticule
