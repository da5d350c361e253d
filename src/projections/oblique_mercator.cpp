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

namespace graticule {

namespace {

constexpr double EASTING_DELTA = 40000000.0;
constexpr double NORTHING_DELTA = 40000000.0;
constexpr double TOLERANCE = 1e-10;
// Beyond this sine of the aposphere latitude the inverse takes its cosine
// from the other two components.
constexpr double NEAR_POLE_U = 0.9;
// The latitude iteration gains digits each step; valid points need a handful.
constexpr int MAX_LATITUDE_STEPS = 60;

struct Oblique_Mercator_State {
  double a = WGS84_A;
  double f = WGS84_F;
  double origin_latitude = 0.7853981633974483;
  double latitude_1 = 0.6981317007977318;
  double longitude_1 = -0.08726646259971647;
  double latitude_2 = 0.8726646259971648;
  double longitude_2 = 0.08726646259971647;
  double false_easting = 0.0;
  double false_northing = 0.0;
  double scale_factor = 1.0;
  double e = 0.08181919084262149;
  double e_over_2 = 0.04090959542131074;
  double B = 1.0008420825412814;
  double A = 6383471.91772508;
  double A_over_B = 6378101.030201019;
  double B_over_A = 1.56786478493346e-07;
  double E = 1.0028158089753627;
  double lambda_c = -0.46732023406899537;
  double gamma0 = 0.4170589498358032;
  double cos_gamma0 = 0.914284233526282;
  double sin_gamma0 = 0.4050732530361133;
  double cos_alpha_c = 0.8199892592798502;
  double sin_alpha_c = 0.5723789082991114;
  double u0 = 5632885.227205079;
};

Oblique_Mercator_State g;

// t(phi) = tan(pi/4 - phi/2) / ((1 - e sin phi) / (1 + e sin phi))^(e/2)
double T(const Oblique_Mercator_State& p, double latitude) {
  const double es = p.e * std::sin(latitude);
  return std::tan(PI_OVER_4 - latitude / 2.0) / std::pow((1.0 - es) / (1.0 + es), p.e_over_2);
}

// Distance in longitude, wrapped into [-pi, pi] whatever the two values.
double Longitude_Distance(double longitude, double reference) {
  return std::fabs(std::remainder(longitude - reference, TWO_PI));
}

bool Open_Latitude(double latitude) { return -PI_OVER_2 < latitude && latitude < PI_OVER_2; }

}  // namespace

uint32_t Set_Oblique_Mercator_Parameters(double a, double f, double origin_latitude,
                                         double latitude_1, double longitude_1, double latitude_2,
                                         double longitude_2, double false_easting,
                                         double false_northing, double scale_factor) {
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

  Oblique_Mercator_State p;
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
  g = p;
  return 0;
}

void Get_Oblique_Mercator_Parameters(double* a, double* f, double* origin_latitude,
                                     double* latitude_1, double* longitude_1, double* latitude_2,
                                     double* longitude_2, double* false_easting,
                                     double* false_northing, double* scale_factor) {
  *a = g.a;
  *f = g.f;
  *origin_latitude = g.origin_latitude;
  *latitude_1 = g.latitude_1;
  *longitude_1 = g.longitude_1;
  *latitude_2 = g.latitude_2;
  *longitude_2 = g.longitude_2;
  *false_easting = g.false_easting;
  *false_northing = g.false_northing;
  *scale_factor = g.scale_factor;
}

uint32_t Convert_Geodetic_To_Oblique_Mercator(double latitude, double longitude, double* easting,
                                              double* northing) {
  uint32_t bits = 0;
  if (!Valid_Latitude(latitude)) bits |= OMERC_LAT_ERROR;
  if (!Valid_Longitude(longitude)) bits |= OMERC_LON_ERROR;
  if (bits) return bits;
  if (Longitude_Distance(longitude, g.lambda_c) >= PI_OVER_2) bits |= OMERC_LON_WARNING;
  const double dlon = Wrap_Longitude(longitude - g.lambda_c);

  double u = 0.0;
  double v = 0.0;
  if (std::fabs(std::fabs(latitude) - PI_OVER_2) <= TOLERANCE) {
    const double half = latitude > 0.0 ? PI_OVER_4 - g.gamma0 / 2.0 : PI_OVER_4 + g.gamma0 / 2.0;
    v = g.A_over_B * std::log(std::tan(half));
    u = g.A_over_B * latitude;
  } else {
    const double Q = g.E / std::pow(T(g, latitude), g.B);
    const double S = (Q - 1.0 / Q) / 2.0;
    const double T_ = (Q + 1.0 / Q) / 2.0;
    const double sin_Bdlon = std::sin(g.B * dlon);
    const double cos_Bdlon = std::cos(g.B * dlon);
    const double V = (S * g.sin_gamma0 - sin_Bdlon * g.cos_gamma0) / T_;
    if (std::fabs(std::fabs(V) - 1.0) < TOLERANCE) {
      bits |= OMERC_LON_ERROR;
    } else {
      v = g.A_over_B * std::log((1.0 - V) / (1.0 + V)) / 2.0;
      const double u_sine = S * g.cos_gamma0 + sin_Bdlon * g.sin_gamma0;
      if (!(bits & OMERC_LON_WARNING) && !(cos_Bdlon >= TOLERANCE)) {
        // B > 1: between 90/B and 90 degrees from lambda_c, B dlon is past a
        // right angle while the grid still goes on unfolded.
        u = g.A_over_B * std::atan2(u_sine, cos_Bdlon);
      } else if (std::fabs(cos_Bdlon) >= TOLERANCE) {
        u = g.A_over_B * std::atan(u_sine / cos_Bdlon);
      } else {
        u = g.A * g.B * dlon;
      }
    }
  }
  u -= g.u0;
  *easting = g.false_easting + v * g.cos_alpha_c + u * g.sin_alpha_c;
  *northing = g.false_northing + u * g.cos_alpha_c - v * g.sin_alpha_c;
  return bits;
}

uint32_t Convert_Oblique_Mercator_To_Geodetic(double easting, double northing, double* latitude,
                                              double* longitude) {
  uint32_t bits = 0;
  if (!In_Range(easting, g.false_easting - EASTING_DELTA, g.false_easting + EASTING_DELTA)) {
    bits |= OMERC_EASTING_ERROR;
  }
  if (!In_Range(northing, g.false_northing - NORTHING_DELTA, g.false_northing + NORTHING_DELTA)) {
    bits |= OMERC_NORTHING_ERROR;
  }
  if (bits) return bits;
  const double dx = easting - g.false_easting;
  const double dy = northing - g.false_northing;
  const double v = dx * g.cos_alpha_c - dy * g.sin_alpha_c;
  const double u = dy * g.cos_alpha_c + dx * g.sin_alpha_c + g.u0;
  const double Q = std::exp(-g.B_over_A * v);
  const double S = (Q - 1.0 / Q) / 2.0;
  const double T_ = (Q + 1.0 / Q) / 2.0;
  const double V = std::sin(g.B * u / g.A);
  const double U = (S * g.sin_gamma0 + V * g.cos_gamma0) / T_;

  // ratio = sqrt((1 + U) / (1 - U)), U the sine of the aposphere latitude.
  // Next to a pole 1 - |U| keeps few of its digits and the pole's band of
  // 1e-10 in U reached some 90 m; the cosine of that latitude, from the
  // point's two other components, keeps them all.
  double ratio = 0.0;
  if (std::fabs(U) <= NEAR_POLE_U) {
    ratio = std::sqrt((1.0 + U) / (1.0 - U));
  } else {
    const double cos_psi =
        std::hypot(std::cos(g.B * u / g.A), S * g.cos_gamma0 - V * g.sin_gamma0) / T_;
    ratio = U > 0.0 ? (1.0 + U) / cos_psi : cos_psi / (1.0 - U);
  }
  double phi = 0.0;
  double lambda = g.lambda_c;
  if (!(ratio > 0.0 && Is_Finite(ratio))) {
    phi = U > 0.0 ? PI_OVER_2 : -PI_OVER_2;
  } else {
    const double t = std::pow(g.E / ratio, 1.0 / g.B);
    phi = PI_OVER_2 - 2.0 * std::atan(t);
    double previous = 0.0;
    int steps = 0;
    while (!(std::fabs(phi - previous) <= TOLERANCE)) {
      if (++steps > MAX_LATITUDE_STEPS) return OMERC_EASTING_ERROR | OMERC_NORTHING_ERROR;
      previous = phi;
      const double es = g.e * std::sin(phi);
      phi = PI_OVER_2 - 2.0 * std::atan(t * std::pow((1.0 - es) / (1.0 + es), g.e_over_2));
    }
    lambda =
        g.lambda_c - std::atan2(S * g.cos_gamma0 - V * g.sin_gamma0, std::cos(g.B * u / g.A)) / g.B;
  }
  phi = Clamp_Latitude(Snap_Round_Off(phi));
  lambda = Snap_Round_Off(Wrap_Clamp_Longitude(lambda));
  if (Longitude_Distance(lambda, g.lambda_c) >= PI_OVER_2) bits |= OMERC_LON_WARNING;
  *latitude = phi;
  *longitude = lambda;
  return bits;
}

}  // namespace graticule
