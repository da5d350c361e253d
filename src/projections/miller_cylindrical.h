// Miller cylindrical projection of the Ra sphere.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t MILL_LAT_ERROR = 0x0001;
constexpr uint32_t MILL_LON_ERROR = 0x0002;
constexpr uint32_t MILL_EASTING_ERROR = 0x0004;
constexpr uint32_t MILL_NORTHING_ERROR = 0x0008;
constexpr uint32_t MILL_CENT_MER_ERROR = 0x0020;
constexpr uint32_t MILL_A_ERROR = 0x0040;
constexpr uint32_t MILL_INV_F_ERROR = 0x0080;

// a (metres), f, radians, metres; 0 means stored.
uint32_t Set_Miller_Cylindrical_Parameters(double a, double f, double central_meridian,
                                           double false_easting, double false_northing);
// The stored parameters, in the setter's order.
void Get_Miller_Cylindrical_Parameters(double* a, double* f, double* central_meridian,
                                       double* false_easting, double* false_northing);
// Radians to metres.
uint32_t Convert_Geodetic_To_Miller_Cylindrical(double latitude, double longitude, double* easting,
                                                double* northing);
// Metres to radians.
uint32_t Convert_Miller_Cylindrical_To_Geodetic(double easting, double northing, double* latitude,
                                                double* longitude);

}  // namespace graticule
