/*
 * Derives e2 from the flattening and scales a; f = 0 returns a itself.
 */
#include "common/sphere.h"

namespace graticule {

double Authalic_Sphere_Radius(double a, double f) {
  const double e2 = 2.0 * f - f * f;
  const double e4 = e2 * e2;
  const double e6 = e4 * e2;
  return a * (1.0 - e2 / 6.0 - 17.0 * e4 / 360.0 - 67.0 * e6 / 3024.0);
}

}  // namespace graticule
