// Local Cartesian coordinates: x, y, z in metres in a topocentric frame on
// the ellipsoid, with origin (latitude, longitude, ellipsoidal height) and an
// orientation theta that turns the horizontal axes clockwise from east and
// north, so that y points at azimuth theta. The geocentric conversions are a
// translation and a rotation; the geodetic ones go through the value's own
// geocentric frame on the same ellipsoid.
#include "frames/local_cartesian.h"

#include <cmath>
#include <type_traits>

#include "common/angles.h"
#include "common/checks.h"

namespace graticule::frames {

// Builds a validated frame once, with its trigonometric products and geocentric origin
// precomputed, so that each conversion is only arithmetic on stored constants. Geodetic input goes
// through the frame's geocentric member and then the shift and rotation; the way back runs the
// same two steps in reverse. The conversion methods are const and change nothing in the frame. The
// free functions at the end forward to one file-level frame, which the setter replaces and the
// others read. The assertion also binds the geocentric member: a member that owns memory would
// stop the build.
static_assert(std::is_trivially_copyable<Local_Cartesian>::value,
              "values are copied as their bytes");

uint32_t Make_Local_Cartesian(double a, double f, double origin_latitude,
                              double origin_longitude, double origin_height, double orientation,
                              Local_Cartesian* value) {
  uint32_t error = 0;
  // The checks accumulate, so one call reports every bad argument: a bad axis together with a bad
  // origin longitude gives 0x0004 | 0x0020 = 0x0024.
  if (!Valid_Semi_Major_Axis(a)) error |= LOCCART_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= LOCCART_INV_F_ERROR;
  // A non-finite origin height has no bit of its own; it is refused with the
  // origin latitude, since it would make every converted point non-finite.
  if (!Valid_Latitude(origin_latitude) || !Is_Finite(origin_height)) {
    error |= LOCCART_ORIGIN_LAT_ERROR;
  }
  if (!Valid_Longitude(origin_longitude)) error |= LOCCART_ORIGIN_LON_ERROR;
  // The orientation goes through the same range test as a longitude and is normalised like one
  // below.
  if (!Valid_Longitude(orientation)) error |= LOCCART_ORIENTATION_ERROR;
  if (error) return error;
  // Filled in aside and copied out whole at the end, so a refused call leaves the caller's earlier
  // frame intact.
  Local_Cartesian frame;
  frame.a = a;
  frame.f = f;
  frame.origin_latitude = origin_latitude;
  frame.origin_longitude = Normalise_Central_Meridian(origin_longitude);
  frame.orientation = Normalise_Central_Meridian(orientation);
  frame.origin_height = origin_height;
  // From here on the fields are derived, and the order matters: n0 needs e2 and sin_lat0, and the
  // origin position needs n0. Changing an input field alone on a finished frame would leave all of
  // these stale.
  frame.e2 = 2.0 * f - f * f;
  frame.sin_lat0 = std::sin(frame.origin_latitude);
  frame.cos_lat0 = std::cos(frame.origin_latitude);
  frame.sin_lon0 = std::sin(frame.origin_longitude);
  frame.cos_lon0 = std::cos(frame.origin_longitude);
  frame.sin_theta = std::sin(frame.orientation);
  frame.cos_theta = std::cos(frame.orientation);
  frame.sin_lat0_sin_theta = frame.sin_lat0 * frame.sin_theta;
  frame.sin_lat0_cos_theta = frame.sin_lat0 * frame.cos_theta;
  frame.cos_lat0_cos_theta = frame.cos_lat0 * frame.cos_theta;
  frame.cos_lat0_sin_theta = frame.cos_lat0 * frame.sin_theta;
  // At the equator the sine is 0 and n0 equals a; with longitude and height also 0 the origin
  // becomes (a, 0, 0), which matches the defaults.
  frame.n0 = a / std::sqrt(1.0 - frame.e2 * frame.sin_lat0 * frame.sin_lat0);
  frame.x0 = (frame.n0 + origin_height) * frame.cos_lat0 * frame.cos_lon0;
  frame.y0 = (frame.n0 + origin_height) * frame.cos_lat0 * frame.sin_lon0;
  // Along the polar axis the radius shrinks by 1 - e2, but the height does not, since it is
  // measured along the normal.
  frame.z0 = ((1.0 - frame.e2) * frame.n0 + origin_height) * frame.sin_lat0;
  // a and f passed the geocentric frame's own checks above.
  frame.geocentric = Derive_Geocentric(a, f);
  *value = frame;
  return 0;
}

// Takes the offset from the origin, then projects it on the three local axes. The origin itself
// gives (0, 0, 0).
void Local_Cartesian::From_Geocentric(double x, double y, double z, double* local_x,
                                      double* local_y, double* local_z) const {
  const double dx = x - x0;
  const double dy = y - y0;
  const double dz = z - z0;
  // Without rotation x is east and y is north. The other branch is the same pair turned by theta,
  // cos * east - sin * north and sin * east + cos * north, multiplied out; a sign changed here
  // must also change in To_Geocentric.
  if (orientation == 0.0) {
    *local_x = -sin_lon0 * dx + cos_lon0 * dy;
    *local_y = -sin_lat0 * cos_lon0 * dx - sin_lat0 * sin_lon0 * dy + cos_lat0 * dz;
  } else {
    *local_x = (-cos_theta * sin_lon0 + sin_lat0_sin_theta * cos_lon0) * dx +
               (cos_theta * cos_lon0 + sin_lat0_sin_theta * sin_lon0) * dy -
               cos_lat0_sin_theta * dz;
    *local_y = (-sin_theta * sin_lon0 - sin_lat0_cos_theta * cos_lon0) * dx +
               (sin_theta * cos_lon0 - sin_lat0_cos_theta * sin_lon0) * dy +
               cos_lat0_cos_theta * dz;
  }
  *local_z = cos_lat0 * cos_lon0 * dx + cos_lat0 * sin_lon0 * dy + sin_lat0 * dz;
}

// Applies the transpose of From_Geocentric's rotation, which is its inverse, and adds the origin
// back last.
void Local_Cartesian::To_Geocentric(double local_x, double local_y, double local_z, double* x,
                                    double* y, double* z) const {
  double east = local_x;
  double north = local_y;
  // Turns the local axes back to east and north first. With theta at 90 degrees, local (0, 10)
  // becomes east 10 and north 0, within round-off.
  if (orientation != 0.0) {
    east = cos_theta * local_x + sin_theta * local_y;
    north = -sin_theta * local_x + cos_theta * local_y;
  }
  *x = -sin_lon0 * east - cos_lon0 * sin_lat0 * north + cos_lon0 * cos_lat0 * local_z + x0;
  *y = cos_lon0 * east - sin_lon0 * sin_lat0 * north + sin_lon0 * cos_lat0 * local_z + y0;
  *z = cos_lat0 * north + sin_lat0 * local_z + z0;
}

uint32_t Local_Cartesian::Forward(double latitude, double longitude, double height,
                                  double* local_x, double* local_y, double* local_z) const {
  uint32_t error = 0;
  // A non-finite height goes with the latitude, as the origin height does.
  if (!Valid_Latitude(latitude) || !Is_Finite(height)) error |= LOCCART_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= LOCCART_LON_ERROR;
  if (error) return error;
  double x = 0.0, y = 0.0, z = 0.0;
  // The intermediate position must come from the same ellipsoid as x0, y0 and z0, which holds
  // because both were derived from the same a and f.
  geocentric.Forward(latitude, longitude, height, &x, &y, &z);
  From_Geocentric(x, y, z, local_x, local_y, local_z);
  return 0;
}

// Reports no status, unlike Forward, and writes all three outputs on every call.
void Local_Cartesian::Inverse(double local_x, double local_y, double local_z, double* latitude,
                              double* longitude, double* height) const {
  double x = 0.0, y = 0.0, z = 0.0;
  To_Geocentric(local_x, local_y, local_z, &x, &y, &z);
  geocentric.Inverse(x, y, z, latitude, longitude, height);
  *longitude = Wrap_Longitude(*longitude);
}

}  // namespace graticule::frames

// The legacy wrappers serve the one-caller-at-a-time module interface.
namespace graticule {

namespace {

// Starts with the default member values, so the conversions below work before any set.
frames::Local_Cartesian legacy;

}  // namespace

// A refused set keeps the previous frame in force, and later conversions go on using it.
uint32_t Set_Local_Cartesian_Parameters(double a, double f, double origin_latitude,
                                        double origin_longitude, double origin_height,
                                        double orientation) {
  return frames::Make_Local_Cartesian(a, f, origin_latitude, origin_longitude, origin_height,
                                      orientation, &legacy);
}

void Get_Local_Cartesian_Parameters(double* a, double* f, double* origin_latitude,
                                    double* origin_longitude, double* origin_height,
                                    double* orientation) {
  *a = legacy.a;
  *f = legacy.f;
  *origin_latitude = legacy.origin_latitude;
  *origin_longitude = legacy.origin_longitude;
  *origin_height = legacy.origin_height;
  *orientation = legacy.orientation;
}

void Convert_Geocentric_To_Local_Cartesian(double x, double y, double z, double* local_x,
                                           double* local_y, double* local_z) {
  legacy.From_Geocentric(x, y, z, local_x, local_y, local_z);
}

void Convert_Local_Cartesian_To_Geocentric(double local_x, double local_y, double local_z,
                                           double* x, double* y, double* z) {
  legacy.To_Geocentric(local_x, local_y, local_z, x, y, z);
}

// Can return only the latitude and longitude bits; the frame's own parameters were checked when it
// was set.
uint32_t Convert_Geodetic_To_Local_Cartesian(double latitude, double longitude, double height,
                                             double* local_x, double* local_y, double* local_z) {
  return legacy.Forward(latitude, longitude, height, local_x, local_y, local_z);
}

void Convert_Local_Cartesian_To_Geodetic(double local_x, double local_y, double local_z,
                                         double* latitude, double* longitude, double* height) {
  legacy.Inverse(local_x, local_y, local_z, latitude, longitude, height);
}

}  // namespace graticule
