// The parameter set of the projections centred on an origin latitude and a
// central meridian with a false origin, on an ellipsoid given as a and f:
// its checks, in their fixed order, its storage and its getter.
#pragma once

#include <cstdint>

#include "common/angles.h"
#include "common/projection_window.h"

namespace graticule {

struct Projection_Origin {
  double a = WGS84_A;
  double f = WGS84_F;
  double origin_latitude = 0.0;
  double central_meridian = 0.0;  // normalised into (-pi, pi]
  double false_easting = 0.0;
  double false_northing = 0.0;
};

// Each module's own bits for the four checks.
struct Origin_Error_Bits {
  uint32_t semi_major_axis;
  uint32_t inverse_flattening;
  uint32_t origin_latitude;
  uint32_t central_meridian;
};

// Checks a, 1/f, the origin latitude and the central meridian in this order
// and returns the bits of those that fail (NaN fails every check).
uint32_t Check_Projection_Origin(double a, double f, double origin_latitude,
                                 double central_meridian, const Origin_Error_Bits& bits);

// The parameters as stored: the central meridian less 2 pi above pi.
Projection_Origin Make_Projection_Origin(double a, double f, double origin_latitude,
                                         double central_meridian, double false_easting,
                                         double false_northing);

// Writes the six parameters in the setters' order.
void Get_Projection_Origin(const Projection_Origin& origin, double* a, double* f,
                           double* origin_latitude, double* central_meridian, double* false_easting,
                           double* false_northing);

// The window of the polyconic and Cassini inverses: eastings by the full
// and the narrower half-width, the narrower on the side towards which the
// central meridian lies; northings from the forward at +latitude and
// -latitude on the meridian opposite the central meridian (pi for 0).
Projection_Window Opposite_Meridian_Window(uint32_t (*forward)(double, double, double*, double*),
                                           double latitude, const Projection_Origin& origin,
                                           double full_half_width, double narrow_half_width);

// The same window for a forward of any kind, such as a module value's own
// bound in a lambda.
template <class Forward>
Projection_Window Opposite_Meridian_Window(const Forward& forward, double latitude,
                                           const Projection_Origin& origin, double full_half_width,
                                           double narrow_half_width) {
  const double lon0 = origin.central_meridian;
  const double opposite = lon0 > 0.0 ? lon0 - PI : lon0 < 0.0 ? lon0 + PI : PI;
  double easting = 0.0;
  double north = 0.0;
  double south = 0.0;
  forward(latitude, opposite, &easting, &north);
  forward(-latitude, opposite, &easting, &south);
  Projection_Window window =
      Window_By_Central_Meridian(lon0, full_half_width, narrow_half_width, 0.0);
  window.min_northing = south - origin.false_northing;
  window.max_northing = north - origin.false_northing;
  return window;
}

}  // namespace graticule
