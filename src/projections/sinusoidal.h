// Sinusoidal projection on an ellipsoid. Bonne holds a value of this module
// for an origin latitude of 0.
#pragma once

#include <cstdint>

#include "common/angles.h"
#include "common/meridian_distance_series.h"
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

namespace projections {

// The parameters and the constants derived from them; the defaults are
// WGS 84 about the meridian 0.
struct Sinusoidal {
  double a = WGS84_A;
  double f = WGS84_F;
  double central_meridian = 0.0;  // normalised into (-pi, pi]
  double false_easting = 0.0;
  double false_northing = 0.0;
  double e2 = 0.00669437999014138;
  Meridian_Distance_Series series = Make_Meridian_Distance_Series(0.00669437999014138);
  Projection_Window window = Sinusoidal_Window(0.0);

  // Radians to metres.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// a (metres), f, central meridian (radians), false easting and northing
// (metres); on 0 writes the value, otherwise leaves it as it was.
uint32_t Make_Sinusoidal(double a, double f, double central_meridian, double false_easting,
                         double false_northing, Sinusoidal* value);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds.
uint32_t Set_Sinusoidal_Parameters(double a, double f, double central_meridian,
                                   double false_easting, double false_northing);
// The stored parameters, in the setter's order.
void Get_Sinusoidal_Parameters(double* a, double* f, double* central_meridian,
                               double* false_easting, double* false_northing);
uint32_t Convert_Geodetic_To_Sinusoidal(double latitude, double longitude, double* easting,
                                        double* northing);
uint32_t Convert_Sinusoidal_To_Geodetic(double easting, double northing, double* latitude,
                                        double* longitude);

}  // namespace graticule
