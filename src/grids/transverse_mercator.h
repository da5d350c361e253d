// Transverse Mercator on an ellipsoid, by series to the eighth power of the
// longitude difference. UTM and British National Grid hold values of it.
#pragma once

#include <cstdint>

#include "common/angles.h"

namespace graticule {

constexpr uint32_t TRANMERC_LAT_ERROR = 0x0001;
constexpr uint32_t TRANMERC_LON_ERROR = 0x0002;
constexpr uint32_t TRANMERC_EASTING_ERROR = 0x0004;
constexpr uint32_t TRANMERC_NORTHING_ERROR = 0x0008;
constexpr uint32_t TRANMERC_ORIGIN_LAT_ERROR = 0x0010;
constexpr uint32_t TRANMERC_CENT_MER_ERROR = 0x0020;
constexpr uint32_t TRANMERC_A_ERROR = 0x0040;
constexpr uint32_t TRANMERC_INV_F_ERROR = 0x0080;
constexpr uint32_t TRANMERC_SCALE_FACTOR_ERROR = 0x0100;
constexpr uint32_t TRANMERC_LON_WARNING = 0x0200;

}  // namespace graticule

namespace graticule::grids {

// One projection: its parameters and the constants derived from them. The
// defaults are the module before any set: WGS 84 about the equator and the
// Greenwich meridian at scale 1, with rounded constants (not derived from a
// and f) and a window of 40,000 km each way.
struct Transverse_Mercator {
  double a = WGS84_A;
  double f = WGS84_F;
  double origin_latitude = 0.0;
  double central_meridian = 0.0;  // normalised into (-pi, pi]
  double false_easting = 0.0;
  double false_northing = 0.0;
  double scale_factor = 1.0;
  double e2 = 0.00669437999014138;
  double ep2 = 0.0067394967565869;
  // Coefficients of the meridian distance series.
  double a0 = 6367449.1458008;
  double a2 = 16038.508696861;
  double a4 = 16.832613334334;
  double a6 = 0.021984404273757;
  double a8 = 3.1148371319283e-05;
  // Half-widths of the inverse's input window.
  double delta_easting = 40000000.0;
  double delta_northing = 40000000.0;
  // Meridian distance of the origin latitude.
  double origin_meridian_distance = 0.0;

  // Radians to metres; TRANMERC_LON_WARNING beyond 9 degrees from the
  // central meridian.
  uint32_t Forward(double latitude, double longitude, double* easting, double* northing) const;
  // Metres to radians, with the same warning.
  uint32_t Inverse(double easting, double northing, double* latitude, double* longitude) const;
  // Forward's checks and what it projects: on 0 or TRANMERC_LON_WARNING, the
  // longitude difference from the central meridian, wrapped, and snapped to
  // 0 where it is round-off of the meridian itself (a band of 2e-10 rad
  // moved points up to 1.3 mm onto the false easting); else the bits of the
  // failed checks.
  uint32_t Forward_Longitude_Difference(double latitude, double longitude, double* dlam) const;
  // The same difference for a point known to pass the checks.
  double Snapped_Longitude_Difference(double longitude) const;
  // The inverse's checks of its window alone: 0, or the bits Inverse returns.
  uint32_t Inverse_Window_Errors(double easting, double northing) const;
};

// a (metres), f, radians, metres, scale factor. On error returns the bits of
// every failed check and leaves *value as it was.
uint32_t Make_Transverse_Mercator(double a, double f, double origin_latitude,
                                  double central_meridian, double false_easting,
                                  double false_northing, double scale_factor,
                                  Transverse_Mercator* value);

// The same projection on the ellipsoid of `ellipsoid` (a value made by either
// Make function) with another origin, bit for bit what
// Make_Transverse_Mercator gives on its a and f, without deriving the
// ellipsoid's constants again.
uint32_t Make_Transverse_Mercator_On(const Transverse_Mercator& ellipsoid,
                                     double origin_latitude, double central_meridian,
                                     double false_easting, double false_northing,
                                     double scale_factor, Transverse_Mercator* value);

}  // namespace graticule::grids

// The one-caller-at-a-time module interface, over one value held here.
namespace graticule {

// a (metres), f, radians, metres, scale factor; 0 means stored.
uint32_t Set_Transverse_Mercator_Parameters(double a, double f, double origin_latitude,
                                            double central_meridian, double false_easting,
                                            double false_northing, double scale_factor);
// The stored parameters, in the setter's order.
void Get_Transverse_Mercator_Parameters(double* a, double* f, double* origin_latitude,
                                        double* central_meridian, double* false_easting,
                                        double* false_northing, double* scale_factor);
// Radians to metres.
uint32_t Convert_Geodetic_To_Transverse_Mercator(double latitude, double longitude,
                                                 double* easting, double* northing);
// Metres to radians.
uint32_t Convert_Transverse_Mercator_To_Geodetic(double easting, double northing,
                                                 double* latitude, double* longitude);

}  // namespace graticule
