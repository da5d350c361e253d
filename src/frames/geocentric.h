// Geodetic latitude, longitude and height to and from earth-centred,
// earth-fixed X, Y, Z on one ellipsoid.
#pragma once

#include <cstdint>

namespace graticule {

constexpr uint32_t GEOCENT_LAT_ERROR = 0x0001;
constexpr uint32_t GEOCENT_LON_ERROR = 0x0002;
constexpr uint32_t GEOCENT_A_ERROR = 0x0004;
constexpr uint32_t GEOCENT_INV_F_ERROR = 0x0008;

// Sets the ellipsoid (a in metres, flattening f); 0 means stored.
uint32_t Set_Geocentric_Parameters(double a, double f);
// Radians and metres to X, Y, Z in metres; outputs written only on 0.
uint32_t Convert_Geodetic_To_Geocentric(double latitude, double longitude, double height,
                                        double* x, double* y, double* z);
// X, Y, Z in metres to radians and metres; every input gives an output.
void Convert_Geocentric_To_Geodetic(double x, double y, double z, double* latitude,
                                    double* longitude, double* height);

}  // namespace graticule
