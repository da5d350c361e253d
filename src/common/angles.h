// Angle constants and the longitude and latitude normalisations that every
// coordinate-system module applies the same way.
#pragma once

namespace graticule {

constexpr double PI = 3.14159265358979323e0;
constexpr double PI_OVER_2 = PI / 2.0;
constexpr double PI_OVER_4 = PI / 4.0;
constexpr double TWO_PI = 2.0 * PI;
constexpr double DEG_TO_RAD = PI / 180.0;
constexpr double RAD_TO_DEG = 180.0 / PI;
constexpr double ONE_DEGREE = PI / 180.0;

// WGS 84, the ellipsoid every module holds before its first set.
constexpr double WGS84_A = 6378137.0;
constexpr double WGS84_F = 1.0 / 298.257223563;

// A central meridian above pi is stored less 2 pi.
inline double Normalise_Central_Meridian(double central_meridian) {
  return central_meridian > PI ? central_meridian - TWO_PI : central_meridian;
}

// Wraps a longitude difference once each way into [-pi, pi]; inputs that
// passed the [-pi, 2pi] checks need no more than one step.
inline double Wrap_Longitude(double longitude) {
  if (longitude > PI) longitude -= TWO_PI;
  if (longitude < -PI) longitude += TWO_PI;
  return longitude;
}

// Latitudes returned by inverse conversions are clamped to the poles.
inline double Clamp_Latitude(double latitude) {
  if (latitude > PI_OVER_2) return PI_OVER_2;
  if (latitude < -PI_OVER_2) return -PI_OVER_2;
  return latitude;
}

}  // namespace graticule
