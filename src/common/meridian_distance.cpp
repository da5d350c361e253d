/*
 * Splits the meridian arc into coefficients that depend on e2 alone and a sum evaluated for each
 * latitude.
 */
#include "common/meridian_distance.h"

#include <cmath>

namespace graticule {

Meridian_Series Meridian_Series_For(double e2) {
  // For e2 = 0 the coefficients are 1, 0, 0, 0, and the arc is the latitude itself.
  const double e4 = e2 * e2;
  const double e6 = e4 * e2;
  return {1.0 - e2 / 4.0 - 3.0 * e4 / 64.0 - 5.0 * e6 / 256.0,
          3.0 * e2 / 8.0 + 3.0 * e4 / 32.0 + 45.0 * e6 / 1024.0,
          15.0 * e4 / 256.0 + 45.0 * e6 / 1024.0, 35.0 * e6 / 3072.0};
}

double Meridian_Arc(const Meridian_Series& series, double latitude) {
  return series.c0 * latitude - series.c1 * std::sin(2.0 * latitude) +
         series.c2 * std::sin(4.0 * latitude) - series.c3 * std::sin(6.0 * latitude);
}

}  // namespace graticule
