// The meridian distance of an ellipsoid by its series to e^6, and its
// inverse, the footpoint latitude from the rectifying latitude by the series
// in e1 = (1 - sqrt(1 - e2)) / (1 + sqrt(1 - e2)).
#pragma once

namespace graticule {

struct Meridian_Distance_Series {
  double c0, c1, c2, c3;  // distance: c0 phi - c1 sin 2phi + c2 sin 4phi - c3 sin 6phi
  double k1, k2, k3, k4;  // footpoint: mu + k1 sin 2mu + ... + k4 sin 8mu
};

// The coefficients for the squared eccentricity e2.
Meridian_Distance_Series Make_Meridian_Distance_Series(double e2);

// Distance along the meridian from the equator to a latitude, in metres for
// the semi-major axis a in metres.
double Meridian_Distance(const Meridian_Distance_Series& series, double a, double latitude);
// The same for a latitude whose sine and cosine the caller has.
double Meridian_Distance(const Meridian_Distance_Series& series, double a, double latitude,
                         double sin_latitude, double cos_latitude);

// The geodetic latitude whose rectifying latitude is mu = M / (a c0).
double Footpoint_Latitude(const Meridian_Distance_Series& series, double mu);

}  // namespace graticule
