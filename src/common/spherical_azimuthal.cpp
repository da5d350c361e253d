#include "common/spherical_azimuthal.h"

#include <algorithm>
#include <cmath>

namespace graticule {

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
