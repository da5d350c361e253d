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
// The shifts drive the geocentric module and leave it on whichever
// ellipsoid their last step set. Every shift refuses non-finite values and
// never reports a non-finite result as a success.
#include "reference/datum_transformation.h"

#include <cmath>

#include "common/angles.h"
#include "common/checks.h"
#include "common/fast_path.h"
#include "frames/geocentric.h"
#include "reference/datum_table.h"
#include "reference/ellipsoid_table.h"

namespace graticule {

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

struct Shift_Parameters {
  int32_t type = DATUM_TYPE_WGS84;
  double dx = 0.0, dy = 0.0, dz = 0.0;
  double rx = 0.0, ry = 0.0, rz = 0.0;
  double scale = 0.0;  // scale difference; 0 for every type but Seven_Param
};

struct Ellipsoid {
  double a = 0.0;
  double f = 0.0;
};

// 0x0001 when the table is not loaded, else invalid_bit for an index
// outside 1..count, else 0.
uint32_t Check_Datum_Index(int32_t index, uint32_t invalid_bit) {
  int32_t count = 0;
  if (Datum_Count(&count) != 0) return DATUM_NOT_INITIALIZED_ERROR;
  return (1 <= index && index <= count) ? 0 : invalid_bit;
}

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

Shift_Parameters Read_Shift_Parameters(int32_t index) {
  Shift_Parameters p;
  Retrieve_Datum_Type(index, &p.type);
  Datum_Seven_Parameters(index, &p.dx, &p.dy, &p.dz, &p.rx, &p.ry, &p.rz, &p.scale);
  if (p.type != DATUM_TYPE_SEVEN_PARAM) {
    p.rx = p.ry = p.rz = 0.0;
    p.scale = 0.0;
  }
  return p;
}

// The ellipsoid of a datum, through its ellipsoid code; 0x8000 when the
// code is not in the ellipsoid table or its entry cannot be used.
uint32_t Look_Up_Datum_Ellipsoid(int32_t index, Ellipsoid* ellipsoid) {
  char code[8] = {};
  int32_t ellipsoid_index = 0;
  if (Datum_Ellipsoid_Code(index, code) != 0 || Ellipsoid_Index(code, &ellipsoid_index) != 0 ||
      ellipsoid_index < 1 ||
      Ellipsoid_Parameters(ellipsoid_index, &ellipsoid->a, &ellipsoid->f) != 0 ||
      !Valid_Semi_Major_Axis(ellipsoid->a) || !Valid_Inverse_Flattening(ellipsoid->f)) {
    return DATUM_ELLIPSE_ERROR;
  }
  return 0;
}

// The last lookup of each direction's datum, kept while both tables stay as
// they were: a conversion shifts from one datum and to another.
struct Kept_Datum_Ellipsoid {
  bool kept = false;
  int32_t index = 0;
  uint32_t datum_generation = 0;
  uint32_t ellipsoid_generation = 0;
  uint32_t error = 0;
  Ellipsoid ellipsoid;
};

Kept_Datum_Ellipsoid kept_ellipsoids[2];

uint32_t Datum_Ellipsoid(Direction direction, int32_t index, Ellipsoid* ellipsoid) {
  Kept_Datum_Ellipsoid& kept = kept_ellipsoids[direction == Direction::To_WGS84 ? 0 : 1];
  const uint32_t datum_generation = Datum_Table_Generation();
  const uint32_t ellipsoid_generation = Ellipsoid_Table_Generation();
  if (!(Fast_Paths_Enabled() && kept.kept && kept.index == index &&
        kept.datum_generation == datum_generation &&
        kept.ellipsoid_generation == ellipsoid_generation)) {
    kept.ellipsoid = Ellipsoid();
    kept.error = Look_Up_Datum_Ellipsoid(index, &kept.ellipsoid);
    kept.index = index;
    kept.datum_generation = datum_generation;
    kept.ellipsoid_generation = ellipsoid_generation;
    kept.kept = true;
  }
  *ellipsoid = kept.ellipsoid;
  return kept.error;
}

uint32_t WGS_Ellipsoids(Ellipsoid* wgs84, Ellipsoid* wgs72) {
  if (WGS84_Parameters(&wgs84->a, &wgs84->f) != 0 || WGS72_Parameters(&wgs72->a, &wgs72->f) != 0)
    return DATUM_ELLIPSE_ERROR;
  return 0;
}

// The WGS 72 formulas in either direction; the reverse formulas are the
// forward ones with the fixed terms negated and the ellipsoids exchanged.
uint32_t WGS72_Formulas(const Geodetic& p, Direction direction, Geodetic* out) {
  Ellipsoid wgs84, wgs72;
  if (WGS_Ellipsoids(&wgs84, &wgs72) != 0) return DATUM_ELLIPSE_ERROR;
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

uint32_t Set_Geocentric(const Ellipsoid& e) {
  return Set_Geocentric_Parameters(e.a, e.f) != 0 ? DATUM_ELLIPSE_ERROR : 0;
}

uint32_t To_Geocentric(const Ellipsoid& e, const Geodetic& p, double* x, double* y, double* z) {
  uint32_t error = Set_Geocentric(e);
  if (error) return error;
  error = Convert_Geodetic_To_Geocentric(p.latitude, p.longitude, p.height, x, y, z);
  if (error & GEOCENT_LAT_ERROR) return DATUM_LAT_ERROR;
  if (error & GEOCENT_LON_ERROR) return DATUM_LON_ERROR;
  return 0;
}

uint32_t To_Geodetic(const Ellipsoid& e, double x, double y, double z, Geodetic* p) {
  const uint32_t error = Set_Geocentric(e);
  if (error) return error;
  Convert_Geocentric_To_Geodetic(x, y, z, &p->latitude, &p->longitude, &p->height);
  return 0;
}

// WGS 72 by geocentric coordinates: to geodetic on the source ellipsoid, the
// WGS 72 formulas, back to geocentric on the target.
uint32_t WGS72_Geocentric(Direction direction, double x, double y, double z, double* x_out,
                          double* y_out, double* z_out) {
  Ellipsoid wgs84, wgs72;
  uint32_t error = WGS_Ellipsoids(&wgs84, &wgs72);
  if (error) return error;
  const bool to_wgs84 = direction == Direction::To_WGS84;
  Geodetic p = {0.0, 0.0, 0.0};
  error = To_Geodetic(to_wgs84 ? wgs72 : wgs84, x, y, z, &p);
  if (!error) error = WGS72_Formulas(p, direction, &p);
  if (!error) error = To_Geocentric(to_wgs84 ? wgs84 : wgs72, p, x_out, y_out, z_out);
  return error;
}

uint32_t Shift_Geocentric(Direction direction, int32_t index, double x, double y, double z,
                          double* x_out, double* y_out, double* z_out) {
  const uint32_t invalid_bit = direction == Direction::To_WGS84 ? DATUM_INVALID_SRC_INDEX_ERROR
                                                                : DATUM_INVALID_DEST_INDEX_ERROR;
  uint32_t error = Check_Datum_Index(index, invalid_bit);
  if (error) return error;
  error = Check_Geocentric(x, y, z);
  if (error) return error;
  const Shift_Parameters p = Read_Shift_Parameters(index);
  if (p.type == DATUM_TYPE_WGS72) return WGS72_Geocentric(direction, x, y, z, x_out, y_out, z_out);
  // Rotations and scale are zero for every type but Seven_Param, so one
  // similarity transformation covers translations and full shifts alike.
  const double sign = direction == Direction::To_WGS84 ? 1.0 : -1.0;
  const double sx = x + sign * (p.dx + y * p.rz - z * p.ry + x * p.scale);
  const double sy = y + sign * (p.dy - x * p.rz + z * p.rx + y * p.scale);
  const double sz = z + sign * (p.dz + x * p.ry - y * p.rx + z * p.scale);
  error = Check_Geocentric(sx, sy, sz);
  if (error) return error;
  *x_out = sx;
  *y_out = sy;
  *z_out = sz;
  return 0;
}

// The geocentric route of a geodetic shift, between the datum's ellipsoid
// and WGS 84 in the direction given.
uint32_t Geodetic_Through_Geocentric(Direction direction, int32_t index, const Ellipsoid& datum,
                                     const Ellipsoid& wgs84, const Geodetic& p, Geodetic* out) {
  const bool to_wgs84 = direction == Direction::To_WGS84;
  double x = 0.0, y = 0.0, z = 0.0;
  uint32_t error = To_Geocentric(to_wgs84 ? datum : wgs84, p, &x, &y, &z);
  if (error) return error;
  error = Shift_Geocentric(direction, index, x, y, z, &x, &y, &z);
  if (error) return error;
  return To_Geodetic(to_wgs84 ? wgs84 : datum, x, y, z, out);
}

uint32_t Molodensky(const Ellipsoid& source, const Ellipsoid& target, double sign,
                    const Shift_Parameters& s, const Geodetic& p, Geodetic* out) {
  return Molodensky_Shift(source.a, target.a - source.a, source.f, target.f - source.f,
                          sign * s.dx, sign * s.dy, sign * s.dz, p.latitude, p.longitude,
                          p.height, &out->latitude, &out->longitude, &out->height);
}

uint32_t Shift_Geodetic(Direction direction, int32_t index, const Geodetic& p, Geodetic* out) {
  const uint32_t invalid_bit = direction == Direction::To_WGS84 ? DATUM_INVALID_SRC_INDEX_ERROR
                                                                : DATUM_INVALID_DEST_INDEX_ERROR;
  uint32_t error = Check_Datum_Index(index, invalid_bit);
  if (error == DATUM_NOT_INITIALIZED_ERROR) return error;
  error |= Check_Point(p.latitude, p.longitude, p.height);
  if (error) return error;
  const Shift_Parameters s = Read_Shift_Parameters(index);
  if (s.type == DATUM_TYPE_WGS84) {
    *out = p;
    return 0;
  }
  if (s.type == DATUM_TYPE_WGS72) return WGS72_Formulas(p, direction, out);
  Ellipsoid datum, wgs84, wgs72;
  error = Datum_Ellipsoid(direction, index, &datum) | WGS_Ellipsoids(&wgs84, &wgs72);
  if (error) return DATUM_ELLIPSE_ERROR;
  Geodetic shifted = {0.0, 0.0, 0.0};
  if (s.type == DATUM_TYPE_SEVEN_PARAM || !In_Range(p.latitude, -MOLODENSKY_MAX_LATITUDE,
                                                    MOLODENSKY_MAX_LATITUDE)) {
    error = Geodetic_Through_Geocentric(direction, index, datum, wgs84, p, &shifted);
  } else if (direction == Direction::To_WGS84) {
    error = Molodensky(datum, wgs84, 1.0, s, p, &shifted);
  } else {
    error = Molodensky(wgs84, datum, -1.0, s, p, &shifted);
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

Datum_Error Datum_Contribution(int32_t index, double latitude, double longitude) {
  Datum_Error e;
  int32_t type = DATUM_TYPE_THREE_PARAM;
  Retrieve_Datum_Type(index, &type);
  if (type != DATUM_TYPE_THREE_PARAM) {
    e.ce = e.le = e.se = 0.0;
    return e;
  }
  double sx = -1.0, sy = -1.0, sz = -1.0;
  Datum_Errors(index, &sx, &sy, &sz);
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

uint32_t Shift_Geocentric_To_WGS84(int32_t index, double x, double y, double z, double* x_wgs84,
                                   double* y_wgs84, double* z_wgs84) {
  return Shift_Geocentric(Direction::To_WGS84, index, x, y, z, x_wgs84, y_wgs84, z_wgs84);
}

uint32_t Shift_Geocentric_From_WGS84(double x_wgs84, double y_wgs84, double z_wgs84, int32_t index,
                                     double* x, double* y, double* z) {
  return Shift_Geocentric(Direction::From_WGS84, index, x_wgs84, y_wgs84, z_wgs84, x, y, z);
}

uint32_t Shift_WGS72_To_WGS84(double latitude, double longitude, double height,
                              double* latitude_wgs84, double* longitude_wgs84,
                              double* height_wgs84) {
  Geodetic shifted = {0.0, 0.0, 0.0};
  const uint32_t error =
      WGS72_Formulas({latitude, longitude, height}, Direction::To_WGS84, &shifted);
  if (!error) Write(shifted, latitude_wgs84, longitude_wgs84, height_wgs84);
  return error;
}

uint32_t Shift_WGS84_To_WGS72(double latitude_wgs84, double longitude_wgs84, double height_wgs84,
                              double* latitude, double* longitude, double* height) {
  Geodetic shifted = {0.0, 0.0, 0.0};
  const uint32_t error = WGS72_Formulas({latitude_wgs84, longitude_wgs84, height_wgs84},
                                        Direction::From_WGS84, &shifted);
  if (!error) Write(shifted, latitude, longitude, height);
  return error;
}

uint32_t Molodensky_Shift(double a, double da, double f, double df, double dx, double dy,
                          double dz, double latitude, double longitude, double height,
                          double* shifted_latitude, double* shifted_longitude,
                          double* shifted_height) {
  // A longitude in (pi, 2pi] is used as its equivalent only in the
  // trigonometry; the output keeps the caller's side of the wrap.
  const double lon = longitude > PI ? longitude - TWO_PI : longitude;
  const double e2 = 2.0 * f - f * f;
  const double ep2 = e2 / (1.0 - e2);
  const double sin_lat = std::sin(latitude);
  const double cos_lat = std::cos(latitude);
  const double sin_lon = std::sin(lon);
  const double cos_lon = std::cos(lon);
  const double sin2_lat = sin_lat * sin_lat;
  const double w = std::sqrt(1.0 - e2 * sin2_lat);
  const double rm = a * (1.0 - e2) / (w * w * w);
  const double rn = a / w;
  const double dlat = (dz * cos_lat - dx * sin_lat * cos_lon - dy * sin_lat * sin_lon +
                       da * e2 * sin_lat * cos_lat / w +
                       df * sin_lat * cos_lat * (2.0 * rn + ep2 * rm * sin2_lat) * (1.0 - f)) /
                      (rm + height);
  const double dlon = (-dx * sin_lon + dy * cos_lon) / ((rn + height) * cos_lat);
  const double dh = dx * cos_lat * cos_lon + dy * cos_lat * sin_lon + dz * sin_lat - da * w +
                    df * (1.0 - f) * a * sin2_lat / w;
  const Geodetic shifted = {latitude + dlat, Wrap_Shifted_Longitude(longitude + dlon),
                            height + dh};
  const uint32_t error = Check_Result(shifted);
  if (!error) Write(shifted, shifted_latitude, shifted_longitude, shifted_height);
  return error;
}

uint32_t Shift_Geodetic_To_WGS84(int32_t index, double latitude, double longitude, double height,
                                 double* latitude_wgs84, double* longitude_wgs84,
                                 double* height_wgs84) {
  Geodetic shifted = {0.0, 0.0, 0.0};
  const uint32_t error =
      Shift_Geodetic(Direction::To_WGS84, index, {latitude, longitude, height}, &shifted);
  if (!error) Write(shifted, latitude_wgs84, longitude_wgs84, height_wgs84);
  return error;
}

uint32_t Shift_Geodetic_From_WGS84(double latitude_wgs84, double longitude_wgs84,
                                   double height_wgs84, int32_t index, double* latitude,
                                   double* longitude, double* height) {
  Geodetic shifted = {0.0, 0.0, 0.0};
  const uint32_t error = Shift_Geodetic(Direction::From_WGS84, index,
                                        {latitude_wgs84, longitude_wgs84, height_wgs84}, &shifted);
  if (!error) Write(shifted, latitude, longitude, height);
  return error;
}

uint32_t Datum_Shift_Error(int32_t input_index, int32_t output_index, double latitude,
                           double longitude, double* ce90, double* le90, double* se90) {
  uint32_t error = Check_Datum_Index(input_index, DATUM_INVALID_SRC_INDEX_ERROR);
  if (error == DATUM_NOT_INITIALIZED_ERROR) return error;
  error |= Check_Datum_Index(output_index, DATUM_INVALID_DEST_INDEX_ERROR);
  if (!Valid_Latitude(latitude)) error |= DATUM_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= DATUM_LON_ERROR;
  if (error) return error;
  if (input_index == output_index) return 0;
  // An unknown incoming CE90 makes all three unknown, whatever the datums
  // add: the contributions need not be computed.
  if (Fast_Paths_Enabled() && !(*ce90 >= 0.0)) {
    *ce90 = *le90 = *se90 = -1.0;
    return 0;
  }
  const Datum_Error in = Datum_Contribution(input_index, latitude, longitude);
  const Datum_Error out = Datum_Contribution(output_index, latitude, longitude);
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

}  // namespace graticule
