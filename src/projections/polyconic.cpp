// American polyconic projection of the ellipsoid: latitude and longitude in
// radians to easting and northing in metres. Every parallel is the arc of
// its own tangent cone, true to scale, and the central meridian is true to
// scale. The inverse solves for the latitude by a damped Newton step, which
// converges where the plain step diverges, slowly (up to some fifteen
// thousand steps) far from the central meridian; plain Newton steps on the
// equation times cos phi then take it to the root.
#include "projections/polyconic.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/meridian_distance_series.h"
#include "common/projection_origin.h"
#include "common/projection_window.h"
#include "common/round_off.h"

namespace graticule::projections {

namespace {

// Latitude of the setter's northing limits, 41 degrees.
constexpr double LIMIT_LATITUDE = 0.715584993317675;
constexpr double LATITUDE_TOLERANCE = 1e-12;
// Well above the fifteen thousand steps of the slowest valid points.
constexpr int MAX_LATITUDE_STEPS = 100000;
// Latitudes closer to a pole than this (64 micrometres) give the central
// meridian.
constexpr double POLE_BAND = 1e-11;
// Newton steps that polish the damped iteration's latitude: a few where they
// converge quadratically, some forty where they halve the distance first.
constexpr int POLISH_STEPS = 64;
constexpr double POLISH_TOLERANCE = 1e-15;

// d(M/a)/d phi of the meridian distance series.
double Meridian_Slope(const Meridian_Distance_Series& m, double phi) {
  return m.c0 - 2.0 * m.c1 * std::cos(2.0 * phi) + 4.0 * m.c2 * std::cos(4.0 * phi) -
         6.0 * m.c3 * std::cos(6.0 * phi);
}

// Plain Newton steps on h(phi) = cos phi (D - K (D^2 + x^2) / 2) = 0, where
// D = A - M(phi)/a and K = sqrt(1 - e^2 sin^2 phi) tan phi: the latitude's
// equation times cos phi, smooth up to the poles. They take the damped
// iteration's latitude, which stops while its steps still shrink slowly and
// can lie metres off near the poles and far from the central meridian, to
// the root. Next to a pole the root is nearly double and the steps halve the
// distance until they close in; where they do not settle (at the pole's own
// image h' vanishes) the latitude with the least |h| is kept.
double Polish_Latitude(const Meridian_Distance_Series& m, double e2, double A, double x,
                       double phi) {
  double polished = phi;
  double best = phi;
  double best_h = HUGE_VAL;
  for (int i = 0; i < POLISH_STEPS; ++i) {
    const double s = std::sin(polished);
    const double c = std::cos(polished);
    const double W = std::sqrt(1.0 - e2 * s * s);
    const double D = A - Meridian_Distance(m, 1.0, polished);
    const double dMa = Meridian_Slope(m, polished);
    const double q = D * D + x * x;
    const double h = c * D - 0.5 * W * s * q;
    if (!(std::fabs(h) < best_h)) break;  // no progress, or NaN
    best = polished;
    best_h = std::fabs(h);
    const double dh =
        -s * D - c * dMa - 0.5 * c * (1.0 - 2.0 * e2 * s * s) / W * q + W * s * D * dMa;
    const double step = h / dh;
    if (!Is_Finite(step)) break;
    polished -= step;
    if (std::fabs(step) <= POLISH_TOLERANCE) return polished;
  }
  return best;
}

}  // namespace

uint32_t Make_Polyconic(double a, double f, double origin_latitude, double central_meridian,
                        double false_easting, double false_northing, Polyconic* value) {
  const uint32_t error = Check_Projection_Origin(
      a, f, origin_latitude, central_meridian,
      {POLY_A_ERROR, POLY_INV_F_ERROR, POLY_ORIGIN_LAT_ERROR, POLY_CENT_MER_ERROR});
  if (error) return error;
  Polyconic made;
  made.origin = Make_Projection_Origin(a, f, origin_latitude, central_meridian, false_easting,
                                       false_northing);
  made.e2 = 2.0 * f - f * f;
  made.series = Make_Meridian_Distance_Series(made.e2);
  made.M0 = Meridian_Distance(made.series, a, origin_latitude);

  made.window = Opposite_Meridian_Window(
      [&made](double latitude, double longitude, double* easting, double* northing) {
        return made.Forward(latitude, longitude, easting, northing);
      },
      LIMIT_LATITUDE, made.origin, 20037509.0, 19926189.0);
  *value = made;
  return 0;
}

uint32_t Polyconic::Forward(double latitude, double longitude, double* easting,
                            double* northing) const {
  uint32_t bits = 0;
  if (!Valid_Latitude(latitude)) bits |= POLY_LAT_ERROR;
  if (!Valid_Longitude(longitude)) bits |= POLY_LON_ERROR;
  if (bits) return bits;
  const double dlon = Wrap_Longitude(longitude - origin.central_meridian);
  if (std::fabs(dlon) > PI_OVER_2) bits |= POLY_LON_WARNING;
  const double a = origin.a;
  const double s = std::sin(latitude);
  const double n_cot = a / std::sqrt(1.0 - e2 * s * s) / std::tan(latitude);
  // Within about 1e-302 rad of the equator N cot phi overflows; there the
  // equator's own formulas are exact to far below a nanometre.
  if (latitude == 0.0 || !Is_Finite(n_cot)) {
    *easting = a * dlon + origin.false_easting;
    *northing = origin.false_northing - M0;
    return bits;
  }
  const double E = dlon * s;
  *easting = n_cot * std::sin(E) + origin.false_easting;
  // 1 - cos E as 2 sin^2(E/2): next to the equator E is tiny and N cot phi
  // huge, and the difference would lose millimetres.
  const double half_sin = std::sin(E / 2.0);
  *northing = Meridian_Distance(series, origin.a, latitude) - M0 +
              n_cot * 2.0 * half_sin * half_sin + origin.false_northing;
  return bits;
}

uint32_t Polyconic::Inverse(double easting, double northing, double* latitude,
                            double* longitude) const {
  const double fe = origin.false_easting;
  const double fn = origin.false_northing;
  const uint32_t error =
      Window_Bits(window, fe, fn, easting, northing, POLY_EASTING_ERROR, POLY_NORTHING_ERROR);
  if (error) return error;
  const double a = origin.a;
  const double lon0 = origin.central_meridian;
  const double dy = northing - fn;
  const double x = (easting - fe) / a;

  // On the equator's northing (to round-off) the iteration would divide 0 by 0.
  if (std::fabs(M0 + dy) < a * ROUND_OFF_ANGLE) {
    *latitude = 0.0;
    *longitude = Wrap_Clamp_Longitude(x + lon0);
    return 0;
  }
  const double A = (M0 + dy) / a;
  const double B = x * x + A * A;
  const Meridian_Distance_Series& m = series;
  double phi = A;
  double K = 0.0;
  double step = 1.0;
  int steps = 0;
  while (std::fabs(step) > LATITUDE_TOLERANCE) {
    if (++steps > MAX_LATITUDE_STEPS) {
      // Next to a pole the damped step can crawl without end; plain Newton
      // steps from where it got to may still find the latitude.
      const double polished = Polish_Latitude(series, e2, A, x, phi);
      if (polished == phi || !Is_Finite(polished)) return POLY_EASTING_ERROR | POLY_NORTHING_ERROR;
      phi = polished;
      break;
    }
    const double sin_phi = std::sin(phi);
    K = std::sqrt(1.0 - e2 * sin_phi * sin_phi) * std::tan(phi);
    // S in place of sin 2 phi and K/4 on the first term damp the Newton step.
    const double S = m.c1 * std::sin(2.0 * phi);
    const double Ma = Meridian_Distance(m, 1.0, phi);
    const double dMa = Meridian_Slope(m, phi);
    const double numerator = A * Ma * K + (A - Ma) - 0.5 * (Ma * Ma + B) * K;
    const double denominator =
        e2 * S * (Ma * Ma + B - 2.0 * A * Ma) / 4.0 * K + (K * dMa - 2.0 / S) * (A - Ma) - dMa;
    step = numerator / denominator;
    phi -= step;
  }
  phi = Polish_Latitude(series, e2, A, x, phi);
  if (!Is_Finite(phi)) return POLY_EASTING_ERROR | POLY_NORTHING_ERROR;
  const double lat = Clamp_Latitude(phi);
  double lon = lon0;
  if (std::fabs(lat) <= PI_OVER_2 - POLE_BAND && lat != 0.0) {
    // K at the latitude found: next to the equator the last pass's K, one
    // step behind, would move the longitude by metres. Beyond the projected
    // region |x K| exceeds 1 and no longitude fits.
    const double sin_lat = std::sin(lat);
    K = std::sqrt(1.0 - e2 * sin_lat * sin_lat) * std::tan(lat);
    const double xK = x * K;
    if (!(std::fabs(xK) <= 1.0)) return POLY_EASTING_ERROR;
    lon = std::asin(xK) / sin_lat + lon0;
  }
  *latitude = lat;
  *longitude = Wrap_Clamp_Longitude(lon);
  return 0;
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Polyconic legacy;

}  // namespace

uint32_t Set_Polyconic_Parameters(double a, double f, double origin_latitude,
                                  double central_meridian, double false_easting,
                                  double false_northing) {
  return projections::Make_Polyconic(a, f, origin_latitude, central_meridian, false_easting,
                                     false_northing, &legacy);
}

void Get_Polyconic_Parameters(double* a, double* f, double* origin_latitude,
                              double* central_meridian, double* false_easting,
                              double* false_northing) {
  Get_Projection_Origin(legacy.origin, a, f, origin_latitude, central_meridian, false_easting,
                        false_northing);
}

uint32_t Convert_Geodetic_To_Polyconic(double latitude, double longitude, double* easting,
                                       double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Polyconic_To_Geodetic(double easting, double northing, double* latitude,
                                       double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
