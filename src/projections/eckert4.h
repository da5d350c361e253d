// Eckert IV projection of the Ra sphere.
#pragma once

#include <cstdint>

#include "common/angles.h"
#include "common/projection_window.h"

namespace graticule {

constexpr uint32_t ECK4_LAT_ERROR = 0x0001;
constexpr uint32_t ECK4_LON_ERROR = 0x0002;
constexpr uint32_t ECK4_EASTING_ERROR = 0x0004;
constexpr uint32_t ECK4_NORTHING_ERROR = 0x0008;
constexpr uint32_t ECK4_CENT_MER_ERROR = 0x0020;
constexpr uint32_t ECK4_A_ERROR = 0x0040;
constexpr uint32_t ECK4_INV_F_ERROR = 0x0080;

namespace projections {

// The parameters and the constants derived from them; the defaults are
// WGS 84's sphere about the meridian 0.
struct Eckert4 {
  // The inverse's window about the false origin, the same on every
  // ellipsoid: easting offsets on the two sides, or on the side that a
  // central meridian off 0 shortens; northing offsets.
  static constexpr double EASTING_OFFSET = 16902288.0;
  static constexpr double REDUCED_EASTING_OFFSET = 16808386.0;
  static constexpr double NORTHING_OFFSET = 8451144.0;

  double a = WGS84_A;
  double f = WGS84_F;
  double central_meridian = 0.0;  // normalised into (-pi, pi]
  double false_easting = 0.0;
  double false_northing = 0.0;
  double kx = 2690082.6043273;  // Ra 2 / sqrt(pi (4 + pi)), to seven decimals
  double ky = 8451143.5741087;  // Ra 2 sqrt(pi / (4 + pi)), to seven decimals
  Projection_Window window = {-EASTING_OFFSET, EASTING_OFFSET, -NORTHING_OFFSET, NORTHING_OFFSET};

  // Radians to metres.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// a (metres), f, central meridian (radians), false easting and northing
// (metres); on 0 writes the value, otherwise leaves it as it was.
uint32_t Make_Eckert4(double a, double f, double central_meridian, double false_easting,
                      double false_northing, Eckert4* value);

}  // namespace projections

// The module interface of one caller at a time, over one value it holds.
uint32_t Set_Eckert4_Parameters(double a, double f, double central_meridian, double false_easting,
                                double false_northing);
// The stored parameters, in the setter's order.
void Get_Eckert4_Parameters(double* a, double* f, double* central_meridian, double* false_easting,
                            double* false_northing);
uint32_t Convert_Geodetic_To_Eckert4(double latitude, double longitude, double* easting,
                                     double* northing);
uint32_t Convert_Eckert4_To_Geodetic(double easting, double northing, double* latitude,
                                     double* longitude);

}  // namespace graticule
