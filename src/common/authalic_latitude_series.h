// The authalic latitude of an ellipsoid, for the equal-area projections: the
// function q of latitude, whose ratio to its polar value is the sine of the
// authalic latitude, and the series in e^2 to e^6 back to geodetic latitude.
#pragma once

namespace graticule {

struct Authalic_Latitude_Series {
  double e2;
  double e;
  double one_minus_e2;
  double one_over_2e;
  double qp;          // q at the pole
  double b1, b2, b3;  // latitude = beta + b1 sin 2beta + b2 sin 4beta + b3 sin 6beta
};

// The constants for the squared eccentricity e2 (> 0).
Authalic_Latitude_Series Make_Authalic_Latitude_Series(double e2);

// q = (1 - e2) [ s / (1 - e2 s^2) - 1/(2e) ln((1 - e s) / (1 + e s)) ], s = sin latitude.
double Authalic_Q(const Authalic_Latitude_Series& series, double sin_latitude);

// pi/2 - |beta| for a latitude of colatitude pi/2 - |phi|: qp - q and
// 1 - sin beta in forms whose terms are all positive, where asin(q / qp)
// would keep only half the digits near the pole.
double Authalic_Colatitude(const Authalic_Latitude_Series& series, double colatitude);

// The geodetic latitude of an authalic latitude beta.
double Latitude_From_Authalic(const Authalic_Latitude_Series& series, double beta);

}  // namespace graticule
