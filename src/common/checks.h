// Range checks shared by the modules. Each is written so that NaN fails it:
// a comparison with NaN is false, and the checks test for the valid case.
#pragma once

#include "common/angles.h"

namespace graticule {

// True when lo <= x <= hi; false for NaN.
inline bool In_Range(double x, double lo, double hi) { return lo <= x && x <= hi; }

// A finite value (neither NaN nor an infinity).
inline bool Is_Finite(double x) { return x - x == 0.0; }

// The checks below are inline: every conversion makes several of them.

// Latitude within [-pi/2, pi/2], bounds included.
inline bool Valid_Latitude(double latitude) { return In_Range(latitude, -PI_OVER_2, PI_OVER_2); }

// Longitude or central meridian within [-pi, 2pi], bounds included.
inline bool Valid_Longitude(double longitude) { return In_Range(longitude, -PI, TWO_PI); }

// Semi-major axis strictly positive and finite.
inline bool Valid_Semi_Major_Axis(double a) { return a > 0.0 && Is_Finite(a); }

// Inverse flattening 1/f within [250, 350].
inline bool Valid_Inverse_Flattening(double f) { return In_Range(1.0 / f, 250.0, 350.0); }

}  // namespace graticule
