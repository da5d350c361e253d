// Albers equal-area conic projection of the ellipsoid, one or two standard
// parallels. Angles in radians, lengths in metres.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t ALBERS_LAT_ERROR = 0x0001;
constexpr uint32_t ALBERS_LON_ERROR = 0x0002;
constexpr uint32_t ALBERS_EASTING_ERROR = 0x0004;
constexpr uint32_t ALBERS_NORTHING_ERROR = 0x0008;
constexpr uint32_t ALBERS_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t ALBERS_CENT_MER_ERROR = 0x0020;
constexpr uint32_t ALBERS_A_ERROR = 0x0040;
constexpr uint32_t ALBERS_INV_F_ERROR = 0x0080;
constexpr uint32_t ALBERS_FIRST_STDP_ERROR = 0x0100;
constexpr uint32_t ALBERS_SECOND_STDP_ERROR = 0x0200;
constexpr uint32_t ALBERS_FIRST_SECOND_ERROR = 0x0400;
constexpr uint32_t ALBERS_HEMISPHERE_ERROR = 0x0800;

// Sets ellipsoid (a, f), origin latitude, central meridian, the two standard
// parallels and the false origin; 0 means stored.
uint32_t Set_Albers_Equal_Area_Conic_Parameters(double a, double f, double origin_latitude,
                                                double central_meridian, double std_parallel_1,
                                                double std_parallel_2, double false_easting,
                                                double false_northing);
// The stored parameters, in the setter's order.
void Get_Albers_Equal_Area_Conic_Parameters(double* a, double* f, double* origin_latitude,
                                            double* central_meridian, double* std_parallel_1,
                                            double* std_parallel_2, double* false_easting,
                                            double* false_northing);
// Radians to metres; outputs written only on 0.
uint32_t Convert_Geodetic_To_Albers_Equal_Area_Conic(double latitude, double longitude,
                                                     double* easting, double* northing);
// Metres to radians; outputs written only on 0.
uint32_t Convert_Albers_Equal_Area_Conic_To_Geodetic(double easting, double northing,
                                                     double* latitude, double* longitude);

}  // namespace graticule
