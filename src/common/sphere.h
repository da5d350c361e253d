// The sphere of equal area that the spherical "(S)" projections use.
#pragma once

namespace graticule {

// Ra = a (1 - e2/6 - 17 e4/360 - 67 e6/3024) with e2 = 2f - f^2, metres.
double Authalic_Sphere_Radius(double a, double f);

}  // namespace graticule
