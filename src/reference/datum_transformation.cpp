// Datum shifts between any datum of the datum table and WGS 84, and the
// accuracy estimate of a shifted point. Angles are radians, lengths metres.
//
// Three-parameter datums shift by the standard Molodensky formulas, except
// within a quarter degree of the poles, where the longitude term divides by
// cos(latitude); there, and always for seven-parameter datums, the point goes
// through geocentric coordinates. WGS 72 uses its own fixed formulas. The
// reverse geocentric shifts only reverse the signs of the parameter terms, a
// first-order inverse.
//
// A shift is made once from a snapshot: its parameters, its ellipsoids and
// the geocentric frames on them are looked up then, and every call reads
// only the value. Every shift refuses non-finite values and never reports a
// non-finite result as a success.
#include "reference/datum_transformation.h"

#include <cmath>
#include <type_traits>

#include "common/angles.h"
#include "common/checks.h"
#include "frames/geocentric.h"
#include "reference/datum_table.h"
#include "reference/ellipsoid_table.h"
#include "reference/legacy_snapshot.h"
#include "reference/molodensky_series.h"
#include "reference/snapshot.h"

namespace graticule::reference {

static_assert(std::is_trivially_copyable<Datum_Shift>::value, "values are copied as their bytes");

namespace {

constexpr double ARC_SECONDS_PER_RADIAN = 206264.8062471;
constexpr double SIN_1_ARC_SECOND = 4.84813681109536e-06;
// 0.554 arc-seconds east from WGS 72 to WGS 84.
constexpr double WGS72_LONGITUDE_SHIFT = 2.685867793346782e-06;
// 89.75 degrees: beyond it three-parameter datums shift geocentrically.
constexpr double MOLODENSKY_MAX_LATITUDE = 1.5664330036649106;
// Factors from one-sigma to 90 % circular, linear and spherical errors.
constexpr double CIRCULAR_90 = 2.146;
constexpr double LINEAR_90 = 1.6449;
constexpr double SPHERICAL_90 = 2.5003;

enum class Direction { To_WGS84, From_WGS84 };

struct Geodetic {
  double latitude;
  double longitude;
  double height;
};

// Range bits of a geodetic point; a non-finite height goes with the latitude.
uint32_t Check_Point(double latitude, double longitude, double height) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude) || !Is_Finite(height)) error |= DATUM_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= DATUM_LON_ERROR;
  return error;
}

// The same bits for a shifted result, whose longitude must have come back
// into [-pi, 2pi]; a longitude the wrap cannot bring back (a shift near the
// pole) is refused rather than returned, and so is a latitude beyond a pole
// (the Molodensky terms of a point near its centres of curvature).
uint32_t Check_Result(const Geodetic& p) {
  uint32_t error = 0;
  if (!Valid_Latitude(p.latitude) || !Is_Finite(p.height)) error |= DATUM_LAT_ERROR;
  if (!Valid_Longitude(p.longitude)) error |= DATUM_LON_ERROR;
  return error;
}

uint32_t Check_Geocentric(double x, double y, double z) {
  if (Is_Finite(x) && Is_Finite(y) && Is_Finite(z)) return 0;
  return DATUM_LAT_ERROR | DATUM_LON_ERROR;
}

// One wrap each way keeps a slightly shifted longitude within [-pi, 2pi].
double Wrap_Shifted_Longitude(double longitude) {
  if (longitude > TWO_PI) longitude -= TWO_PI;
  if (longitude < -PI) longitude += TWO_PI;
  return longitude;
}

void Write(const Geodetic& p, double* latitude, double* longitude, double* height) {
  *latitude = p.latitude;
  *longitude = p.longitude;
  *height = p.height;
}

// The ellipsoid of a datum, through its ellipsoid code; 0x8000 when the
// code is not in the ellipsoid table or its entry cannot be used.
uint32_t Look_Up_Datum_Ellipsoid(const Datum_Table& datums, const Ellipsoid_Table& ellipsoids,
                                 int32_t index, Ellipsoid* ellipsoid) {
  char code[8] = {};
  int32_t ellipsoid_index = 0;
  if (datums.Ellipsoid_Code(index, code) != 0 || ellipsoids.Index(code, &ellipsoid_index) != 0 ||
      ellipsoid_index < 1 ||
      ellipsoids.Parameters(ellipsoid_index, &ellipsoid->a, &ellipsoid->f) != 0 ||
      !Valid_Semi_Major_Axis(ellipsoid->a) || !Valid_Inverse_Flattening(ellipsoid->f)) {
    return DATUM_ELLIPSE_ERROR;
  }
  return 0;
}

uint32_t WGS_Ellipsoids(const Ellipsoid_Table& ellipsoids, Ellipsoid* wgs84, Ellipsoid* wgs72) {
  if (ellipsoids.WGS84_Parameters(&wgs84->a, &wgs84->f) != 0 ||
      ellipsoids.WGS72_Parameters(&wgs72->a, &wgs72->f) != 0) {
    return DATUM_ELLIPSE_ERROR;
  }
  return 0;
}

uint32_t Make_Frame(const Ellipsoid& e, frames::Geocentric* frame) {
  return frames::Make_Geocentric(e.a, e.f, frame) != 0 ? DATUM_ELLIPSE_ERROR : 0;
}

// The WGS 72 formulas in either direction; the reverse formulas are the
// forward ones with the fixed terms negated and the ellipsoids exchanged.
uint32_t WGS72_Formulas(const Ellipsoid& wgs84, const Ellipsoid& wgs72, uint32_t wgs_error,
                        const Geodetic& p, Direction direction, Geodetic* out) {
  if (wgs_error != 0) return DATUM_ELLIPSE_ERROR;
  const bool to_wgs84 = direction == Direction::To_WGS84;
  const double sign = to_wgs84 ? 1.0 : -1.0;
  const Ellipsoid& source = to_wgs84 ? wgs72 : wgs84;
  const Ellipsoid& target = to_wgs84 ? wgs84 : wgs72;
  const double da = target.a - source.a;
  const double df = target.f - source.f;
  const double sin_lat = std::sin(p.latitude);
  const double cos_lat = std::cos(p.latitude);
  const double dlat_arc_seconds = sign * 4.5 * cos_lat / (source.a * SIN_1_ARC_SECOND) +
                                  df * std::sin(2.0 * p.latitude) / SIN_1_ARC_SECOND;
  const double dh = sign * 4.5 * sin_lat + source.a * df * sin_lat * sin_lat - da + sign * 1.4;
  const Geodetic shifted = {p.latitude + dlat_arc_seconds / ARC_SECONDS_PER_RADIAN,
                            Wrap_Shifted_Longitude(p.longitude + sign * WGS72_LONGITUDE_SHIFT),
                            p.height + dh};
  const uint32_t error = Check_Result(shifted);
  if (error) return error;
  *out = shifted;
  return 0;
}

uint32_t WGS72_Formulas(const Datum_Shift& s, const Geodetic& p, Direction direction,
                        Geodetic* out) {
  return WGS72_Formulas(s.wgs84, s.wgs72, s.wgs_error, p, direction, out);
}

uint32_t To_Geocentric(const frames::Geocentric& frame, uint32_t frame_error, const Geodetic& p,
                       double* x, double* y, double* z) {
  if (frame_error) return frame_error;
  const uint32_t error = frame.Forward(p.latitude, p.longitude, p.height, x, y, z);
  if (error & GEOCENT_LAT_ERROR) return DATUM_LAT_ERROR;
  if (error & GEOCENT_LON_ERROR) return DATUM_LON_ERROR;
  return 0;
}

uint32_t To_Geodetic(const frames::Geocentric& frame, uint32_t frame_error, double x, double y,
                     double z, Geodetic* p) {
  if (frame_error) return frame_error;
  frame.Inverse(x, y, z, &p->latitude, &p->longitude, &p->height);
  return 0;
}

// WGS 72 by geocentric coordinates: to geodetic on the source ellipsoid, the
// WGS 72 formulas, back to geocentric on the target.
uint32_t WGS72_Geocentric(const Datum_Shift& s, Direction direction, double x, double y,
                          double z, double* x_out, double* y_out, double* z_out) {
  if (s.wgs_error) return s.wgs_error;
  const bool to_wgs84 = direction == Direction::To_WGS84;
  Geodetic p = {0.0, 0.0, 0.0};
  uint32_t error = to_wgs84 ? To_Geodetic(s.wgs72_frame, s.wgs72_frame_error, x, y, z, &p)
                            : To_Geodetic(s.wgs84_frame, s.wgs84_frame_error, x, y, z, &p);
  if (!error) error = WGS72_Formulas(s, p, direction, &p);
  if (!error) {
    error = to_wgs84 ? To_Geocentric(s.wgs84_frame, s.wgs84_frame_error, p, x_out, y_out, z_out)
                     : To_Geocentric(s.wgs72_frame, s.wgs72_frame_error, p, x_out, y_out, z_out);
  }
  return error;
}

uint32_t Shift_Geocentric(const Datum_Shift& s, Direction direction, double x, double y,
                          double z, double* x_out, double* y_out, double* z_out) {
  uint32_t error = Check_Geocentric(x, y, z);
  if (error) return error;
  if (s.type == DATUM_TYPE_WGS72)
    return WGS72_Geocentric(s, direction, x, y, z, x_out, y_out, z_out);
  // Rotations and scale are zero for every type but Seven_Param, so one
  // similarity transformation covers translations and full shifts alike.
  const double sign = direction == Direction::To_WGS84 ? 1.0 : -1.0;
  const double sx = x + sign * (s.dx + y * s.rz - z * s.ry + x * s.scale);
  const double sy = y + sign * (s.dy - x * s.rz + z * s.rx + y * s.scale);
  const double sz = z + sign * (s.dz + x * s.ry - y * s.rx + z * s.scale);
  error = Check_Geocentric(sx, sy, sz);
  if (error) return error;
  *x_out = sx;
  *y_out = sy;
  *z_out = sz;
  return 0;
}

// The geocentric route of a geodetic shift, between the datum's ellipsoid
// and WGS 84 in the direction given.
uint32_t Geodetic_Through_Geocentric(const Datum_Shift& s, Direction direction,
                                     const Geodetic& p, Geodetic* out) {
  const bool to_wgs84 = direction == Direction::To_WGS84;
  double x = 0.0, y = 0.0, z = 0.0;
  uint32_t error = to_wgs84 ? To_Geocentric(s.datum_frame, s.datum_frame_error, p, &x, &y, &z)
                            : To_Geocentric(s.wgs84_frame, s.wgs84_frame_error, p, &x, &y, &z);
  if (error) return error;
  error = Shift_Geocentric(s, direction, x, y, z, &x, &y, &z);
  if (error) return error;
  return to_wgs84 ? To_Geodetic(s.wgs84_frame, s.wgs84_frame_error, x, y, z, out)
                  : To_Geodetic(s.datum_frame, s.datum_frame_error, x, y, z, out);
}

uint32_t Molodensky(const Datum_Shift& s, Direction direction, const Geodetic& p,
                    Geodetic* out) {
  const Molodensky_Parameters m = Molodensky_Of(s, direction == Direction::To_WGS84);
  return Molodensky_Shift(m.a, m.da, m.f, m.df, m.dx, m.dy, m.dz, p.latitude, p.longitude,
                          p.height, &out->latitude, &out->longitude, &out->height);
}

// Of the datums that shift through an ellipsoid of their own, all but the
// seven-parameter ones shift by the Molodensky formulas away from the poles.
bool Molodensky_Route(const Datum_Shift& s, double latitude) {
  return s.type != DATUM_TYPE_SEVEN_PARAM &&
         In_Range(latitude, -MOLODENSKY_MAX_LATITUDE, MOLODENSKY_MAX_LATITUDE);
}

uint32_t Shift_Geodetic(const Datum_Shift& s, Direction direction, const Geodetic& p,
                        Geodetic* out) {
  uint32_t error = Check_Point(p.latitude, p.longitude, p.height);
  if (error) return error;
  if (s.type == DATUM_TYPE_WGS84) {
    *out = p;
    return 0;
  }
  if (s.type == DATUM_TYPE_WGS72) return WGS72_Formulas(s, p, direction, out);
  if (s.datum_ellipsoid_error | s.wgs_error) return DATUM_ELLIPSE_ERROR;
  Geodetic shifted = {0.0, 0.0, 0.0};
  if (Molodensky_Route(s, p.latitude)) {
    error = Molodensky(s, direction, p, &shifted);
  } else {
    error = Geodetic_Through_Geocentric(s, direction, p, &shifted);
  }
  if (!error) error = Check_Result(shifted);
  if (error) return error;
  *out = shifted;
  return 0;
}

// A datum's 90 % errors: from its standard errors for a three-parameter
// datum (-1 when they are unknown), none for the others.
struct Datum_Error {
  double ce = -1.0;
  double le = -1.0;
  double se = -1.0;
};

Datum_Error Datum_Contribution(const Datum_Shift& shift, double latitude, double longitude) {
  Datum_Error e;
  if (shift.type != DATUM_TYPE_THREE_PARAM) {
    e.ce = e.le = e.se = 0.0;
    return e;
  }
  const double sx = shift.sigma_x, sy = shift.sigma_y, sz = shift.sigma_z;
  if (!(sx >= 0.0 && sy >= 0.0 && sz >= 0.0)) return e;
  const double sin_lat = std::sin(latitude);
  const double cos_lat = std::cos(latitude);
  const double sin_lon = std::sin(longitude);
  const double cos_lon = std::cos(longitude);
  const double sigma_n = std::hypot(sx * sin_lat * cos_lon, sy * sin_lat * sin_lon, sz * cos_lat);
  const double sigma_e = std::hypot(sx * sin_lon, sy * cos_lon);
  const double sigma_u = std::hypot(sx * cos_lat * cos_lon, sy * cos_lat * sin_lon, sz * sin_lat);
  e.ce = (sigma_n + sigma_e) * CIRCULAR_90 / 2.0;
  e.le = LINEAR_90 * sigma_u;
  e.se = (sx + sy + sz) * SPHERICAL_90 / 3.0;
  return e;
}

// Root-sum-square of the incoming error and both datums' parts, at least
// one metre; false (and nothing written) when any of them is unknown.
bool Combine(double* value, double input_part, double output_part) {
  if (!(*value >= 0.0 && input_part >= 0.0 && output_part >= 0.0)) return false;
  const double combined = std::sqrt(*value * *value + input_part * input_part +
                                    output_part * output_part);
  *value = combined < 1.0 ? 1.0 : combined;
  return true;
}

}  // namespace

Molodensky_Parameters Molodensky_Of(const Datum_Shift& shift, bool to_wgs84) {
  const Ellipsoid& source = to_wgs84 ? shift.datum_ellipsoid : shift.wgs84;
  const Ellipsoid& target = to_wgs84 ? shift.wgs84 : shift.datum_ellipsoid;
  const double sign = to_wgs84 ? 1.0 : -1.0;
  return {source.a,         target.a - source.a, source.f,        target.f - source.f,
          sign * shift.dx, sign * shift.dy,     sign * shift.dz};
}

bool Shifts_By_Molodensky(const Datum_Shift& shift, double latitude, double longitude,
                          double height) {
  return Check_Point(latitude, longitude, height) == 0 && shift.type != DATUM_TYPE_WGS84 &&
         shift.type != DATUM_TYPE_WGS72 && (shift.datum_ellipsoid_error | shift.wgs_error) == 0 &&
         Molodensky_Route(shift, latitude);
}

uint32_t Molodensky_Result(double latitude, double longitude, double height, double dlat,
                           double dlon, double dh, double* shifted_latitude,
                           double* shifted_longitude, double* shifted_height) {
  const Geodetic shifted = {latitude + dlat, Wrap_Shifted_Longitude(longitude + dlon),
                            height + dh};
  const uint32_t error = Check_Result(shifted);
  if (!error) Write(shifted, shifted_latitude, shifted_longitude, shifted_height);
  return error;
}

uint32_t Make_Datum_Shift(const Snapshot& snapshot, int32_t index, Datum_Shift* shift) {
  const Datum_Table& datums = *snapshot.datums;
  const Ellipsoid_Table& ellipsoids = *snapshot.ellipsoids;
  int32_t count = 0;
  if (datums.Count(&count) != 0) return DATUM_NOT_INITIALIZED_ERROR;
  if (!(1 <= index && index <= count)) return DATUM_INVALID_INDEX_ERROR;
  Datum_Shift s;
  s.index = index;
  datums.Type(index, &s.type);
  datums.Seven_Parameters(index, &s.dx, &s.dy, &s.dz, &s.rx, &s.ry, &s.rz, &s.scale);
  if (s.type != DATUM_TYPE_SEVEN_PARAM) {
    s.rx = s.ry = s.rz = 0.0;
    s.scale = 0.0;
  }
  datums.Errors(index, &s.sigma_x, &s.sigma_y, &s.sigma_z);
  datums.Valid_Rectangle(index, &s.south, &s.north, &s.west, &s.east);
  s.datum_ellipsoid_error = Look_Up_Datum_Ellipsoid(datums, ellipsoids, index, &s.datum_ellipsoid);
  s.wgs_error = WGS_Ellipsoids(ellipsoids, &s.wgs84, &s.wgs72);
  s.datum_frame_error = Make_Frame(s.datum_ellipsoid, &s.datum_frame);
  s.wgs84_frame_error = Make_Frame(s.wgs84, &s.wgs84_frame);
  s.wgs72_frame_error = Make_Frame(s.wgs72, &s.wgs72_frame);
  *shift = s;
  return 0;
}

uint32_t Datum_Shift::To_WGS84(double latitude, double longitude, double height,
                               double* latitude_wgs84, double* longitude_wgs84,
                               double* height_wgs84) const {
  Geodetic shifted = {0.0, 0.0, 0.0};
  const uint32_t error =
      Shift_Geodetic(*this, Direction::To_WGS84, {latitude, longitude, height}, &shifted);
  if (!error) Write(shifted, latitude_wgs84, longitude_wgs84, height_wgs84);
  return error;
}

uint32_t Datum_Shift::From_WGS84(double latitude_wgs84, double longitude_wgs84,
                                 double height_wgs84, double* latitude, double* longitude,
                                 double* height) const {
  Geodetic shifted = {0.0, 0.0, 0.0};
  const uint32_t error = Shift_Geodetic(*this, Direction::From_WGS84,
                                        {latitude_wgs84, longitude_wgs84, height_wgs84}, &shifted);
  if (!error) Write(shifted, latitude, longitude, height);
  return error;
}

uint32_t Datum_Shift::Geocentric_To_WGS84(double x, double y, double z, double* x_wgs84,
                                          double* y_wgs84, double* z_wgs84) const {
  return Shift_Geocentric(*this, Direction::To_WGS84, x, y, z, x_wgs84, y_wgs84, z_wgs84);
}

uint32_t Datum_Shift::Geocentric_From_WGS84(double x_wgs84, double y_wgs84, double z_wgs84,
                                            double* x, double* y, double* z) const {
  return Shift_Geocentric(*this, Direction::From_WGS84, x_wgs84, y_wgs84, z_wgs84, x, y, z);
}

bool Datum_Shift::Contains(double latitude, double longitude) const {
  return Valid_Latitude(latitude) && Valid_Longitude(longitude) &&
         Rectangle_Contains(south, north, west, east, latitude, longitude);
}

uint32_t Datum_Shift_Error(const Datum_Shift& input, const Datum_Shift& output, double latitude,
                           double longitude, double* ce90, double* le90, double* se90) {
  uint32_t error = 0;
  if (!Valid_Latitude(latitude)) error |= DATUM_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= DATUM_LON_ERROR;
  if (error) return error;
  if (input.index == output.index) return 0;
  // An unknown incoming CE90 makes all three unknown, whatever the datums
  // add: the contributions need not be computed.
  if (!(*ce90 >= 0.0)) {
    *ce90 = *le90 = *se90 = -1.0;
    return 0;
  }
  const Datum_Error in = Datum_Contribution(input, latitude, longitude);
  const Datum_Error out = Datum_Contribution(output, latitude, longitude);
  // An unknown value makes every later one unknown as well.
  if (!Combine(ce90, in.ce, out.ce)) {
    *ce90 = *le90 = *se90 = -1.0;
  } else if (!Combine(le90, in.le, out.le)) {
    *le90 = *se90 = -1.0;
  } else if (!Combine(se90, in.se, out.se)) {
    *se90 = -1.0;
  }
  return 0;
}

}  // namespace graticule::reference

namespace graticule {

using reference::Geodetic;
using reference::Write;

uint32_t Molodensky_Shift(double a, double da, double f, double df, double dx, double dy,
                          double dz, double latitude, double longitude, double height,
                          double* shifted_latitude, double* shifted_longitude,
                          double* shifted_height) {
  // A longitude in (pi, 2pi] is used as its equivalent only in the
  // trigonometry; the output keeps the caller's side of the wrap.
  const double lon = longitude > PI ? longitude - TWO_PI : longitude;
  double dlat = 0.0, dlon = 0.0, dh = 0.0;
  reference::Molodensky_Terms({a, da, f, df, dx, dy, dz}, std::sin(latitude), std::cos(latitude),
                              std::sin(lon), std::cos(lon), height, &dlat, &dlon, &dh);
  return reference::Molodensky_Result(latitude, longitude, height, dlat, dlon, dh,
                                      shifted_latitude, shifted_longitude, shifted_height);
}

// The legacy wrappers serve the one-caller-at-a-time interface: each call
// makes the shift of its index on the process-wide snapshot.

namespace {

using reference::Datum_Shift;
using reference::Make_Datum_Shift;

// A shift of an index, with the legacy bits of a failure: the table's
// not-initialised bit, or invalid_bit for the index.
uint32_t Legacy_Shift(const reference::Snapshot& snapshot, int32_t index, uint32_t invalid_bit,
                      Datum_Shift* shift) {
  const uint32_t error = Make_Datum_Shift(snapshot, index, shift);
  return error == DATUM_INVALID_INDEX_ERROR ? invalid_bit : error;
}

}  // namespace

uint32_t Shift_Geocentric_To_WGS84(int32_t index, double x, double y, double z, double* x_wgs84,
                                   double* y_wgs84, double* z_wgs84) {
  Datum_Shift shift;
  const uint32_t error =
      Legacy_Shift(*reference::legacy::Reader(), index, DATUM_INVALID_SRC_INDEX_ERROR, &shift);
  if (error) return error;
  return shift.Geocentric_To_WGS84(x, y, z, x_wgs84, y_wgs84, z_wgs84);
}

uint32_t Shift_Geocentric_From_WGS84(double x_wgs84, double y_wgs84, double z_wgs84, int32_t index,
                                     double* x, double* y, double* z) {
  Datum_Shift shift;
  const uint32_t error =
      Legacy_Shift(*reference::legacy::Reader(), index, DATUM_INVALID_DEST_INDEX_ERROR, &shift);
  if (error) return error;
  return shift.Geocentric_From_WGS84(x_wgs84, y_wgs84, z_wgs84, x, y, z);
}

namespace {

uint32_t Legacy_WGS72_Formulas(const Geodetic& p, reference::Direction direction,
                               Geodetic* out) {
  reference::Ellipsoid wgs84, wgs72;
  const uint32_t wgs_error =
      reference::WGS_Ellipsoids(*reference::legacy::Reader()->ellipsoids, &wgs84, &wgs72);
  return reference::WGS72_Formulas(wgs84, wgs72, wgs_error, p, direction, out);
}

}  // namespace

uint32_t Shift_WGS72_To_WGS84(double latitude, double longitude, double height,
                              double* latitude_wgs84, double* longitude_wgs84,
                              double* height_wgs84) {
  Geodetic shifted = {0.0, 0.0, 0.0};
  const uint32_t error = Legacy_WGS72_Formulas({latitude, longitude, height},
                                               reference::Direction::To_WGS84, &shifted);
  if (!error) Write(shifted, latitude_wgs84, longitude_wgs84, height_wgs84);
  return error;
}

uint32_t Shift_WGS84_To_WGS72(double latitude_wgs84, double longitude_wgs84, double height_wgs84,
                              double* latitude, double* longitude, double* height) {
  Geodetic shifted = {0.0, 0.0, 0.0};
  const uint32_t error = Legacy_WGS72_Formulas({latitude_wgs84, longitude_wgs84, height_wgs84},
                                               reference::Direction::From_WGS84, &shifted);
  if (!error) Write(shifted, latitude, longitude, height);
  return error;
}

uint32_t Shift_Geodetic_To_WGS84(int32_t index, double latitude, double longitude, double height,
                                 double* latitude_wgs84, double* longitude_wgs84,
                                 double* height_wgs84) {
  Datum_Shift shift;
  const uint32_t error =
      Legacy_Shift(*reference::legacy::Reader(), index, DATUM_INVALID_SRC_INDEX_ERROR, &shift);
  if (error == DATUM_NOT_INITIALIZED_ERROR) return error;
  if (error) return error | reference::Check_Point(latitude, longitude, height);
  return shift.To_WGS84(latitude, longitude, height, latitude_wgs84, longitude_wgs84,
                        height_wgs84);
}

uint32_t Shift_Geodetic_From_WGS84(double latitude_wgs84, double longitude_wgs84,
                                   double height_wgs84, int32_t index, double* latitude,
                                   double* longitude, double* height) {
  Datum_Shift shift;
  const uint32_t error =
      Legacy_Shift(*reference::legacy::Reader(), index, DATUM_INVALID_DEST_INDEX_ERROR, &shift);
  if (error == DATUM_NOT_INITIALIZED_ERROR) return error;
  if (error) return error | reference::Check_Point(latitude_wgs84, longitude_wgs84, height_wgs84);
  return shift.From_WGS84(latitude_wgs84, longitude_wgs84, height_wgs84, latitude, longitude,
                          height);
}

uint32_t Datum_Shift_Error(int32_t input_index, int32_t output_index, double latitude,
                           double longitude, double* ce90, double* le90, double* se90) {
  const reference::legacy::Reader current;
  Datum_Shift input, output;
  uint32_t error = Legacy_Shift(*current, input_index, DATUM_INVALID_SRC_INDEX_ERROR, &input);
  if (error == DATUM_NOT_INITIALIZED_ERROR) return error;
  error |= Legacy_Shift(*current, output_index, DATUM_INVALID_DEST_INDEX_ERROR, &output);
  if (!Valid_Latitude(latitude)) error |= DATUM_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= DATUM_LON_ERROR;
  if (error) return error;
  return reference::Datum_Shift_Error(input, output, latitude, longitude, ce90, le90, se90);
}

}  // namespace graticule
