/*
 * Splits off the fraction with modf, so 2.5 gives 2, 3.5 gives 4 and 2.6 gives 3.
 */
#include "common/rounding.h"

#include <cmath>

namespace graticule {

double Round_Half_Even(double value) {
  double integer_part = 0.0;
  const double fraction = std::modf(value, &integer_part);
  if (fraction > 0.5) return integer_part + 1.0;
  if (fraction == 0.5 && std::fmod(integer_part, 2.0) != 0.0) return integer_part + 1.0;
  return integer_part;
}

}  // namespace graticule
