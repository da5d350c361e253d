// Mollweide projection of the Ra sphere.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t MOLL_LAT_ERROR = 0x0001;
constexpr uint32_t MOLL_LON_ERROR = 0x0002;
constexpr uint32_t MOLL_EASTING_ERROR = 0x0004;
constexpr uint32_t MOLL_NORTHING_ERROR = 0x0008;
constexpr uint32_t MOLL_CENT_MER_ERROR = 0x0020;
constexpr uint32_t MOLL_A_ERROR = 0x0040;
constexpr uint32_t MOLL_INV_F_ERROR = 0x0080;

// a (metres), f, radians, metres; 0 means stored.
uint32_t Set_Mollweide_Parameters(double a, double f, double central_meridian, double false_easting,
                                  double false_northing);
// The stored parameters, in the setter's order.
void Get_Mollweide_Parameters(double* a, double* f, double* central_meridian, double* false_easting,
                              double* false_northing);
// Radians to metres.
uint32_t Convert_Geodetic_To_Mollweide(double latitude, double longitude, double* easting,
                                       double* northing);
// Metres to radians.
uint32_t Convert_Mollweide_To_Geodetic(double easting, double northing, double* latitude,
                                       double* longitude);

}  // namespace graticule
