// Hotine oblique Mercator projection of the ellipsoid, two-point form:
// latitude and longitude in radians to easting and northing in metres, the
// grid rotated so that the central line through the two points runs along
// the azimuth alpha_c at the projection centre, which is the false origin.
// The forward's atan of step u is single-valued: beyond 90 degrees of
// longitude from the central line's origin the grid folds over, and both
// conversions warn there.
#include "projections/oblique_mercator.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/projection_window.h"
#include "common/round_off.h"

namespace graticule::projections {

namespace {

constexpr double EASTING_DELTA = 40000000.0;
constexpr double NORTHING_DELTA = 40000000.0;
constexpr double TOLERANCE = 1e-10;
// Beyond this sine of the aposphere latitude the inverse takes its cosine
// from the other two components.
constexpr double NEAR_POLE_U = 0.9;
// The latitude iteration gains digits each step; valid points need a handful.
constexpr int MAX_LATITUDE_STEPS = 60;

// t(phi) = tan(pi/4 - phi/2) / ((1 - e sin phi) / (1 + e sin phi))^(e/2)
double T(const Oblique_Mercator& p, double latitude) {
  const double es = p.e * std::sin(latitude);
  return std::tan(PI_OVER_4 - latitude / 2.0) / std::pow((1.0 - es) / (1.0 + es), p.e_over_2);
}

// Distance in longitude, wrapped into [-pi, pi] whatever the two values.
double Longitude_Distance(double longitude, double reference) {
  return std::fabs(std::remainder(longitude - reference, TWO_PI));
}

bool Open_Latitude(double latitude) { return -PI_OVER_2 < latitude && latitude < PI_OVER_2; }

}  // namespace

uint32_t Make_Oblique_Mercator(double a, double f, double origin_latitude, double latitude_1,
                               double longitude_1, double latitude_2, double longitude_2,
                               double false_easting, double false_northing, double scale_factor,
                               Oblique_Mercator* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= OMERC_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= OMERC_INV_F_ERROR;
  if (!Open_Latitude(origin_latitude)) error |= OMERC_ORIGIN_LAT_ERROR;
  if (!Open_Latitude(latitude_1)) error |= OMERC_LAT1_ERROR;
  if (!Open_Latitude(latitude_2)) error |= OMERC_LAT2_ERROR;
  if (latitude_1 == 0.0) error |= OMERC_LAT1_ERROR;
  if (latitude_1 == latitude_2) error |= OMERC_LAT1_LAT2_ERROR;
  if ((latitude_1 < 0.0 && latitude_2 > 0.0) || (latitude_1 > 0.0 && latitude_2 < 0.0)) {
    error |= OMERC_DIFF_HEMISPHERE_ERROR;
  }
  if (!Valid_Longitude(longitude_1)) error |= OMERC_LON1_ERROR;
  if (!Valid_Longitude(longitude_2)) error |= OMERC_LON2_ERROR;
  if (!In_Range(scale_factor, 0.3, 3.0)) error |= OMERC_SCALE_FACTOR_ERROR;
  if (error) return error;

  Oblique_Mercator p;
  p.a = a;
  p.f = f;
  p.origin_latitude = origin_latitude;
  p.latitude_1 = latitude_1;
  p.longitude_1 = longitude_1;
  p.latitude_2 = latitude_2;
  p.longitude_2 = longitude_2;
  p.false_easting = false_easting;
  p.false_northing = false_northing;
  p.scale_factor = scale_factor;
  const double e2 = 2.0 * f - f * f;
  p.e = std::sqrt(e2);
  p.e_over_2 = p.e / 2.0;
  const double sin_lat0 = std::sin(origin_latitude);
  const double cos_lat0 = std::cos(origin_latitude);
  const double cos2_lat0 = cos_lat0 * cos_lat0;
  p.B = std::sqrt(1.0 + e2 * cos2_lat0 * cos2_lat0 / (1.0 - e2));
  const double w0 = 1.0 - e2 * sin_lat0 * sin_lat0;
  p.A = a * p.B * scale_factor * std::sqrt(1.0 - e2) / w0;
  p.A_over_B = p.A / p.B;
  p.B_over_A = p.B / p.A;

  const double t0 = T(p, origin_latitude);
  const double D = p.B * std::sqrt(1.0 - e2) / (cos_lat0 * std::sqrt(w0));
  double D2 = D * D;
  if (D2 < 1.0) D2 = 1.0;
  const double root = std::sqrt(D2 - 1.0);
  const double t0_B = std::pow(t0, p.B);
  if (D2 - 1.0 <= 1e-10) {
    p.E = D * t0_B;
  } else {
    p.E = (origin_latitude >= 0.0 ? D + root : D - root) * t0_B;
  }

  const double H = std::pow(T(p, latitude_1), p.B);
  const double L = std::pow(T(p, latitude_2), p.B);
  const double F = p.E / H;
  const double G = (F - 1.0 / F) / 2.0;
  const double J = (p.E * p.E - L * H) / (p.E * p.E + L * H);
  const double P = (L - H) / (L + H);
  const double delta = longitude_1 - p.longitude_2;
  if (delta < -PI) p.longitude_2 -= TWO_PI;
  if (delta > PI) p.longitude_2 += TWO_PI;
  const double lon1 = longitude_1;
  const double lon2 = p.longitude_2;
  p.lambda_c = (lon1 + lon2) / 2.0 - std::atan(J * std::tan(p.B * (lon1 - lon2) / 2.0) / P) / p.B;
  const double delta_c = lon1 - p.lambda_c;
  if (delta_c < -PI) p.lambda_c -= TWO_PI;
  if (delta_c > PI) p.lambda_c += TWO_PI;
  p.gamma0 = std::atan(std::sin(p.B * (lon1 - p.lambda_c)) / G);
  p.cos_gamma0 = std::cos(p.gamma0);
  p.sin_gamma0 = std::sin(p.gamma0);
  // The central line must reach the origin latitude; where it turns back
  // short of it, D sin(gamma0) exceeds 1 and the azimuth alpha_c is undefined.
  const double sin_alpha_c = D * p.sin_gamma0;
  if (!(std::fabs(sin_alpha_c) <= 1.0)) return OMERC_ORIGIN_LAT_ERROR;
  const double alpha_c = std::asin(sin_alpha_c);
  p.cos_alpha_c = std::cos(alpha_c);
  p.sin_alpha_c = sin_alpha_c;
  p.u0 = p.A_over_B * std::atan(root / p.cos_alpha_c);
  if (origin_latitude < 0.0) p.u0 = -p.u0;
  *value = p;
  return 0;
}

uint32_t Oblique_Mercator::Forward(double latitude, double longitude, double* easting,
                                   double* northing) const {
  uint32_t bits = 0;
  if (!Valid_Latitude(latitude)) bits |= OMERC_LAT_ERROR;
  if (!Valid_Longitude(longitude)) bits |= OMERC_LON_ERROR;
  if (bits) return bits;
  if (Longitude_Distance(longitude, lambda_c) >= PI_OVER_2) bits |= OMERC_LON_WARNING;
  const double dlon = Wrap_Longitude(longitude - lambda_c);

  double u = 0.0;
  double v = 0.0;
  if (std::fabs(std::fabs(latitude) - PI_OVER_2) <= TOLERANCE) {
    const double half = latitude > 0.0 ? PI_OVER_4 - gamma0 / 2.0 : PI_OVER_4 + gamma0 / 2.0;
    v = A_over_B * std::log(std::tan(half));
    u = A_over_B * latitude;
  } else {
    const double Q = E / std::pow(T(*this, latitude), B);
    const double S = (Q - 1.0 / Q) / 2.0;
    const double T_ = (Q + 1.0 / Q) / 2.0;
    const double sin_Bdlon = std::sin(B * dlon);
    const double cos_Bdlon = std::cos(B * dlon);
    const double V = (S * sin_gamma0 - sin_Bdlon * cos_gamma0) / T_;
    if (std::fabs(std::fabs(V) - 1.0) < TOLERANCE) {
      bits |= OMERC_LON_ERROR;
    } else {
      v = A_over_B * std::log((1.0 - V) / (1.0 + V)) / 2.0;
      const double u_sine = S * cos_gamma0 + sin_Bdlon * sin_gamma0;
      if (!(bits & OMERC_LON_WARNING) && !(cos_Bdlon >= TOLERANCE)) {
        // B > 1: between 90/B and 90 degrees from lambda_c, B dlon is past a
        // right angle while the grid still goes on unfolded.
        u = A_over_B * std::atan2(u_sine, cos_Bdlon);
      } else if (std::fabs(cos_Bdlon) >= TOLERANCE) {
        u = A_over_B * std::atan(u_sine / cos_Bdlon);
      } else {
        u = A * B * dlon;
      }
    }
  }
  u -= u0;
  *easting = false_easting + v * cos_alpha_c + u * sin_alpha_c;
  *northing = false_northing + u * cos_alpha_c - v * sin_alpha_c;
  return bits;
}

uint32_t Oblique_Mercator::Inverse(double easting, double northing, double* latitude,
                                   double* longitude) const {
  uint32_t bits = 0;
  if (!In_Range(easting, false_easting - EASTING_DELTA, false_easting + EASTING_DELTA)) {
    bits |= OMERC_EASTING_ERROR;
  }
  if (!In_Range(northing, false_northing - NORTHING_DELTA, false_northing + NORTHING_DELTA)) {
    bits |= OMERC_NORTHING_ERROR;
  }
  if (bits) return bits;
  const double dx = easting - false_easting;
  const double dy = northing - false_northing;
  const double v = dx * cos_alpha_c - dy * sin_alpha_c;
  const double u = dy * cos_alpha_c + dx * sin_alpha_c + u0;
  const double Q = std::exp(-B_over_A * v);
  const double S = (Q - 1.0 / Q) / 2.0;
  const double T_ = (Q + 1.0 / Q) / 2.0;
  const double V = std::sin(B * u / A);
  const double U = (S * sin_gamma0 + V * cos_gamma0) / T_;

  // ratio = sqrt((1 + U) / (1 - U)), U the sine of the aposphere latitude.
  // Next to a pole 1 - |U| keeps few of its digits and the pole's band of
  // 1e-10 in U reached some 90 m; the cosine of that latitude, from the
  // point's two other components, keeps them all.
  double ratio = 0.0;
  if (std::fabs(U) <= NEAR_POLE_U) {
    ratio = std::sqrt((1.0 + U) / (1.0 - U));
  } else {
    const double cos_psi = std::hypot(std::cos(B * u / A), S * cos_gamma0 - V * sin_gamma0) / T_;
    ratio = U > 0.0 ? (1.0 + U) / cos_psi : cos_psi / (1.0 - U);
  }
  double phi = 0.0;
  double lambda = lambda_c;
  if (!(ratio > 0.0 && Is_Finite(ratio))) {
    phi = U > 0.0 ? PI_OVER_2 : -PI_OVER_2;
  } else {
    const double t = std::pow(E / ratio, 1.0 / B);
    phi = PI_OVER_2 - 2.0 * std::atan(t);
    double previous = 0.0;
    int steps = 0;
    while (!(std::fabs(phi - previous) <= TOLERANCE)) {
      if (++steps > MAX_LATITUDE_STEPS) return OMERC_EASTING_ERROR | OMERC_NORTHING_ERROR;
      previous = phi;
      const double es = e * std::sin(phi);
      phi = PI_OVER_2 - 2.0 * std::atan(t * std::pow((1.0 - es) / (1.0 + es), e_over_2));
    }
    lambda = lambda_c - std::atan2(S * cos_gamma0 - V * sin_gamma0, std::cos(B * u / A)) / B;
  }
  phi = Clamp_Latitude(Snap_Round_Off(phi));
  lambda = Snap_Round_Off(Wrap_Clamp_Longitude(lambda));
  if (Longitude_Distance(lambda, lambda_c) >= PI_OVER_2) bits |= OMERC_LON_WARNING;
  *latitude = phi;
  *longitude = lambda;
  return bits;
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Oblique_Mercator legacy;

}  // namespace

uint32_t Set_Oblique_Mercator_Parameters(double a, double f, double origin_latitude,
                                         double latitude_1, double longitude_1, double latitude_2,
                                         double longitude_2, double false_easting,
                                         double false_northing, double scale_factor) {
  return projections::Make_Oblique_Mercator(a, f, origin_latitude, latitude_1, longitude_1,
                                            latitude_2, longitude_2, false_easting, false_northing,
                                            scale_factor, &legacy);
}

void Get_Oblique_Mercator_Parameters(double* a, double* f, double* origin_latitude,
                                     double* latitude_1, double* longitude_1, double* latitude_2,
                                     double* longitude_2, double* false_easting,
                                     double* false_northing, double* scale_factor) {
  *a = legacy.a;
  *f = legacy.f;
  *origin_latitude = legacy.origin_latitude;
  *latitude_1 = legacy.latitude_1;
  *longitude_1 = legacy.longitude_1;
  *latitude_2 = legacy.latitude_2;
  *longitude_2 = legacy.longitude_2;
  *false_easting = legacy.false_easting;
  *false_northing = legacy.false_northing;
  *scale_factor = legacy.scale_factor;
}

uint32_t Convert_Geodetic_To_Oblique_Mercator(double latitude, double longitude, double* easting,
                                              double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Oblique_Mercator_To_Geodetic(double easting, double northing, double* latitude,
                                              double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
