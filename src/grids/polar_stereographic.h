// Polar Stereographic on an ellipsoid, about either pole; UPS holds a value
// of it per cap.
#pragma once

#include <cstdint>

#include "common/angles.h"

namespace graticule {

constexpr uint32_t POLAR_LAT_ERROR = 0x0001;
constexpr uint32_t POLAR_LON_ERROR = 0x0002;
constexpr uint32_t POLAR_ORIGIN_LAT_ERROR = 0x0004;
constexpr uint32_t POLAR_ORIGIN_LON_ERROR = 0x0008;
constexpr uint32_t POLAR_EASTING_ERROR = 0x0010;
constexpr uint32_t POLAR_NORTHING_ERROR = 0x0020;
constexpr uint32_t POLAR_A_ERROR = 0x0040;
constexpr uint32_t POLAR_INV_F_ERROR = 0x0080;
constexpr uint32_t POLAR_RADIUS_ERROR = 0x0100;

}  // namespace graticule

namespace graticule::grids {

// One projection: its parameters and the constants derived from them. A
// southern projection is held as the northern one mirrored. The defaults are
// the module before any set: WGS 84 about the north pole, scale true at the
// pole, with rounded constants.
struct Polar_Stereo {
  double a = WGS84_A;
  double f = WGS84_F;
  double latitude_of_true_scale = PI_OVER_2;  // held as its magnitude
  double longitude_down_from_pole = 0.0;      // negated for a southern projection
  double false_easting = 0.0;
  double false_northing = 0.0;
  double two_a = 12756274.0;
  double e = 0.08181919084262188;
  double half_e = 0.040909595421311;
  // Used at a pole-centred projection (e4) or otherwise (mc, a_mc, tc).
  double e4 = 1.0033565552493;
  double mc = 1.0;
  double a_mc = 6378137.0;
  double tc = 1.0;
  // Half-widths of the inverse's window, and the radius it accepts.
  double delta_easting = 12713601.0;
  double delta_northing = 12713601.0;
  bool southern = false;

  // Radians to metres.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
};

// a (metres), f, latitude of true scale, longitude down from pole (radians),
// false easting and northing (metres). On error returns the bits of every
// failed check and leaves *value as it was.
uint32_t Make_Polar_Stereo(double a, double f, double latitude_of_true_scale,
                           double longitude_down_from_pole, double false_easting,
                           double false_northing, Polar_Stereo* value);

}  // namespace graticule::grids

// The one-caller-at-a-time module interface, over one value held here.
namespace graticule {

// a (metres), f, latitude of true scale, longitude down from pole (radians),
// false easting and northing (metres).
uint32_t Set_Polar_Stereo_Parameters(double a, double f, double latitude_of_true_scale,
                                     double longitude_down_from_pole, double false_easting,
                                     double false_northing);
// The stored parameters, in the setter's order.
void Get_Polar_Stereo_Parameters(double* a, double* f, double* latitude_of_true_scale,
                                 double* longitude_down_from_pole, double* false_easting,
                                 double* false_northing);
// Radians to metres.
uint32_t Convert_Geodetic_To_Polar_Stereo(double latitude, double longitude, double* easting,
                                          double* northing);
// Metres to radians.
uint32_t Convert_Polar_Stereo_To_Geodetic(double easting, double northing, double* latitude,
                                          double* longitude);

}  // namespace graticule
