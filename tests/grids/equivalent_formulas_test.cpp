// The grid modules' faster formulations against their literal forms: each
// literal form is kept here as the modules had it, the reference the fast
// form must reproduce on dense grids of points, the poles, the limits and the
// window edges included.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "common/checks.h"
#include "common/round_off.h"
#include "grids/polar_stereographic.h"
#include "grids/transverse_mercator.h"
#include "support/formula_agreement.h"

namespace graticule {
namespace {

using testing::Agreement;
using testing::Dense;

// The literal form of Transverse Mercator: the meridian distance by four
// sines, tan phi by its own call, every power of the series written out.
namespace literal_transverse_mercator {

using grids::Transverse_Mercator;

// The latitude limit stops short of the pole because the series needs a finite tangent: here tan
// phi is about 5730, so t6 is about 3.5e22 and still well within a double.
constexpr double MAX_LAT = 1.570621793869697;
// Pi / 20, nine degrees from the central meridian. A point beyond it is still projected, but its
// status carries the longitude warning.
constexpr double MAX_DELTA_LONG = 0.15707963267948966;

// Distance along the meridian from the equator on the ellipsoid, before any scale factor: Project
// multiplies it by k0, and Inverse divides the northing by k0 before solving for it. Each term is
// odd in phi, so southern latitudes give negative distances and the equator gives 0.
double Meridian_Distance(const Transverse_Mercator& s, double phi) {
  return s.a0 * phi - s.a2 * std::sin(2.0 * phi) + s.a4 * std::sin(4.0 * phi) -
         s.a6 * std::sin(6.0 * phi) + s.a8 * std::sin(8.0 * phi);
}

// The powers that both Project and Inverse feed into their series. Inverse evaluates them at the
// footpoint latitude, not at the latitude of the point itself.
struct Latitude_Terms {
  double c, t, t2, t4, t6, eta, eta2, eta3, eta4;
};

Latitude_Terms Terms(const Transverse_Mercator& s, double phi) {
  Latitude_Terms r;
  r.c = std::cos(phi);
  r.t = std::tan(phi);
  r.t2 = r.t * r.t;
  r.t4 = r.t2 * r.t2;
  r.t6 = r.t4 * r.t2;
  r.eta = s.ep2 * r.c * r.c;
  r.eta2 = r.eta * r.eta;
  r.eta3 = r.eta2 * r.eta;
  r.eta4 = r.eta3 * r.eta;
  return r;
}

// The bare series, with no range checks: Forward checks its input first, while
// With_Literal_Constants calls it at the far edge on purpose. dlam is the difference from the
// central meridian in radians, never a longitude. At dlam = 0 the easting is exactly the false
// easting.
void Project(const Transverse_Mercator& s, double phi, double dlam, double* easting,
             double* northing) {
  const double sin_phi = std::sin(phi);
  const Latitude_Terms r = Terms(s, phi);
  const double c = r.c, t2 = r.t2, t4 = r.t4, t6 = r.t6;
  const double eta = r.eta, eta2 = r.eta2, eta3 = r.eta3, eta4 = r.eta4;
  // The ellipsoid's radius of curvature across the meridian. On the equator sin phi is 0 and nu is
  // simply a.
  const double nu = s.a / std::sqrt(1.0 - s.e2 * sin_phi * sin_phi);
  const double k0 = s.scale_factor;
  const double c2 = c * c;
  const double c3 = c2 * c;
  const double c5 = c3 * c2;
  const double c7 = c5 * c2;
  const double l2 = dlam * dlam;
  const double l3 = l2 * dlam;
  const double l4 = l3 * dlam;
  const double l5 = l4 * dlam;
  const double l6 = l5 * dlam;
  const double l7 = l6 * dlam;
  const double l8 = l7 * dlam;

  // Coefficients of the even powers of dlam, so points equally far east and west of the central
  // meridian share a northing. Each holds sin phi, so on the equator the northing does not depend
  // on dlam.
  const double n1 = nu * sin_phi * c * k0 / 2.0;
  const double n2 = nu * sin_phi * c3 * k0 / 24.0 * (5.0 - t2 + 9.0 * eta + 4.0 * eta2);
  const double n3 = nu * sin_phi * c5 * k0 / 720.0 *
                    (61.0 - 58.0 * t2 + t4 + 270.0 * eta - 330.0 * t2 * eta + 445.0 * eta2 +
                     324.0 * eta3 - 680.0 * t2 * eta2 + 88.0 * eta4 - 600.0 * t2 * eta3 -
                     192.0 * t2 * eta4);
  const double n4 = nu * sin_phi * c7 * k0 / 40320.0 * (1385.0 - 3111.0 * t2 + 543.0 * t4 - t6);
  *northing = s.false_northing + k0 * (Meridian_Distance(s, phi) - s.origin_meridian_distance) +
              l2 * n1 + l4 * n2 + l6 * n3 + l8 * n4;

  // Coefficients of the odd powers of dlam, so the easting's offset changes sign with dlam. k0 is
  // already inside each of them and must not be applied again in the sum.
  const double e1 = nu * c * k0;
  const double e2 = nu * c3 * k0 / 6.0 * (1.0 - t2 + eta);
  const double e3 = nu * c5 * k0 / 120.0 *
                    (5.0 - 18.0 * t2 + t4 + 14.0 * eta - 58.0 * t2 * eta + 13.0 * eta2 +
                     4.0 * eta3 - 64.0 * t2 * eta2 - 24.0 * t2 * eta3);
  const double e4 = nu * c7 * k0 / 5040.0 * (61.0 - 479.0 * t2 + 179.0 * t4 - t6);
  *easting = s.false_easting + dlam * e1 + l3 * e2 + l5 * e3 + l7 * e4;
}

// The constants a made value derives by the formulas above: the meridian
// distance of the origin and the window, measured on the bare projection.
Transverse_Mercator With_Literal_Constants(Transverse_Mercator s) {
  // With scale 1, no false origin and no origin distance, what Project writes for the bare copy is
  // itself a distance from the origin, and so can serve directly as a half-width. The ellipsoid
  // constants stay as copied.
  Transverse_Mercator bare = s;
  bare.origin_latitude = 0.0;
  bare.central_meridian = 0.0;
  bare.false_easting = 0.0;
  bare.false_northing = 0.0;
  bare.scale_factor = 1.0;
  bare.origin_meridian_distance = 0.0;
  double ignored = 0.0;
  // The northing half-width is taken at the highest latitude and the easting half-width on the
  // equator, both a quarter turn from the central meridian. Project writes easting first, so the
  // unwanted output changes place between the two calls.
  Project(bare, MAX_LAT, PI_OVER_2, &ignored, &s.delta_northing);
  Project(bare, 0.0, PI_OVER_2, &s.delta_easting, &ignored);
  // Forward and Inverse both measure northings from this distance, so it has to come from the same
  // series that Project uses, or the origin would not land on the false northing.
  s.origin_meridian_distance = Meridian_Distance(s, s.origin_latitude);
  return s;
}

// Returns a set of status bits. On an error the outputs are left unwritten; with the warning they
// are written, so a caller has to tell the two apart before using them.
uint32_t Forward(const Transverse_Mercator& s, double latitude, double longitude,
                 double* easting, double* northing) {
  uint32_t error = 0;
  if (!In_Range(latitude, -MAX_LAT, MAX_LAT)) error |= TRANMERC_LAT_ERROR;
  // Input may run up to a full turn: 200 degrees becomes -160 before it is held against the
  // window.
  if (longitude > PI) longitude -= TWO_PI;
  const double cm = s.central_meridian;
  // A window that crosses the antimeridian fails the plain test, so a second try moves both angles
  // to the 0 to 360 range. With cm = 177 and longitude -178 degrees, -178 is outside 87 to 267,
  // but the moved 182 is inside.
  if (!In_Range(longitude, cm - PI_OVER_2, cm + PI_OVER_2)) {
    const double moved_longitude = longitude < 0.0 ? longitude + TWO_PI : longitude;
    const double moved_cm = cm < 0.0 ? cm + TWO_PI : cm;
    if (!In_Range(moved_longitude, moved_cm - PI_OVER_2, moved_cm + PI_OVER_2)) {
      error |= TRANMERC_LON_ERROR;
    }
  }
  if (error) return error;

  // The raw difference can be a whole turn out: -178 - 177 is -355 degrees for a point 5 degrees
  // east of the central meridian. The powers of dlam need the short way round.
  double dlam = Wrap_Longitude(longitude - cm);
  uint32_t warning = 0;
  if (std::fabs(dlam) > MAX_DELTA_LONG) warning = TRANMERC_LON_WARNING;
  dlam = Snap_Round_Off(dlam);
  Project(s, latitude, dlam, easting, northing);
  return warning;
}

// Kept apart from Inverse so that the inverse test can also ask it about the fast value's
// half-widths and find the points where the two windows disagree.
uint32_t Window_Bits(const Transverse_Mercator& s, double easting, double northing) {
  return testing::Window_Bits(easting, northing, s.false_easting, s.false_northing,
                              s.delta_easting, s.delta_northing, TRANMERC_EASTING_ERROR,
                              TRANMERC_NORTHING_ERROR);
}

// First finds the footpoint latitude, the one on the central meridian with the same northing, then
// corrects it by a series in the easting's offset. Coordinates outside the window return their
// error bits and leave the outputs unwritten.
uint32_t Inverse(const Transverse_Mercator& s, double easting, double northing,
                 double* latitude, double* longitude) {
  const uint32_t error = Window_Bits(s, easting, northing);
  if (error) return error;

  const double a = s.a, e2 = s.e2;
  const double k0 = s.scale_factor;
  // Undoes the forward northing at dlam = 0: take off the false northing, divide by the scale, and
  // add the origin's distance to count from the equator again.
  const double target = s.origin_meridian_distance + (northing - s.false_northing) / k0;
  const double rho0 = a * (1.0 - e2);
  // The first guess treats the meridian as a circle of radius rho0. Newton's method then corrects
  // it, dividing the distance still missing by the meridian's radius of curvature, which is the
  // derivative of the distance. The number of steps is fixed; there is no test of convergence.
  double phi1 = target / rho0;
  for (int i = 0; i < 5; ++i) {
    const double sin_phi = std::sin(phi1);
    const double w = std::sqrt(1.0 - e2 * sin_phi * sin_phi);
    phi1 += (target - Meridian_Distance(s, phi1)) / (rho0 / (w * w * w));
  }

  // Taken again because the loop's last sine and root belong to the latitude before its final
  // correction.
  const double sin_phi = std::sin(phi1);
  const double w = std::sqrt(1.0 - e2 * sin_phi * sin_phi);
  const double rho = rho0 / (w * w * w);
  const double nu = a / w;
  const Latitude_Terms r = Terms(s, phi1);
  const double c = r.c, t = r.t, t2 = r.t2, t4 = r.t4, t6 = r.t6;
  const double eta = r.eta, eta2 = r.eta2, eta3 = r.eta3, eta4 = r.eta4;
  const double nu2 = nu * nu;
  const double nu3 = nu2 * nu;
  const double nu5 = nu3 * nu2;
  const double nu7 = nu5 * nu2;
  // The offset de still carries the scale factor, so each power of it below is divided by the same
  // power of k0: de2 by k2, de3 by k3, and so on.
  const double k2 = k0 * k0;
  const double k3 = k2 * k0;
  const double k4 = k3 * k0;
  const double k5 = k4 * k0;
  const double k6 = k5 * k0;
  const double k7 = k6 * k0;
  const double k8 = k7 * k0;

  double de = easting - s.false_easting;
  // Within a tenth of a millimetre of the central meridian the point counts as lying on it, so the
  // corrections vanish and the latitude is the footpoint's.
  if (std::fabs(de) < 0.0001) de = 0.0;
  const double de2 = de * de;
  const double de3 = de2 * de;
  const double de4 = de3 * de;
  const double de5 = de4 * de;
  const double de6 = de5 * de;
  const double de7 = de6 * de;
  const double de8 = de7 * de;

  // Even powers of de, each multiplied by tan phi1, so the correction is the same on both sides of
  // the central meridian and is zero for a footpoint on the equator.
  double phi = phi1 - de2 * t / (2.0 * rho * nu * k2) +
               de4 * t * (5.0 + 3.0 * t2 + eta - 4.0 * eta2 - 9.0 * t2 * eta) /
                   (24.0 * rho * nu3 * k4) -
               de6 * t *
                   (61.0 + 90.0 * t2 + 46.0 * eta + 45.0 * t4 - 252.0 * t2 * eta - 3.0 * eta2 +
                    100.0 * eta3 - 66.0 * t2 * eta2 - 90.0 * t4 * eta + 88.0 * eta4 +
                    225.0 * t4 * eta2 + 84.0 * t2 * eta3 - 192.0 * t2 * eta4) /
                   (720.0 * rho * nu5 * k6) +
               de8 * t * (1385.0 + 3633.0 * t2 + 4095.0 * t4 + 1575.0 * t6) /
                   (40320.0 * rho * nu7 * k8);

  // Odd powers of de, so the sign of dlam follows the side of the central meridian. Each term is
  // divided by cos phi1, which makes the same offset a larger longitude difference near the poles.
  const double dlam =
      de / (nu * c * k0) - de3 * (1.0 + 2.0 * t2 + eta) / (6.0 * nu3 * c * k3) +
      de5 *
          (5.0 + 6.0 * eta + 28.0 * t2 - 3.0 * eta2 + 8.0 * t2 * eta + 24.0 * t4 - 4.0 * eta3 +
           4.0 * t2 * eta2 + 24.0 * t2 * eta3) /
          (120.0 * nu5 * c * k5) -
      de7 * (61.0 + 662.0 * t2 + 1320.0 * t4 + 720.0 * t6) / (5040.0 * nu7 * c * k7);
  double lam = s.central_meridian + dlam;

  // A latitude past the pole is the same point seen from the other side: 91 degrees becomes 89,
  // with the longitude turned by half a turn. The southern case below works alike, -91 becoming
  // -89.
  if (phi > PI_OVER_2) {
    phi = PI - phi;
    lam += PI;
    if (lam > PI) lam -= TWO_PI;
  }
  if (phi < -PI_OVER_2) {
    phi = -(phi + PI);
    lam += PI;
    if (lam > PI) lam -= TWO_PI;
  }
  lam = Wrap_Longitude(lam);
  // Far out, the series can leave lam several turns away. The remainder removes the nearest whole
  // number of turns: 10 radians becomes 10 - 4 pi, about -2.57. The negated comparison sends a NaN
  // through here too, and it stays NaN.
  if (!(std::fabs(lam) <= PI)) lam = std::remainder(lam, TWO_PI);
  phi = Clamp_Latitude(phi);

  *latitude = phi;
  *longitude = lam;
  // Judged on the series' own difference, not on lam, which may since have been turned over a pole
  // or wrapped.
  return std::fabs(dlam) > MAX_DELTA_LONG ? TRANMERC_LON_WARNING : 0;
}

}  // namespace literal_transverse_mercator

// The literal form of Polar Stereographic: the isometric factor's power by
// its own call, and each step of the inverse's latitude iteration by a sine
// of the latitude and that power.
namespace literal_polar_stereographic {

using grids::Polar_Stereo;

// Radians between two successive latitudes, about 0.6 mm on the ground.
constexpr double LATITUDE_TOLERANCE = 1.0e-10;
constexpr int MAX_ITERATIONS = 100;

// Selects the formula for rho. With true scale at the pole, tc would tend to zero with cos phi,
// and the ratio t / tc could not be used. The comparison is with the north pole alone, so a
// southern value has to hold this latitude with its sign turned.
bool Pole_Centred(const Polar_Stereo& s) {
  return std::fabs(s.latitude_of_true_scale - PI_OVER_2) <= 1.0e-10;
}

// Falls from 1 on the equator to 0 at the north pole, and rho is proportional to it. The first
// quotient is the sphere's part: at 30 degrees it is 0.866 / 1.5 = 0.577. The power corrects for
// the eccentricity and is 1 where sin phi is 0.
double Isometric_Factor(const Polar_Stereo& s, double phi) {
  const double sin_phi = std::sin(phi);
  const double es = s.e * sin_phi;
  return std::cos(phi) / (1.0 + sin_phi) / std::pow((1.0 - es) / (1.0 + es), s.half_e);
}

uint32_t Forward(const Polar_Stereo& s, double latitude, double longitude, double* easting,
                 double* northing) {
  uint32_t error = 0;
  // The equator belongs to both hemispheres, since neither strict comparison rejects 0.
  // With_Literal_Constants depends on this when it projects latitude 0 for either kind of value.
  if (!Valid_Latitude(latitude) || (latitude < 0.0 && !s.southern) ||
      (latitude > 0.0 && s.southern)) {
    error |= POLAR_LAT_ERROR;
  }
  if (!Valid_Longitude(longitude)) error |= POLAR_LON_ERROR;
  if (error) return error;

  // At the pole the longitude has no meaning, so any valid longitude gives the false origin
  // exactly.
  if (std::fabs(std::fabs(latitude) - PI_OVER_2) < 1.0e-10) {
    *easting = s.false_easting;
    *northing = s.false_northing;
    return 0;
  }
  // The south is worked as a mirror image of the north: both angles change sign here, and the
  // offsets change sign when the outputs are written. The stored longitude_down_from_pole is
  // already in mirrored form.
  if (s.southern) {
    longitude = -longitude;
    latitude = -latitude;
  }
  const double dlam = Wrap_Longitude(longitude - s.longitude_down_from_pole);
  const double t = Isometric_Factor(s, latitude);
  // Distance from the pole on the grid. Inverse solves these same two formulas for t, so the two
  // places must change together.
  const double rho = Pole_Centred(s) ? s.two_a * t / s.e4 : s.a_mc * t / s.tc;
  if (s.southern) {
    *easting = s.false_easting - rho * std::sin(dlam);
    *northing = s.false_northing + rho * std::cos(dlam);
  } else {
    *easting = s.false_easting + rho * std::sin(dlam);
    *northing = s.false_northing - rho * std::cos(dlam);
  }
  return 0;
}

uint32_t Window_Bits(const Polar_Stereo& s, double easting, double northing) {
  return testing::Window_Bits(easting, northing, s.false_easting, s.false_northing,
                              s.delta_easting, s.delta_northing, POLAR_EASTING_ERROR,
                              POLAR_NORTHING_ERROR);
}

// Undoes Forward: the distance from the pole gives t, and so the latitude by iteration, while the
// direction gives the longitude. An error return leaves the outputs unwritten.
uint32_t Inverse(const Polar_Stereo& s, double easting, double northing, double* latitude,
                 double* longitude) {
  const uint32_t error = Window_Bits(s, easting, northing);
  if (error) return error;

  double dy = northing - s.false_northing;
  double dx = easting - s.false_easting;
  const double r = std::sqrt(dx * dx + dy * dy);
  // The window is a square but the area covered is a disc. A corner of the square passes
  // Window_Bits, although it lies about 1.41 half-widths from the pole, and is turned away here.
  if (r > s.delta_easting || r > s.delta_northing) return POLAR_RADIUS_ERROR;

  // The answer for the pole itself, where both offsets are zero and there is no direction to take
  // a longitude from.
  double phi = PI_OVER_2;
  double lam = s.longitude_down_from_pole;
  if (dx != 0.0 || dy != 0.0) {
    if (s.southern) {
      dx = -dx;
      dy = -dy;
    }
    const double rho = std::sqrt(dx * dx + dy * dy);
    const double t = Pole_Centred(s) ? rho * s.e4 / s.two_a : rho * s.tc / s.a_mc;
    // The latitude a sphere would give, as the start of the iteration.
    phi = PI_OVER_2 - 2.0 * std::atan(t);
    double previous = 0.0;
    // Each step puts the last latitude into the eccentricity's power and solves for a new one. The
    // negated comparison keeps a NaN looping until the step limit, so it ends as a radius error
    // instead of passing as converged.
    for (int steps = 0; !(std::fabs(phi - previous) <= LATITUDE_TOLERANCE); ++steps) {
      if (steps == MAX_ITERATIONS) return POLAR_RADIUS_ERROR;
      previous = phi;
      const double es = s.e * std::sin(phi);
      phi = PI_OVER_2 - 2.0 * std::atan(t * std::pow((1.0 - es) / (1.0 + es), s.half_e));
    }
    // Forward has dx = rho sin dlam and dy = -rho cos dlam, hence the minus sign. A point straight
    // below the pole, dx = 0 and dy < 0, gives dlam = 0.
    lam = s.longitude_down_from_pole + std::atan2(dx, -dy);
    if (lam > PI) {
      lam -= TWO_PI;
    } else if (lam < -PI) {
      lam += TWO_PI;
    }
    phi = Clamp_Latitude(phi);
    // Taking off a whole turn rounds, and can leave lam a last place beyond the limit.
    if (lam > PI) lam = PI;
    if (lam < -PI) lam = -PI;
  }
  // Leaves the mirror image again. This stands outside the branch above so that the pole's preset
  // answer becomes the south pole too.
  if (s.southern) {
    phi = -phi;
    lam = -lam;
  }
  *latitude = phi;
  *longitude = lam;
  return 0;
}

// The constants a made value derives by the formulas above: the isometric
// factor of the latitude of true scale and the window.
Polar_Stereo With_Literal_Constants(Polar_Stereo s) {
  // Has to come before the call of Forward below, which divides by tc. A pole-centred value does
  // not use tc, so it is left as it was.
  if (!Pole_Centred(s)) s.tc = Isometric_Factor(s, s.latitude_of_true_scale);
  // Forward changes the sign of a southern longitude, so the stored value is turned back first.
  // dlam is then 0 and the whole of rho falls on the northing.
  const double lambda0 = s.southern ? -s.longitude_down_from_pole : s.longitude_down_from_pole;
  double easting = 0.0;
  double northing = 0.0;
  Forward(s, 0.0, lambda0, &easting, &northing);
  // The half-width is the distance from the pole to the equator, with a centimetre added so that
  // round-off does not put points on the equator outside the window.
  s.delta_northing = std::fabs(northing - s.false_northing) + 0.01;
  s.delta_easting = s.delta_northing;
  return s;
}

}  // namespace literal_polar_stereographic

constexpr double MAX_LAT = 1.570621793869697;  // 89.99 degrees

struct Tm_Setting {
  const char* name;
  double a, inv_f;
  double origin_latitude, central_meridian;  // radians
  double false_easting, false_northing, scale_factor;
};

// Between them the rows put origins on both sides of the equator and at the latitude limit, and
// central meridians at pi, -pi and 2 pi, where the longitude wraps come into play.
const Tm_Setting TM_SETTINGS[] = {
    {"utm_north", WGS84_A, 1.0 / WGS84_F, 0.0, 9.0 * DEG_TO_RAD, 500000.0, 0.0, 0.9996},
    {"utm_south", WGS84_A, 1.0 / WGS84_F, 0.0, 147.0 * DEG_TO_RAD, 500000.0, 1e7, 0.9996},
    {"national_grid", 6377563.396, 299.3249646, 49.0 * DEG_TO_RAD, -2.0 * DEG_TO_RAD, 400000.0,
     -100000.0, 0.9996012717},
    {"origin_south", 6378388.0, 297.0, -35.0 * DEG_TO_RAD, -60.0 * DEG_TO_RAD, 0.0, 0.0, 0.9},
    {"origin_at_limit_on_antimeridian", 6378206.4, 294.9786982, MAX_LAT, PI, -1e6, 3e6, 1.0},
    {"smallest_scale", 6378249.145, 293.465, -MAX_LAT, -PI, 0.0, 0.0, 0.3},
    {"largest_scale_most_flattened", 6378300.0, 250.0, 0.3, 2.0 * PI, 0.0, 0.0, 3.0},
    {"least_flattened", 6378137.0, 350.0, 0.0, 0.0, 0.0, 0.0, 1.0},
};

// The value before any set (rounded constants, the 40,000 km window) and
// made values, each beside its literal twin, with the magnitude of the
// coordinates it works with.
struct Tm_Pair {
  std::string name;
  grids::Transverse_Mercator fast, literal;
  double scale;
};

std::vector<Tm_Pair> Tm_Pairs() {
  // The default pair keeps its constants untouched on both sides, so here the two forms work from
  // identical values.
  std::vector<Tm_Pair> pairs = {{"default", {}, {}, 4e7}};
  for (const Tm_Setting& s : TM_SETTINGS) {
    Tm_Pair p{s.name, {}, {}, 0.0};
    // EXPECT and not ASSERT, because a fatal assertion can stand only in a function that returns
    // void.
    EXPECT_EQ(grids::Make_Transverse_Mercator(s.a, 1.0 / s.inv_f, s.origin_latitude,
                                              s.central_meridian, s.false_easting,
                                              s.false_northing, s.scale_factor, &p.fast),
              0u)
        << s.name;
    // Starts as a copy of the fast value, so the two differ at most in the three constants derived
    // again here.
    p.literal = literal_transverse_mercator::With_Literal_Constants(p.fast);
    // The false origin plus half the circumference, scaled: for utm_north 500000 + 0.9996 * pi *
    // 6378137, about 20.5 million metres.
    p.scale = std::fabs(s.false_easting) + std::fabs(s.false_northing) +
              s.scale_factor * PI * s.a;
    pairs.push_back(p);
  }
  return pairs;
}

// The window's half-widths are images of the forward series: they may move
// by a few last places, and the points in between are the one place where the
// two forms' bits can differ.
TEST(EquivalentFormulas, TransverseMercatorWindowMovesByLastPlacesAtMost) {
  for (const Tm_Pair& p : Tm_Pairs()) {
    EXPECT_LE(std::fabs(p.fast.delta_easting - p.literal.delta_easting),
              4.0 * testing::Last_Place(p.literal.delta_easting))
        << p.name;
    EXPECT_LE(std::fabs(p.fast.delta_northing - p.literal.delta_northing),
              4.0 * testing::Last_Place(p.literal.delta_northing))
        << p.name;
    // For an origin on the equator the distance is 0, whose last place is far too small to serve
    // as a tolerance, hence the floor in metres.
    EXPECT_LE(std::fabs(p.fast.origin_meridian_distance - p.literal.origin_meridian_distance),
              std::max(testing::METRES_TOLERANCE,
                       4.0 * testing::Last_Place(p.literal.origin_meridian_distance)))
        << p.name;
  }
}

TEST(EquivalentFormulas, TransverseMercatorForward) {
  for (const Tm_Pair& p : Tm_Pairs()) {
    Agreement agreement("transverse_mercator_forward_" + p.name, p.scale);
    // The whole longitude window and the edges of the distortion warning
    // and of the snap onto the central meridian, each with its neighbours.
    const double cm = p.fast.central_meridian;
    std::vector<double> longitudes = Dense(cm - PI_OVER_2, cm + PI_OVER_2, 400);
    for (double edge : {-0.15707963267948966, 0.15707963267948966, -1e-14, 1e-14, PI, -PI}) {
      for (double lon : Dense(cm + edge, cm + edge, 1)) longitudes.push_back(lon);
    }
    std::vector<double> latitudes = Dense(-MAX_LAT, MAX_LAT, 400);
    // The poles lie beyond the 89.99 degree limit, so there the two forms must agree on an error,
    // not on coordinates.
    for (double lat : {-PI_OVER_2, PI_OVER_2, 0.0, -0.0, double(NAN)}) latitudes.push_back(lat);
    testing::Sweep_Forward(agreement, latitudes, longitudes, TRANMERC_LON_WARNING,
                           literal_transverse_mercator::Forward, p.literal, p.fast);
  }
}

// The literal inverse is an inverse where the literal forward takes its
// result back to within a millimetre of the point. Far from the central
// meridian, where the window reaches, the series is none: its output there
// is its own round-off magnified up to 1e20 times, and only the status bits
// and the ranges of the outputs are compared.
TEST(EquivalentFormulas, TransverseMercatorInverse) {
  for (const Tm_Pair& p : Tm_Pairs()) {
    Agreement agreement("transverse_mercator_inverse_" + p.name, p.scale);
    const grids::Transverse_Mercator& s = p.literal;
    std::vector<double> eastings =
        Dense(s.false_easting - s.delta_easting, s.false_easting + s.delta_easting, 400);
    // and, densely, the 9 degrees either side of the central meridian
    const double nine_degrees = 1e6 * s.scale_factor;
    for (double e : Dense(s.false_easting - nine_degrees, s.false_easting + nine_degrees, 200)) {
      eastings.push_back(e);
    }
    // The 1e-4 offsets sit on the edge where the inverse starts to treat a point as lying on the
    // central meridian.
    for (double near : {0.0, 1e-4, -1e-4, 500.0, -500.0}) {
      for (double e : Dense(s.false_easting + near, s.false_easting + near, 1)) {
        eastings.push_back(e);
      }
    }
    std::vector<double> northings =
        Dense(s.false_northing - s.delta_northing, s.false_northing + s.delta_northing, 400);
    northings.push_back(NAN);
    const long inverses = testing::Sweep_Inverse(
        agreement, eastings, northings, TRANMERC_LON_WARNING,
        literal_transverse_mercator::Inverse, p.literal, p.fast,
        // The sliver between the two windows' edges, a few last places wide.
        [&](double e, double n) {
          return literal_transverse_mercator::Window_Bits(p.literal, e, n) !=
                 literal_transverse_mercator::Window_Bits(p.fast, e, n);
        },
        [&](double e, double n, double lat, double lon) {
          double back_e = 0, back_n = 0;
          // The warning is masked out because a warned point still has coordinates. With an error
          // bit the outputs were not written, and the && stops before the distance is looked at.
          return (literal_transverse_mercator::Forward(s, lat, lon, &back_e, &back_n) &
                  ~TRANMERC_LON_WARNING) == 0 &&
                 std::hypot(back_e - e, back_n - n) < 1e-3;
        });
    ::testing::Test::RecordProperty("transverse_mercator_inverse_" + p.name + "_inverses",
                                    std::to_string(inverses));
    // Guards against an empty success: if the round trip accepted few points, the sweep would
    // compare hardly any latitudes and longitudes and still pass.
    EXPECT_GT(inverses, 10000) << p.name;
  }
}

struct Ps_Setting {
  const char* name;
  double a, inv_f;
  double latitude_of_true_scale, longitude_down_from_pole;  // radians
  double false_easting, false_northing;
};

// The two ups rows take the pole-centred formula and the others the tc ratio. The last row is 1e-8
// from the pole, just outside the 1e-10 band, so it works the ratio with a very small tc.
const Ps_Setting PS_SETTINGS[] = {
    {"ups_north", WGS84_A, 1.0 / WGS84_F, PI_OVER_2, 0.0, 2e6, 2e6},
    {"ups_south", WGS84_A, 1.0 / WGS84_F, -PI_OVER_2, 0.0, 2e6, 2e6},
    {"true_at_71_south", WGS84_A, 1.0 / WGS84_F, -71.0 * DEG_TO_RAD, PI, 0.0, 0.0},
    {"true_at_70_most_flattened", 6378300.0, 250.0, 70.0 * DEG_TO_RAD, -PI, -1e5, 3e5},
    {"true_at_equator_least_flattened", 6378137.0, 350.0, 0.0, 2.0 * PI, 0.0, 0.0},
    {"true_next_to_pole", 6378388.0, 297.0, PI_OVER_2 - 1e-8, 1.0, 0.0, 0.0},
};

TEST(EquivalentFormulas, PolarStereographic) {
  for (const Ps_Setting& setting : PS_SETTINGS) {
    grids::Polar_Stereo fast;
    // Fatal, since the checks below would mean nothing on a value that was not made.
    ASSERT_EQ(grids::Make_Polar_Stereo(setting.a, 1.0 / setting.inv_f,
                                       setting.latitude_of_true_scale,
                                       setting.longitude_down_from_pole, setting.false_easting,
                                       setting.false_northing, &fast),
              0u);
    const grids::Polar_Stereo literal =
        literal_polar_stereographic::With_Literal_Constants(fast);
    EXPECT_LE(std::fabs(fast.delta_northing - literal.delta_northing),
              4.0 * testing::Last_Place(literal.delta_northing))
        << setting.name;
    const double scale = std::fabs(setting.false_easting) + std::fabs(setting.false_northing) +
                         literal.delta_northing;

    // The hemisphere's latitudes and the other's, the pole's band and the
    // whole longitude range.
    Agreement forward(std::string("polar_stereographic_forward_") + setting.name, scale);
    std::vector<double> latitudes = Dense(-PI_OVER_2, PI_OVER_2, 2000);
    for (double pole : {PI_OVER_2, -PI_OVER_2}) {
      for (double band : {1e-10, 2e-10, 1e-8}) {
        // copysign moves the point towards the equator at either pole. The bands lie on the edge
        // of Forward's pole shortcut, at twice its width and well outside it.
        latitudes.push_back(pole - std::copysign(band, pole));
      }
    }
    latitudes.push_back(NAN);
    testing::Sweep_Forward(forward, latitudes, Dense(-PI, TWO_PI, 600), 0,
                           literal_polar_stereographic::Forward, literal, fast);

    Agreement inverse(std::string("polar_stereographic_inverse_") + setting.name, scale);
    const double fe = setting.false_easting;
    const double fn = setting.false_northing;
    const double d = literal.delta_northing;
    std::vector<double> eastings = Dense(fe - d, fe + d, 600);
    std::vector<double> northings = Dense(fn - d, fn + d, 600);
    // Points close to the pole, off the even grid, where rho is tiny and the latitude is almost 90
    // degrees.
    for (double near : {1e-3, -1e-3, 1.0}) {
      eastings.push_back(fe + near);
      northings.push_back(fn + near);
    }
    northings.push_back(NAN);
    // Unlike the Transverse Mercator sweep, this one passes no round-trip condition.
    testing::Sweep_Inverse(
        inverse, eastings, northings, 0, literal_polar_stereographic::Inverse, literal, fast,
        // The sliver between the two windows' edges, and the ring between
        // the two radii that the windows' half-widths also bound.
        [&](double e, double n) {
          const double r = std::hypot(e - fe, n - fn);
          // Either disagreement alone can make one form return an error where the other returns a
          // position: the square's edge through Window_Bits, or the circle's through the radius
          // check.
          return literal_polar_stereographic::Window_Bits(literal, e, n) !=
                     literal_polar_stereographic::Window_Bits(fast, e, n) ||
                 (r > literal.delta_northing) != (r > fast.delta_northing);
        },
        testing::Everywhere);
  }
}

}  // namespace
}  // namespace graticule
