// The four-term series for the distance along a meridian from the equator,
// in e2, e4 and e6, that the polyconic and Cassini projections share.
#pragma once

namespace graticule {

struct Meridian_Series {
  double c0;  // 1 - e2/4 - 3 e4/64 - 5 e6/256
  double c1;  // 3 e2/8 + 3 e4/32 + 45 e6/1024
  double c2;  // 15 e4/256 + 45 e6/1024
  double c3;  // 35 e6/3072
};

// The coefficients for the squared eccentricity e2.
Meridian_Series Meridian_Series_For(double e2);

// c0 phi - c1 sin 2phi + c2 sin 4phi - c3 sin 6phi: the meridian distance
// of a latitude divided by the semi-major axis.
double Meridian_Arc(const Meridian_Series& series, double latitude);

}  // namespace graticule
