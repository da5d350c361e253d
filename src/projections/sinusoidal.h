// Sinusoidal projection on an ellipsoid. Bonne drives this module for an
// origin latitude of 0.
#pragma once

#include <cstdint>

#include "common/projection_window.h"

namespace graticule {

constexpr uint32_t SINU_LAT_ERROR = 0x0001;
constexpr uint32_t SINU_LON_ERROR = 0x0002;
constexpr uint32_t SINU_EASTING_ERROR = 0x0004;
constexpr uint32_t SINU_NORTHING_ERROR = 0x0008;
constexpr uint32_t SINU_CENT_MER_ERROR = 0x0020;
constexpr uint32_t SINU_A_ERROR = 0x0040;
constexpr uint32_t SINU_INV_F_ERROR = 0x0080;

// The inverse's window about the false origin for a central meridian
// (radians, normalised); Bonne takes it over at an origin latitude of 0.
Projection_Window Sinusoidal_Window(double central_meridian);

// a (metres), f, radians, metres; 0 means stored.
uint32_t Set_Sinusoidal_Parameters(double a, double f, double central_meridian,
                                   double false_easting, double false_northing);
// The stored parameters, in the setter's order.
void Get_Sinusoidal_Parameters(double* a, double* f, double* central_meridian,
                               double* false_easting, double* false_northing);
// Radians to metres.
uint32_t Convert_Geodetic_To_Sinusoidal(double latitude, double longitude, double* easting,
                                        double* northing);
// Metres to radians.
uint32_t Convert_Sinusoidal_To_Geodetic(double easting, double northing, double* latitude,
                                        double* longitude);

}  // namespace graticule
