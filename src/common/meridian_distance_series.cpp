/*
 * Derives the distance and footpoint coefficients together from e2, then evaluates both directions
 * through the same Clenshaw sum. The footpoint takes the rectifying latitude, so a caller first
 * divides a distance by a times c0.
 */
#include "common/meridian_distance_series.h"

#include <cmath>

#include "common/sine_series.h"

namespace graticule {

Meridian_Distance_Series Make_Meridian_Distance_Series(double e2) {
  const double e4 = e2 * e2;
  const double e6 = e4 * e2;
  const double root = std::sqrt(1.0 - e2);
  // Zero for a sphere, which makes k1 to k4 zero and the footpoint mu itself.
  const double e1 = (1.0 - root) / (1.0 + root);
  const double e1_2 = e1 * e1;
  const double e1_3 = e1_2 * e1;
  const double e1_4 = e1_3 * e1;
  Meridian_Distance_Series s;
  s.c0 = 1.0 - e2 / 4.0 - 3.0 * e4 / 64.0 - 5.0 * e6 / 256.0;
  s.c1 = 3.0 * e2 / 8.0 + 3.0 * e4 / 32.0 + 45.0 * e6 / 1024.0;
  s.c2 = 15.0 * e4 / 256.0 + 45.0 * e6 / 1024.0;
  s.c3 = 35.0 * e6 / 3072.0;
  s.k1 = 3.0 * e1 / 2.0 - 27.0 * e1_3 / 32.0;
  s.k2 = 21.0 * e1_2 / 16.0 - 55.0 * e1_4 / 32.0;
  s.k3 = 151.0 * e1_3 / 96.0;
  s.k4 = 1097.0 * e1_4 / 512.0;
  return s;
}

double Meridian_Distance(const Meridian_Distance_Series& s, double a, double latitude,
                         double sin_latitude, double cos_latitude) {
  // Sine_Series adds its terms, so the alternating signs of the distance series go into the array.
  const double terms[] = {-s.c1, s.c2, -s.c3};
  return a * (s.c0 * latitude + Sine_Series(terms, sin_latitude, cos_latitude));
}

double Meridian_Distance(const Meridian_Distance_Series& s, double a, double latitude) {
  return Meridian_Distance(s, a, latitude, std::sin(latitude), std::cos(latitude));
}

double Footpoint_Latitude(const Meridian_Distance_Series& s, double mu) {
  // The order matters: entry i multiplies the sine of 2(i + 1) mu.
  const double terms[] = {s.k1, s.k2, s.k3, s.k4};
  return mu + Sine_Series(terms, std::sin(mu), std::cos(mu));
}

}  // namespace graticule
