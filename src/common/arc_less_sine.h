// x - sin x without the cancellation of its two terms near 0, for the
// pseudocylindrical projections whose auxiliary-angle equations meet the
// pole in a root where x and sin x agree to many digits.
#pragma once

#include <cmath>

namespace graticule {

// Below this the series is used; its first omitted term is then under 1e-19
// of the sum.
constexpr double ARC_LESS_SINE_SERIES_LIMIT = 0.1;

inline double Arc_Less_Sine(double x) {
  if (!(std::fabs(x) < ARC_LESS_SINE_SERIES_LIMIT)) return x - std::sin(x);
  const double x2 = x * x;
  // x^3/3! - x^5/5! + x^7/7! - x^9/9! + x^11/11!
  return x * x2 *
         (1.0 / 6.0 -
          x2 * (1.0 / 120.0 - x2 * (1.0 / 5040.0 - x2 * (1.0 / 362880.0 - x2 / 39916800.0))));
}

}  // namespace graticule
