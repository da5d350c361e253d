/*
 * Converts between geodetic and authalic latitude with constants derived from e2.
 * Make_Authalic_Latitude_Series fills the struct that the other functions read; Authalic_Q and
 * Authalic_Colatitude lead from geodetic towards authalic latitude, and Latitude_From_Authalic
 * returns by a truncated series, so a round trip is approximate.
 */
#include "common/authalic_latitude_series.h"

#include <cmath>

#include "common/sine_series.h"

namespace graticule {

Authalic_Latitude_Series Make_Authalic_Latitude_Series(double e2) {
  const double e4 = e2 * e2;
  const double e6 = e4 * e2;
  Authalic_Latitude_Series s;
  s.e2 = e2;
  s.e = std::sqrt(e2);
  s.one_minus_e2 = 1.0 - e2;
  s.one_over_2e = 1.0 / (2.0 * s.e);
  // Authalic_Q reads e, e2, one_minus_e2 and one_over_2e, so these must be set first.
  s.qp = Authalic_Q(s, 1.0);
  s.b1 = e2 / 3.0 + 31.0 * e4 / 180.0 + 517.0 * e6 / 5040.0;
  s.b2 = 23.0 * e4 / 360.0 + 251.0 * e6 / 3780.0;
  s.b3 = 761.0 * e6 / 45360.0;
  return s;
}

double Authalic_Q(const Authalic_Latitude_Series& s, double sin_latitude) {
  const double es = s.e * sin_latitude;
  return s.one_minus_e2 * (sin_latitude / (1.0 - s.e2 * sin_latitude * sin_latitude) -
                           s.one_over_2e * std::log((1.0 - es) / (1.0 + es)));
}

// At colatitude 0 the result is 0; at pi/2 shortfall equals qp, giving 2 asin(sqrt(1/2)) = pi/2.
double Authalic_Colatitude(const Authalic_Latitude_Series& s, double colatitude) {
  const double half_sine = std::sin(colatitude / 2.0);
  const double one_less_sine = 2.0 * half_sine * half_sine;  // 1 - sin |phi|
  const double sine = 1.0 - one_less_sine;
  // qp - q = (1 - s)(1 + e2 s) / (1 - e2 s^2) + (1 - e2)/e atanh(e (1 - s) / (1 - e2 s)).
  const double shortfall =
      one_less_sine * (1.0 + s.e2 * sine) / (1.0 - s.e2 * sine * sine) +
      s.one_minus_e2 / s.e * std::atanh(s.e * one_less_sine / (1.0 - s.e2 * sine));
  // 1 - sin beta = (qp - q) / qp = 2 sin^2((pi/2 - beta) / 2).
  return 2.0 * std::asin(std::sqrt(shortfall / (2.0 * s.qp)));
}

double Latitude_From_Authalic(const Authalic_Latitude_Series& s, double beta) {
  const double terms[] = {s.b1, s.b2, s.b3};
  return beta + Sine_Series(terms, std::sin(beta), std::cos(beta));
}

}  // namespace graticule
