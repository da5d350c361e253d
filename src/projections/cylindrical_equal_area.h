// Normal-aspect cylindrical equal-area projection on an ellipsoid, true to
// scale along the standard parallel.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t CYEQ_LAT_ERROR = 0x0001;
constexpr uint32_t CYEQ_LON_ERROR = 0x0002;
constexpr uint32_t CYEQ_EASTING_ERROR = 0x0004;
constexpr uint32_t CYEQ_NORTHING_ERROR = 0x0008;
constexpr uint32_t CYEQ_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t CYEQ_CENT_MER_ERROR = 0x0020;
constexpr uint32_t CYEQ_A_ERROR = 0x0040;
constexpr uint32_t CYEQ_INV_F_ERROR = 0x0080;

// a (metres), f, standard parallel and central meridian (radians), metres;
// 0 means stored.
uint32_t Set_Cylindrical_Equal_Area_Parameters(double a, double f, double origin_latitude,
                                               double central_meridian, double false_easting,
                                               double false_northing);
// The stored parameters, in the setter's order.
void Get_Cylindrical_Equal_Area_Parameters(double* a, double* f, double* origin_latitude,
                                           double* central_meridian, double* false_easting,
                                           double* false_northing);
// Radians to metres.
uint32_t Convert_Geodetic_To_Cylindrical_Equal_Area(double latitude, double longitude,
                                                    double* easting, double* northing);
// Metres to radians.
uint32_t Convert_Cylindrical_Equal_Area_To_Geodetic(double easting, double northing,
                                                    double* latitude, double* longitude);

}  // namespace graticule
