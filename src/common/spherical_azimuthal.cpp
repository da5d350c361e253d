#include "common/spherical_azimuthal.h"

#include <cmath>

#include "common/sphere.h"

namespace graticule {

namespace {

// Beyond this sine (64 degrees) the latitude comes from its cosine too.
constexpr double NEAR_POLE_SINE = 0.9;

}  // namespace

Spherical_Centre Make_Spherical_Centre(double a, double f, double origin_latitude,
                                       double central_meridian, double false_easting,
                                       double false_northing) {
  Spherical_Centre centre;
  centre.origin = Make_Projection_Origin(a, f, origin_latitude, central_meridian, false_easting,
                                         false_northing);
  centre.Ra = Authalic_Sphere_Radius(a, f);
  centre.sin_lat0 = std::sin(origin_latitude);
  centre.cos_lat0 = std::cos(origin_latitude);
  if (std::fabs(std::fabs(origin_latitude) - PI_OVER_2) < 1e-10) {
    centre.polar = origin_latitude > 0.0 ? Polar_Aspect::North : Polar_Aspect::South;
  }
  return centre;
}

void Azimuthal_Point_At(double dx, double dy, double rho, double sin_c, double cos_c,
                        double sin_lat0, double cos_lat0, Polar_Aspect polar, double* latitude,
                        double* delta_longitude) {
  const double sine = cos_c * sin_lat0 + dy * sin_c * cos_lat0 / rho;
  if (std::fabs(sine) <= NEAR_POLE_SINE) {
    *latitude = std::asin(sine);
  } else {
    // Near a pole the sine of the latitude is next to 1 and asin would lose
    // up to 1.5e-8 rad; the cosine, the length of the point's projection on
    // the equator's plane, keeps every digit.
    const double east = dx * sin_c / rho;
    const double north = cos_c * cos_lat0 - dy * sin_c * sin_lat0 / rho;
    *latitude = std::atan2(sine, std::hypot(east, north));
  }
  switch (polar) {
    case Polar_Aspect::North:
      *delta_longitude = std::atan2(dx, -dy);
      break;
    case Polar_Aspect::South:
      *delta_longitude = std::atan2(dx, dy);
      break;
    case Polar_Aspect::None:
      *delta_longitude = std::atan2(dx * sin_c, rho * cos_lat0 * cos_c - dy * sin_c * sin_lat0);
      break;
  }
}

}  // namespace graticule
