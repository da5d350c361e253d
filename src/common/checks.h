// Range checks shared by the modules. Each is written so that NaN fails it:
// a comparison with NaN is false, and the checks test for the valid case.
#pragma once

namespace graticule {

// True when lo <= x <= hi; false for NaN.
inline bool In_Range(double x, double lo, double hi) { return lo <= x && x <= hi; }

// Latitude within [-pi/2, pi/2], bounds included.
bool Valid_Latitude(double latitude);

// Longitude or central meridian within [-pi, 2pi], bounds included.
bool Valid_Longitude(double longitude);

// Semi-major axis strictly positive and finite.
bool Valid_Semi_Major_Axis(double a);

// Inverse flattening 1/f within [250, 350].
bool Valid_Inverse_Flattening(double f);

// A finite value (neither NaN nor an infinity).
inline bool Is_Finite(double x) { return x - x == 0.0; }

}  // namespace graticule
