// The round-half-to-even rule of the string formats (MGRS, British National
// Grid, GEOREF).
#pragma once

namespace graticule {

// Rounds a non-negative value: the integer part, plus 1 when the fraction
// exceeds 0.5, or equals 0.5 with an odd integer part.
double Round_Half_Even(double value);

}  // namespace graticule
