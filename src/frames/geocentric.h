// Geodetic latitude, longitude and height to and from earth-centred,
// earth-fixed X, Y, Z on one ellipsoid.
#pragma once

#include <cstdint>

#include "common/angles.h"

namespace graticule {

constexpr uint32_t GEOCENT_LAT_ERROR = 0x0001;
constexpr uint32_t GEOCENT_LON_ERROR = 0x0002;
constexpr uint32_t GEOCENT_A_ERROR = 0x0004;
constexpr uint32_t GEOCENT_INV_F_ERROR = 0x0008;

namespace frames {

// The frame on one ellipsoid. The defaults are the module's state before any
// set: WGS 84 with its eccentricities as rounded literals.
struct Geocentric {
  double a = WGS84_A;  // semi-major axis, metres
  double f = WGS84_F;  // flattening
  double e2 = 0.00669437999014138;    // first eccentricity squared
  double ep2 = 0.006739496756586903;  // second eccentricity squared

  // Radians and metres to X, Y, Z in metres; outputs written only on 0.
  uint32_t Forward(double latitude, double longitude, double height, double* x, double* y,
                   double* z) const;
  // X, Y, Z in metres to radians and metres; every input gives an output.
  void Inverse(double x, double y, double z, double* latitude, double* longitude,
               double* height) const;
};

// The constants Make_Geocentric derives from an a and f that pass its checks;
// constexpr so that a default on a known ellipsoid holds the same bits.
constexpr Geocentric Derive_Geocentric(double a, double f) {
  const double e2 = 2.0 * f - f * f;
  return Geocentric{a, f, e2, 1.0 / (1.0 - e2) - 1.0};
}

// The ellipsoid (a in metres, flattening f): Set_Geocentric_Parameters' checks
// and bits; *value is written only on 0.
uint32_t Make_Geocentric(double a, double f, Geocentric* value);

// Forward's checks alone: 0, or the bits Forward returns.
uint32_t Geocentric_Forward_Errors(double latitude, double longitude, double height);

}  // namespace frames

// The one-caller-at-a-time module interface, over one Geocentric value.
// Sets the ellipsoid (a in metres, flattening f); 0 means stored.
uint32_t Set_Geocentric_Parameters(double a, double f);
// Radians and metres to X, Y, Z in metres; outputs written only on 0.
uint32_t Convert_Geodetic_To_Geocentric(double latitude, double longitude, double height,
                                        double* x, double* y, double* z);
// X, Y, Z in metres to radians and metres; every input gives an output.
void Convert_Geocentric_To_Geodetic(double x, double y, double z, double* latitude,
                                    double* longitude, double* height);

}  // namespace graticule
