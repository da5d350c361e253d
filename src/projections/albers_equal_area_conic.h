// Albers equal-area conic projection of the ellipsoid, one or two standard
// parallels. Angles in radians, lengths in metres.
#pragma once

#include <cstdint>

#include "common/angles.h"
#include "common/projection_origin.h"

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

namespace projections {

// The parameters and the cone derived from them; the defaults are WGS 84
// with the origin at 45 degrees and standard parallels at 40 and 50.
struct Albers_Equal_Area_Conic {
  Projection_Origin origin = {WGS84_A, WGS84_F, 0.7853981633974483, 0.0, 0.0, 0.0};
  double std_parallel_1 = 0.6981317007977318;
  double std_parallel_2 = 0.8726646259971648;
  double e2 = 0.0066943799901413165;
  double e = 0.081819190842621486;
  double one_minus_e2 = 0.99330562000985867;
  double two_e = 0.16363838168524297;
  double n = 0.70443998701755972;  // the cone constant
  double c = 1.489662690885037;
  double a_over_n = 9054194.9882822465;
  double rho0 = 6388749.339106313;  // radius of the origin latitude's parallel
  double qp = 1.9955310875028376;   // q at the pole

  // Radians to metres; outputs written only on 0.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians; outputs written only on 0.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// Ellipsoid (a, f), origin latitude, central meridian, the two standard
// parallels and the false origin; on 0 writes the value, otherwise leaves
// it as it was.
uint32_t Make_Albers_Equal_Area_Conic(double a, double f, double origin_latitude,
                                      double central_meridian, double std_parallel_1,
                                      double std_parallel_2, double false_easting,
                                      double false_northing, Albers_Equal_Area_Conic* value);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds.
uint32_t Set_Albers_Equal_Area_Conic_Parameters(double a, double f, double origin_latitude,
                                                double central_meridian, double std_parallel_1,
                                                double std_parallel_2, double false_easting,
                                                double false_northing);
// The stored parameters, in the setter's order.
void Get_Albers_Equal_Area_Conic_Parameters(double* a, double* f, double* origin_latitude,
                                            double* central_meridian, double* std_parallel_1,
                                            double* std_parallel_2, double* false_easting,
                                            double* false_northing);
uint32_t Convert_Geodetic_To_Albers_Equal_Area_Conic(double latitude, double longitude,
                                                     double* easting, double* northing);
uint32_t Convert_Albers_Equal_Area_Conic_To_Geodetic(double easting, double northing,
                                                     double* latitude, double* longitude);

}  // namespace graticule
