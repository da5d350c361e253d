// Reuse of derived constants. A setter called again with parameters
// bit-identical to those it holds would derive exactly the constants it
// already has, so it may keep them; the engine likewise keeps the results of
// its table lookups until the tables change. All of it is on by default; a
// test turns it off to show that both ways give bit-identical results.
#pragma once

#include <cstddef>

namespace graticule {

// Whether setters and lookups may reuse what they derived before.
bool Fast_Paths_Enabled();
void Enable_Fast_Paths(bool enabled);

// True when every value of `held` has the bits of the same value of `given`
// and all are finite: a NaN or an infinity never counts as already derived.
bool Same_Finite_Values(const double* held, const double* given, size_t count);

}  // namespace graticule
