// The sphere of equal area that the spherical "(S)" projections use.
#pragma once

namespace graticule {

// Ra = a (1 - e2/6 - 17 e4/360 - 67 e6/3024) with e2 = 2f - f^2, metres.
double Authalic_Sphere_Radius(double a, double f);

// WGS 84's Ra to 0.1 micrometre: the radius the spherical modules hold
// before their first set.
constexpr double WGS84_RA_BEFORE_SET = 6371007.1810824;

}  // namespace graticule
