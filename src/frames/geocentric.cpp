// Geodetic (latitude, longitude in radians, ellipsoidal height in metres) to
// and from earth-centred, earth-fixed X, Y, Z (metres) on one ellipsoid. X
// points to latitude 0, longitude 0, Y to longitude pi/2, Z to the north pole.
// The inverse is a closed-form method of Bowring's kind with one correction
// step; it has no failure, the axis points and the centre being handled apart.
// Deep inside the earth, where that step no longer converges, the foot point
// on the ellipsoid is solved for instead.
#include "frames/geocentric.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/fast_path.h"

namespace graticule {

namespace {

// First latitude estimate scales Z by this factor.
constexpr double AD_C = 1.0026;
// cos 67.5 deg: below it the height comes from Z rather than from W.
constexpr double COS_67P5 = 0.3826834323650898;
// Points with (W/a)^2 + (Z/b)^2 below this lie more than about 100 km below
// the surface. The closed form's error, some 7 mm at the surface, grows with
// depth from there: 5 cm at 1000 km, metres at 5000 km, kilometres within
// some 100 km of the centre.
constexpr double DEEP_INSIDE = 0.97;
// Halvings of [0, pi/2] that take the foot point's parametric latitude to
// within 1e-19 rad.
constexpr int FOOT_POINT_HALVINGS = 64;

struct Geocentric_State {
  double a = WGS84_A;
  double f = WGS84_F;
  double e2 = 0.00669437999014138;
  double ep2 = 0.006739496756586903;
  // Whether e2 and ep2 were derived from a and f by the setter (the initial
  // ones are rounded literals).
  bool derived = false;
};

Geocentric_State g;

// Latitude and height of a point at distance w >= 0 from the axis and z
// along it, from its nearest point on the ellipsoid. In the meridian plane
// the foot (a cos u, b sin u) of the quadrant of (w, |z|) is where
//   (a^2 - b^2) sin u cos u - a w sin u + b |z| cos u
// changes sign from positive to negative; divided by sin u cos u this
// decreases strictly on (0, pi/2), so the change is unique and halving finds
// it, also inside the evolute near the centre, where points have several
// normals to the ellipsoid and the nearest is wanted.
void Foot_Point(double w, double z, double b, double* latitude, double* height) {
  const double z_abs = std::fabs(z);
  const double c = g.a * g.a - b * b;
  double low = 0.0;
  double high = PI_OVER_2;
  for (int i = 0; i < FOOT_POINT_HALVINGS; ++i) {
    const double u = 0.5 * (low + high);
    const double sin_u = std::sin(u);
    const double cos_u = std::cos(u);
    if ((c * cos_u - g.a * w) * sin_u + b * z_abs * cos_u > 0.0) {
      low = u;
    } else {
      high = u;
    }
  }
  const double u = 0.5 * (low + high);
  const double sin_u = std::sin(u);
  const double cos_u = std::cos(u);
  const double lat = std::atan2(g.a * sin_u, b * cos_u);
  *height = (w - g.a * cos_u) * std::cos(lat) + (z_abs - b * sin_u) * std::sin(lat);
  *latitude = z < 0.0 ? -lat : lat;
}

}  // namespace

uint32_t Set_Geocentric_Parameters(double a, double f) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= GEOCENT_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= GEOCENT_INV_F_ERROR;
  if (error) return error;
  // The datum shifts and every conversion on this frame set it again, nearly
  // always to the ellipsoid it holds; then e2 and e'2 are already derived.
  const double held[2] = {g.a, g.f};
  const double given[2] = {a, f};
  if (Fast_Paths_Enabled() && g.derived && Same_Finite_Values(held, given, 2)) return 0;
  g.a = a;
  g.f = f;
  g.derived = true;
  g.e2 = 2.0 * f - f * f;
  g.ep2 = 1.0 / (1.0 - g.e2) - 1.0;
  return 0;
}

uint32_t Convert_Geodetic_To_Geocentric(double latitude, double longitude, double height,
                                        double* x, double* y, double* z) {
  uint32_t error = 0;
  // A non-finite height has no bit of its own; it goes with the latitude.
  if (!Valid_Latitude(latitude) || !Is_Finite(height)) error |= GEOCENT_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= GEOCENT_LON_ERROR;
  if (error) return error;
  if (longitude > PI) longitude -= TWO_PI;
  const double sin_lat = std::sin(latitude);
  const double cos_lat = std::cos(latitude);
  const double rn = g.a / std::sqrt(1.0 - g.e2 * sin_lat * sin_lat);
  *x = (rn + height) * cos_lat * std::cos(longitude);
  *y = (rn + height) * cos_lat * std::sin(longitude);
  *z = (rn * (1.0 - g.e2) + height) * sin_lat;
  return 0;
}

void Convert_Geocentric_To_Geodetic(double x, double y, double z, double* latitude,
                                    double* longitude, double* height) {
  const double b = g.a * (1.0 - g.f);
  bool polar = false;
  double lat = 0.0;
  if (x != 0.0) {
    *longitude = std::atan2(y, x);
  } else if (y > 0.0) {
    *longitude = PI_OVER_2;
  } else if (y < 0.0) {
    *longitude = -PI_OVER_2;
  } else {
    // On the polar axis; the centre itself gets the north pole at height -b.
    polar = true;
    *longitude = 0.0;
    if (z > 0.0) {
      lat = PI_OVER_2;
    } else if (z < 0.0) {
      lat = -PI_OVER_2;
    } else {
      *latitude = PI_OVER_2;
      *height = -b;
      return;
    }
  }
  const double w = std::sqrt(x * x + y * y);
  const double w_a = w / g.a;
  const double z_b = z / b;
  if (w_a * w_a + z_b * z_b < DEEP_INSIDE) {
    double foot_latitude = 0.0;
    Foot_Point(std::hypot(x, y), z, b, &foot_latitude, height);
    *latitude = polar ? lat : foot_latitude;
    return;
  }
  const double t0 = z * AD_C;
  const double s0 = std::sqrt(t0 * t0 + w * w);
  const double sin_b0 = t0 / s0;
  const double cos_b0 = w / s0;
  const double t1 = z + b * g.ep2 * sin_b0 * sin_b0 * sin_b0;
  const double sum = w - g.a * g.e2 * cos_b0 * cos_b0 * cos_b0;
  const double s1 = std::sqrt(t1 * t1 + sum * sum);
  const double sin_p1 = t1 / s1;
  const double cos_p1 = sum / s1;
  const double rn = g.a / std::sqrt(1.0 - g.e2 * sin_p1 * sin_p1);
  if (cos_p1 >= COS_67P5) {
    *height = w / cos_p1 - rn;
  } else if (cos_p1 <= -COS_67P5) {
    *height = w / -cos_p1 - rn;
  } else {
    *height = z / sin_p1 + rn * (g.e2 - 1.0);
  }
  if (!polar) lat = std::atan(sin_p1 / cos_p1);
  *latitude = lat;
}

}  // namespace graticule
