#include "common/spherical_azimuthal.h"

#include <algorithm>
#include <cmath>

#include "common/sphere.h"

namespace graticule {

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
  *latitude = std::asin(std::max(-1.0, std::min(1.0, sine)));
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
