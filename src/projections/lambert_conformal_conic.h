// Lambert Conformal Conic on an ellipsoid, with one or two standard
// parallels. Ney's drives this module with parameters of its own.
#pragma once

#include <cstdint>

#include "common/angles.h"
#include "common/projection_origin.h"

namespace graticule {

constexpr uint32_t LAMBERT_LAT_ERROR = 0x0001;
constexpr uint32_t LAMBERT_LON_ERROR = 0x0002;
constexpr uint32_t LAMBERT_EASTING_ERROR = 0x0004;
constexpr uint32_t LAMBERT_NORTHING_ERROR = 0x0008;
constexpr uint32_t LAMBERT_FIRST_STDP_ERROR = 0x0010;
constexpr uint32_t LAMBERT_SECOND_STDP_ERROR = 0x0020;
constexpr uint32_t LAMBERT_ORIGIN_LAT_ERROR = 0x0040;
constexpr uint32_t LAMBERT_CENT_MER_ERROR = 0x0080;
constexpr uint32_t LAMBERT_A_ERROR = 0x0100;
constexpr uint32_t LAMBERT_INV_F_ERROR = 0x0200;
constexpr uint32_t LAMBERT_HEMISPHERE_ERROR = 0x0400;    // parallels equal and opposite
constexpr uint32_t LAMBERT_FIRST_SECOND_ERROR = 0x0800;  // both parallels zero

namespace projections {

// The parameters and the cone derived from them; the defaults are WGS 84
// with the origin at 45 degrees and standard parallels at 40 and 50, the
// cone derived from them exactly as a make derives it.
struct Lambert_Conformal_Conic {
  Projection_Origin origin = {WGS84_A, WGS84_F, 0.7853981633974483, 0.0, 0.0, 0.0};
  double std_parallel_1 = 0.6981317007977318;
  double std_parallel_2 = 0.8726646259971648;
  double e = 0.081819190842621486;
  double e_over_2 = 0.040909595421310743;
  double n = 0.70802074516364621;  // the cone constant
  double aF = 11824032.632987609;
  double rho0 = 6356377.2706903452;  // radius of the origin latitude's parallel

  // Radians to metres.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
  // The angle of a longitude's meridian about the apex, n (lambda - lambda0).
  double Theta(double longitude) const;
};

// a (metres), f, origin latitude, central meridian, standard parallels
// (radians), false easting and northing (metres); on 0 writes the value,
// otherwise leaves it as it was.
uint32_t Make_Lambert_Conformal_Conic(double a, double f, double origin_latitude,
                                      double central_meridian, double std_parallel_1,
                                      double std_parallel_2, double false_easting,
                                      double false_northing, Lambert_Conformal_Conic* value);

// Forward's checks of latitude and longitude alone: 0, or their bits.
uint32_t Lambert_Forward_Errors(double latitude, double longitude);

// A latitude within 1e-10 rad of a pole, which Forward takes as the pole:
// the apex, or no image for the other one.
bool At_A_Pole(double latitude);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds.
uint32_t Set_Lambert_Conformal_Conic_Parameters(double a, double f, double origin_latitude,
                                                double central_meridian, double std_parallel_1,
                                                double std_parallel_2, double false_easting,
                                                double false_northing);
// The stored parameters, in the setter's order.
void Get_Lambert_Conformal_Conic_Parameters(double* a, double* f, double* origin_latitude,
                                            double* central_meridian, double* std_parallel_1,
                                            double* std_parallel_2, double* false_easting,
                                            double* false_northing);
uint32_t Convert_Geodetic_To_Lambert_Conformal_Conic(double latitude, double longitude,
                                                     double* easting, double* northing);
uint32_t Convert_Lambert_Conformal_Conic_To_Geodetic(double easting, double northing,
                                                     double* latitude, double* longitude);

}  // namespace graticule
