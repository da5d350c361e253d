/*
 * Tests angles in radians and ellipsoid parameters against their accepted ranges.
 */
#include "common/checks.h"

#include "common/angles.h"

namespace graticule {

bool Valid_Latitude(double latitude) { return In_Range(latitude, -PI_OVER_2, PI_OVER_2); }

bool Valid_Longitude(double longitude) { return In_Range(longitude, -PI, TWO_PI); }

bool Valid_Semi_Major_Axis(double a) { return a > 0.0 && Is_Finite(a); }

// A flattening of 0 gives an infinite quotient, which fails.
bool Valid_Inverse_Flattening(double f) { return In_Range(1.0 / f, 250.0, 350.0); }

}  // namespace graticule
