// Mercator on an ellipsoid: geodetic latitude and longitude (radians) to and
// from easting and northing (metres), northings from the equator. Latitudes
// are limited to 89.5 degrees; the inverse goes back through the conformal
// latitude by a series in e^2.
#include "projections/mercator.h"

#include <cmath>

#include "common/checks.h"
#include "common/sine_series.h"
#include "projections/mercator_series.h"

namespace graticule::projections {

namespace {

// Make_Mercator checks the parameters, derives the scale, eccentricity, series coefficients and
// inverse window, and hands out the value only once it is complete. Forward and Inverse read that
// value without changing it; each tests its input first and leaves its outputs untouched when an
// error bit is set. The functions at the end run the same three over one file-wide value, so a set
// must come before conversions that need other than the default parameters.
constexpr double MAX_LAT = 1.562069680534925;  // 89.5 degrees

}  // namespace

uint32_t Make_Mercator(double a, double f, double origin_latitude, double central_meridian,
                       double false_easting, double false_northing, double* scale_factor,
                       Mercator* value) {
  uint32_t error = 0;
  if (!Valid_Semi_Major_Axis(a)) error |= MERC_A_ERROR;
  if (!Valid_Inverse_Flattening(f)) error |= MERC_INV_F_ERROR;
  // Short of the poles the cosine below stays above zero, and with it the scale factor, by which
  // Inverse divides.
  if (!In_Range(origin_latitude, -MAX_LAT, MAX_LAT)) error |= MERC_ORIGIN_LAT_ERROR;
  if (!Valid_Longitude(central_meridian)) error |= MERC_CENT_MER_ERROR;
  if (error) return error;
  Mercator made;
  made.origin = Make_Projection_Origin(a, f, origin_latitude, central_meridian, false_easting,
                                       false_northing);
  const double e2 = 2.0 * f - f * f;
  const double e4 = e2 * e2;
  const double e6 = e4 * e2;
  const double e8 = e6 * e2;
  made.e = std::sqrt(e2);
  const double sin_lat = std::sin(origin_latitude);
  // At the equator this is 1; at 60 degrees on WGS 84 it is 0.5 / 0.99749, about 0.50126.
  made.scale_factor = 1.0 / (std::sqrt(1.0 - e2 * sin_lat * sin_lat) / std::cos(origin_latitude));
  // Terms past e^8 are dropped, so c4 keeps a single one.
  made.c1 = e2 / 2.0 + 5.0 * e4 / 24.0 + e6 / 12.0 + 13.0 * e8 / 360.0;
  made.c2 = 7.0 * e4 / 48.0 + 29.0 * e6 / 240.0 + 811.0 * e8 / 11520.0;
  made.c3 = 7.0 * e6 / 120.0 + 81.0 * e8 / 1120.0;
  made.c4 = 4279.0 * e8 / 161280.0;
  // The inverse window reaches just past the image of the latitude limit.
  double easting = 0.0;
  double northing = 0.0;
  // Forward reads the origin, e and scale_factor, so these must be set by now; it does not read
  // the window derived here.
  made.Forward(MAX_LAT, made.origin.central_meridian + PI, &easting, &northing);
  // A difference of pi may wrap to either end, so the sign is dropped to keep the half-width
  // positive.
  made.delta_easting = 1.01 * std::fabs(easting - false_easting);
  made.delta_northing = 1.01 * (northing - false_northing);
  *scale_factor = made.scale_factor;
  *value = made;
  return 0;
}

uint32_t Mercator_Forward_Errors(double latitude, double longitude) {
  uint32_t error = 0;
  if (!In_Range(latitude, -MAX_LAT, MAX_LAT)) error |= MERC_LAT_ERROR;
  if (!Valid_Longitude(longitude)) error |= MERC_LON_ERROR;
  return error;
}

uint32_t Mercator::Forward(double latitude, double longitude, double* easting,
                           double* northing) const {
  // The latitude limit keeps Mercator_Angle between 0.25 and 89.75 degrees, where the tangent is
  // positive and finite.
  const uint32_t error = Mercator_Forward_Errors(latitude, longitude);
  if (error) return error;
  *northing = Mercator_Northing(*this, std::log(std::tan(Mercator_Angle(latitude))),
                                std::log(Eccentricity_Ratio(*this, std::sin(latitude))));
  *easting = Mercator_Easting(*this, longitude);
  return 0;
}

uint32_t Mercator::Inverse(double easting, double northing, double* latitude,
                           double* longitude) const {
  const uint32_t error = Mercator_Window_Errors(*this, easting, northing);
  if (error) return error;
  // The window's margin lets psi reach about 5.48 on WGS 84, so a northing at its edge gives about
  // 89.53 degrees, a latitude Forward rejects.
  const double psi = Mercator_Isometric_Latitude(*this, northing);
  // At the false northing psi is 0, the arctangent of 1 is pi/4 and chi is 0; as psi grows, chi
  // nears pi/2.
  const double chi = Mercator_Conformal_Latitude(std::atan(1.0 / std::exp(psi)));
  *latitude = Mercator_Latitude(*this, chi, std::sin(chi), std::cos(chi));
  *longitude = Mercator_Longitude(*this, easting);
  return 0;
}

}  // namespace graticule::projections

// The legacy functions below serve the module interface of one caller at a
// time: they set, read and convert with the one value the module holds.
namespace graticule {

namespace {

projections::Mercator legacy;

}  // namespace

uint32_t Set_Mercator_Parameters(double a, double f, double origin_latitude,
                                 double central_meridian, double false_easting,
                                 double false_northing, double* scale_factor) {
  // On error the held value keeps its earlier parameters, and later conversions still use them.
  return projections::Make_Mercator(a, f, origin_latitude, central_meridian, false_easting,
                                    false_northing, scale_factor, &legacy);
}

void Get_Mercator_Parameters(double* a, double* f, double* origin_latitude,
                             double* central_meridian, double* false_easting,
                             double* false_northing, double* scale_factor) {
  Get_Projection_Origin(legacy.origin, a, f, origin_latitude, central_meridian, false_easting,
                        false_northing);
  *scale_factor = legacy.scale_factor;
}

uint32_t Convert_Geodetic_To_Mercator(double latitude, double longitude, double* easting,
                                      double* northing) {
  return legacy.Forward(latitude, longitude, easting, northing);
}

uint32_t Convert_Mercator_To_Geodetic(double easting, double northing, double* latitude,
                                      double* longitude) {
  return legacy.Inverse(easting, northing, latitude, longitude);
}

}  // namespace graticule
