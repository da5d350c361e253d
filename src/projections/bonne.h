// Bonne projection on an ellipsoid; with an origin latitude of 0 it is the
// Sinusoidal projection, and a value holds a Sinusoidal value for that case.
#pragma once

#include <cstdint>

#include "common/angles.h"
#include "common/meridian_distance_series.h"
#include "common/projection_origin.h"
#include "common/projection_window.h"
#include "projections/sinusoidal.h"

namespace graticule {

constexpr uint32_t BONN_LAT_ERROR = 0x0001;
constexpr uint32_t BONN_LON_ERROR = 0x0002;
constexpr uint32_t BONN_EASTING_ERROR = 0x0004;
constexpr uint32_t BONN_NORTHING_ERROR = 0x0008;
constexpr uint32_t BONN_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t BONN_CENT_MER_ERROR = 0x0020;
constexpr uint32_t BONN_A_ERROR = 0x0040;
constexpr uint32_t BONN_INV_F_ERROR = 0x0080;

namespace projections {

// The parameters and the constants derived from them; the defaults are
// WGS 84 with the origin at 45 degrees. At an origin latitude of 0 the
// cone's constants are not used and keep their defaults.
struct Bonne {
  // The inverse's window about the false origin off an origin latitude of 0.
  static constexpr Projection_Window WINDOW = {-20027474.0, 20027474.0, -20003932.0, 20003932.0};

  Projection_Origin origin = {WGS84_A, WGS84_F, PI_OVER_4, 0.0, 0.0, 0.0};
  double e2 = 0.00669437999014138;
  Meridian_Distance_Series series = Make_Meridian_Distance_Series(0.00669437999014138);
  double m1 = 0.70829317069372;              // cos phi0 / sqrt(1 - e2 sin^2 phi0)
  double origin_distance = 4984944.3782319;  // M1, the meridian distance of phi0
  double origin_radius = 6388838.2901211;    // P, the radius of the origin parallel
  Projection_Window window = WINDOW;
  // The projection at an origin latitude of 0, on the same parameters.
  Sinusoidal sinusoidal;

  // Radians to metres.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// a (metres), f, origin latitude and central meridian (radians), false
// easting and northing (metres); on 0 writes the value, otherwise leaves it
// as it was.
uint32_t Make_Bonne(double a, double f, double origin_latitude, double central_meridian,
                    double false_easting, double false_northing, Bonne* value);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds. At
// an origin latitude of 0 the setter also sets the Sinusoidal module's own
// parameters, as this interface always has.
uint32_t Set_Bonne_Parameters(double a, double f, double origin_latitude, double central_meridian,
                              double false_easting, double false_northing);
// The stored parameters, in the setter's order.
void Get_Bonne_Parameters(double* a, double* f, double* origin_latitude, double* central_meridian,
                          double* false_easting, double* false_northing);
uint32_t Convert_Geodetic_To_Bonne(double latitude, double longitude, double* easting,
                                   double* northing);
uint32_t Convert_Bonne_To_Geodetic(double easting, double northing, double* latitude,
                                   double* longitude);

}  // namespace graticule
