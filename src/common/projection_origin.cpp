/*
 * Checks, stores and reads back the parameters that the projections share, and sizes an inverse
 * window from them. Checking and storing are separate steps: Make_Projection_Origin tests nothing,
 * so values need to pass Check_Projection_Origin first.
 */
#include "common/projection_origin.h"

#include "common/checks.h"

namespace graticule {

uint32_t Check_Projection_Origin(double a, double f, double origin_latitude,
                                 double central_meridian, const Origin_Error_Bits& bits) {
  // Failures accumulate, so one call reports every bad parameter; 0 means that all passed.
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= bits.semi_major_axis;
  if (!Valid_Inverse_Flattening(f)) error |= bits.inverse_flattening;
  if (!Valid_Latitude(origin_latitude)) error |= bits.origin_latitude;
  if (!Valid_Longitude(central_meridian)) error |= bits.central_meridian;
  return error;
}

// A central meridian of 3 pi/2 is stored as -pi/2, so the getter can return another value than was
// given.
Projection_Origin Make_Projection_Origin(double a, double f, double origin_latitude,
                                         double central_meridian, double false_easting,
                                         double false_northing) {
  return {a,
          f,
          origin_latitude,
          Normalise_Central_Meridian(central_meridian),
          false_easting,
          false_northing};
}

// Writes through every pointer without a test, so none may be null.
void Get_Projection_Origin(const Projection_Origin& origin, double* a, double* f,
                           double* origin_latitude, double* central_meridian, double* false_easting,
                           double* false_northing) {
  *a = origin.a;
  *f = origin.f;
  *origin_latitude = origin.origin_latitude;
  *central_meridian = origin.central_meridian;
  *false_easting = origin.false_easting;
  *false_northing = origin.false_northing;
}

Projection_Window Opposite_Meridian_Window(uint32_t (*forward)(double, double, double*, double*),
                                           double latitude, const Projection_Origin& origin,
                                           double full_half_width, double narrow_half_width) {
  // The explicit template argument selects the header's template; without it the call would choose
  // this overload again and never end.
  return Opposite_Meridian_Window<decltype(forward)>(forward, latitude, origin, full_half_width,
                                                     narrow_half_width);
}

}  // namespace graticule
