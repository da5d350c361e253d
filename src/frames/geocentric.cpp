// Geodetic (latitude, longitude in radians, ellipsoidal height in metres) to
// and from earth-centred, earth-fixed X, Y, Z (metres) on one ellipsoid. X
// points to latitude 0, longitude 0, Y to longitude pi/2, Z to the north pole.
// The inverse is a closed-form method of Bowring's kind with one correction
// step; it has no failure, the axis points and the centre being handled apart.
// Deep inside the earth, where that step no longer converges, the foot point
// on the ellipsoid is solved for instead.
#include "frames/geocentric.h"

#include <cmath>
#include <type_traits>

#include "common/angles.h"
#include "common/checks.h"
#include "frames/geocentric_series.h"

namespace graticule::frames {

static_assert(std::is_trivially_copyable<Geocentric>::value, "values are copied as their bytes");

namespace {

// Halvings of [0, pi/2] that take the foot point's parametric latitude to
// within 1e-19 rad.
constexpr int FOOT_POINT_HALVINGS = 64;

// Latitude and height of a point at distance w >= 0 from the axis and z
// along it, from its nearest point on the ellipsoid. In the meridian plane
// the foot (a cos u, b sin u) of the quadrant of (w, |z|) is where
//   (a^2 - b^2) sin u cos u - a w sin u + b |z| cos u
// changes sign from positive to negative; divided by sin u cos u this
// decreases strictly on (0, pi/2), so the change is unique and halving finds
// it, also inside the evolute near the centre, where points have several
// normals to the ellipsoid and the nearest is wanted.
void Foot_Point(const Geocentric& frame, double w, double z, double b, double* latitude,
                double* height) {
  const double z_abs = std::fabs(z);
  const double c = frame.a * frame.a - b * b;
  double low = 0.0;
  double high = PI_OVER_2;
  for (int i = 0; i < FOOT_POINT_HALVINGS; ++i) {
    const double u = 0.5 * (low + high);
    const double sin_u = std::sin(u);
    const double cos_u = std::cos(u);
    if ((c * cos_u - frame.a * w) * sin_u + b * z_abs * cos_u > 0.0) {
      low = u;
    } else {
      high = u;
    }
  }
  const double u = 0.5 * (low + high);
  const double sin_u = std::sin(u);
  const double cos_u = std::cos(u);
  const double lat = std::atan2(frame.a * sin_u, b * cos_u);
  *height = (w - frame.a * cos_u) * std::cos(lat) + (z_abs - b * sin_u) * std::sin(lat);
  *latitude = z < 0.0 ? -lat : lat;
}

}  // namespace

uint32_t Make_Geocentric(double a, double f, Geocentric* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= GEOCENT_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= GEOCENT_INV_F_ERROR;
  if (error) return error;
  *value = Derive_Geocentric(a, f);
  return 0;
}

uint32_t Geocentric_Forward_Errors(double latitude, double longitude, double height) {
  uint32_t error = 0;
  // A non-finite height has no bit of its own; it goes with the latitude.
  if (!Valid_Latitude(latitude) || !Is_Finite(height)) error |= GEOCENT_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= GEOCENT_LON_ERROR;
  return error;
}

uint32_t Geocentric::Forward(double latitude, double longitude, double height, double* x,
                             double* y, double* z) const {
  const uint32_t error = Geocentric_Forward_Errors(latitude, longitude, height);
  if (error) return error;
  if (longitude > PI) longitude -= TWO_PI;
  Geodetic_To_Geocentric(*this, std::sin(latitude), std::cos(latitude), std::sin(longitude),
                         std::cos(longitude), height, x, y, z);
  return 0;
}

void Geocentric::Inverse(double x, double y, double z, double* latitude, double* longitude,
                         double* height) const {
  const double b = a * (1.0 - f);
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
  if (Depth_Measure(*this, w, z, b) < DEEP_INSIDE) {
    double foot_latitude = 0.0;
    Foot_Point(*this, std::hypot(x, y), z, b, &foot_latitude, height);
    *latitude = polar ? lat : foot_latitude;
    return;
  }
  double sin_p1 = 0.0;
  double cos_p1 = 0.0;
  Closed_Form_Step(*this, w, z, b, &sin_p1, &cos_p1, height);
  if (!polar) lat = std::atan(sin_p1 / cos_p1);
  *latitude = lat;
}

}  // namespace graticule::frames

// The legacy wrappers serve the one-caller-at-a-time module interface.
namespace graticule {

namespace {

frames::Geocentric legacy;

}  // namespace

uint32_t Set_Geocentric_Parameters(double a, double f) {
  return frames::Make_Geocentric(a, f, &legacy);
}

uint32_t Convert_Geodetic_To_Geocentric(double latitude, double longitude, double height,
                                        double* x, double* y, double* z) {
  return legacy.Forward(latitude, longitude, height, x, y, z);
}

void Convert_Geocentric_To_Geodetic(double x, double y, double z, double* latitude,
                                    double* longitude, double* height) {
  legacy.Inverse(x, y, z, latitude, longitude, height);
}

}  // namespace graticule
