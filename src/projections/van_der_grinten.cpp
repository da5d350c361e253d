// Van der Grinten projection of the sphere of equal area (radius Ra): the
// whole globe inside a circle of radius pi Ra about the false origin, by the
// closed-form forward; the inverse solves a cubic for the latitude by the
// trigonometric method. Radians in and out, metres on the map. The inverse
// accepts the square and the circle of pi Ra + 0.01 m (slack for rounding).
//
// The forward's general case takes both coordinates as ratios whose
// numerators are free of cancellation (the textbook numerators subtract
// nearly equal terms of size A^4 or P^2 near the central meridian and the
// equator, and lose every digit there). Latitudes and longitude differences
// within 1e-12 of 0 take the straight equator and central meridian, where
// the terms overflow and the result differs by micrometres.
#include "projections/van_der_grinten.h"

#include <algorithm>
#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/projection_window.h"
#include "common/sphere.h"

namespace graticule::projections {

namespace {

constexpr double TWO_OVER_PI = 0.6366197723675814;
constexpr double ONE_THIRD = 0.3333333333333333;
constexpr double PI_OVER_3 = 1.0471975511965976;
// Latitudes and longitude differences this close to 0 are the equator and
// the central meridian.
constexpr double AXIS_TOLERANCE = 1.0e-12;
// Slack of the window beyond the world circle, metres.
constexpr double WINDOW_SLACK = 0.01;
// Inverse northings below this fraction of pi Ra (latitudes below some 1.7
// degrees) take the latitude's cubic by Newton steps.
constexpr double EQUATOR_BAND = 1.0e-2;
// Newton steps on the cubic: far more than its roots need from the start.
constexpr int CUBIC_STEP_CAP = 8;

// The root u = |latitude| / pi of c3 u^3 + c2 u^2 + c1 u + Y^2 = 0 near the
// equator. Two of the cubic's roots are O(|Y|) there, while its
// trigonometric solution takes them as differences of O(X^2) terms and
// keeps only some 1e-8 of them: centimetres on the ground. Towards the
// central meridian (X^2 <= 1/2) the positive root of the quadratic part, in
// its stable form, starts Newton steps on the whole cubic, whose cubic term
// moves the root by a part in 1/|Y|. Further out the third root, near
// -c2/c3, is found by Newton steps and divided out; the wanted root is the
// smaller of the remaining quadratic's, which meet at X = 1, on the world
// circle.
double Small_Root(double c1, double c2, double c3, double x2, double y2) {
  const auto newton = [&](double u) {
    for (int n = 0; n < CUBIC_STEP_CAP; ++n) {
      const double value = ((c3 * u + c2) * u + c1) * u + y2;
      const double slope = (3.0 * c3 * u + 2.0 * c2) * u + c1;
      const double step = value / slope;
      if (!Is_Finite(step)) break;
      u -= step;
      if (!(std::fabs(step) > 1e-16 * std::fabs(u))) break;
    }
    return u;
  };
  if (x2 <= 0.5) {
    const double discriminant = std::max(c1 * c1 - 4.0 * c2 * y2, 0.0);
    return newton(2.0 * y2 / (std::sqrt(discriminant) - c1));
  }
  const double r = newton(-c2 / c3);
  // (u - r)(u^2 + b u + c) with b = c2/c3 + r and c = -Y^2 / (c3 r).
  const double b = c2 / c3 + r;
  const double c = -y2 / (c3 * r);
  const double discriminant = std::max(b * b - 4.0 * c, 0.0);
  return 2.0 * c / (std::sqrt(discriminant) - b);
}

}  // namespace

uint32_t Make_Van_der_Grinten(double a, double f, double central_meridian, double false_easting,
                              double false_northing, Van_der_Grinten* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= GRIN_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= GRIN_INV_F_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= GRIN_CENT_MER_ERROR;
  if (error) return error;
  Van_der_Grinten made;
  made.a = a;
  made.f = f;
  made.ra = Authalic_Sphere_Radius(a, f);
  made.pi_ra = PI * made.ra;
  made.central_meridian = Normalise_Central_Meridian(central_meridian);
  made.false_easting = false_easting;
  made.false_northing = false_northing;
  *value = made;
  return 0;
}

uint32_t Van_der_Grinten::Forward(double latitude, double longitude, double* easting,
                                  double* northing) const {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= GRIN_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= GRIN_LON_ERROR;
  if (error) return error;
  const double dlam = Wrap_Longitude(longitude - central_meridian);
  // The equator is straight and true to scale.
  if (std::fabs(latitude) < AXIS_TOLERANCE) {
    *easting = ra * dlam + false_easting;
    *northing = false_northing;
    return 0;
  }
  const double theta = std::asin(std::min(std::fabs(latitude * TWO_OVER_PI), 1.0));
  // The central meridian and the poles lie on the vertical axis. Only the
  // pole itself: the map stretches without bound towards it, and a point
  // 1e-5 from it (64 m) lies up to 120 km off the axis.
  if (std::fabs(dlam) < AXIS_TOLERANCE || std::fabs(latitude) == PI_OVER_2) {
    *easting = false_easting;
    *northing = std::copysign(pi_ra * std::tan(theta / 2.0), latitude) + false_northing;
    return 0;
  }
  const double aa = 0.5 * std::fabs(PI / dlam - dlam / PI);
  const double aa2 = aa * aa;
  const double sin_t = std::sin(theta);
  const double cos_t = std::cos(theta);
  const double g = cos_t / (sin_t + cos_t - 1.0);
  const double p = g * (2.0 / sin_t - 1.0);
  const double p2 = p * p;
  const double q = aa2 + g;
  // x = pi Ra (A (G - P^2) + sqrt(A^2 (G - P^2)^2 - (P^2 + A^2)(G^2 - P^2))) / (P^2 + A^2) and
  // y = pi Ra (P Q - A sqrt((A^2 + 1)(P^2 + A^2) - Q^2)) / (P^2 + A^2), each numerator
  // multiplied out by its conjugate; with G >= 1 and P >= G every term is positive. Both
  // roots are those of d = (A^2 + 1)(P^2 + A^2) - Q^2, written without its A^4 terms.
  const double d = aa2 * (p2 + 1.0 - 2.0 * g) + p2 - g * g;
  const double root_d = std::sqrt(d);
  const double x = pi_ra * (p2 - g * g) / (p * root_d + aa * (p2 - g));
  const double y = pi_ra * (aa2 * (2.0 * g - 1.0) + g * g) / (p * q + aa * root_d);
  *easting = std::copysign(x, dlam) + false_easting;
  *northing = std::copysign(y, latitude) + false_northing;
  return 0;
}

uint32_t Van_der_Grinten::Inverse(double easting, double northing, double* latitude,
                                  double* longitude) const {
  const double limit = pi_ra + WINDOW_SLACK;
  const Projection_Window square = {-limit, limit, -limit, limit};
  uint32_t error = Window_Bits(square, false_easting, false_northing, easting, northing,
                               GRIN_EASTING_ERROR, GRIN_NORTHING_ERROR);
  const double dx = easting - false_easting;
  const double dy = northing - false_northing;
  if (!error && !(std::sqrt(dx * dx + dy * dy) <= limit)) error |= GRIN_RADIUS_ERROR;
  if (error) return error;
  const double x = dx / pi_ra;
  const double y = dy / pi_ra;
  const double x2 = x * x;
  const double y2 = y * y;
  const double ss = x2 + y2;
  double lat = 0.0;
  if (y != 0.0) {
    const double c1 = -std::fabs(y) * (1.0 + ss);
    const double c2 = c1 - 2.0 * y2 + x2;
    const double c3 = -2.0 * c1 + 1.0 + 2.0 * y2 + ss * ss;
    // u = |latitude| / pi solves c3 u^3 + c2 u^2 + c1 u + Y^2 = 0.
    if (std::fabs(y) < EQUATOR_BAND) {
      lat = PI * Small_Root(c1, c2, c3, x2, y2);
    } else {
      const double d =
          y2 / c3 + (2.0 * c2 * c2 * c2 / (c3 * c3 * c3) - 9.0 * c1 * c2 / (c3 * c3)) / 27.0;
      const double a1 = (c1 - c2 * c2 / (3.0 * c3)) / c3;
      const double m1 = 2.0 * std::sqrt(-a1 / 3.0);
      // t lies in [-1, 0) inside the circle, at -1 itself where the cubic
      // has a double root: along the equator and at the pole. Rounding
      // pushes it past -1 there, so it is clamped (NaN, where a1 m1
      // underflows a hair from the origin, taken as -1): the root then has
      // its limit, 0 near the equator and the pole near the pole, rather
      // than the pole for both.
      double t = 3.0 * d / (a1 * m1);
      if (!(t >= -1.0)) t = -1.0;
      if (t > 1.0) t = 1.0;
      lat = PI * (-m1 * std::cos(std::acos(t) * ONE_THIRD + PI_OVER_3) - c2 / (3.0 * c3));
    }
    if (y < 0.0) lat = -lat;
  }
  double lon = central_meridian;
  if (x != 0.0) {
    // pi (S - 1 + sqrt(1 + 2 (X^2 - Y^2) + S^2)) / 2X, whose numerator
    // cancels to O(X^2) near the central meridian, multiplied out by its
    // conjugate: the root is that of 4X^2 + (1 - S)^2, and no less than
    // |1 - S|.
    const double one_minus_s = 1.0 - ss;
    lon += 2.0 * PI * x / (std::hypot(2.0 * x, one_minus_s) + one_minus_s);
  }
  *latitude = Clamp_Latitude(lat);
  *longitude = Wrap_Clamp_Longitude(lon);
  return 0;
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Van_der_Grinten legacy;

}  // namespace

uint32_t Set_Van_der_Grinten_Parameters(double a, double f, double central_meridian,
                                        double false_easting, double false_northing) {
  return projections::Make_Van_der_Grinten(a, f, central_meridian, false_easting, false_northing,
                                           &legacy);
}

void Get_Van_der_Grinten_Parameters(double* a, double* f, double* central_meridian,
                                    double* false_easting, double* false_northing) {
  *a = legacy.a;
  *f = legacy.f;
  *central_meridian = legacy.central_meridian;
  *false_easting = legacy.false_easting;
  *false_northing = legacy.false_northing;
}

uint32_t Convert_Geodetic_To_Van_der_Grinten(double latitude, double longitude, double* easting,
                                             double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Van_der_Grinten_To_Geodetic(double easting, double northing, double* latitude,
                                             double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
