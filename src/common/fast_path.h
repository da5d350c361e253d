// Reuse of derived constants. A setter called again with parameters
// bit-identical to those it holds would derive exactly the constants it
// already has, so it may keep them; the engine likewise keeps the results of
// its table lookups until the tables change. All of it is on by default; a
// test turns it off to show that both ways give bit-identical results.
// Inline: the setters run these checks on every conversion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/checks.h"

namespace graticule {

namespace fast_path_detail {
extern bool enabled;
}  // namespace fast_path_detail

// Whether setters and lookups may reuse what they derived before.
inline bool Fast_Paths_Enabled() { return fast_path_detail::enabled; }
void Enable_Fast_Paths(bool enabled);

// True when every value of `held` has the bits of the same value of `given`
// and all are finite: a NaN or an infinity never counts as already derived.
inline bool Same_Finite_Values(const double* held, const double* given, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint64_t held_bits = 0;
    uint64_t given_bits = 0;
    std::memcpy(&held_bits, &held[i], sizeof held_bits);
    std::memcpy(&given_bits, &given[i], sizeof given_bits);
    if (!Is_Finite(given[i]) || held_bits != given_bits) return false;
  }
  return true;
}

}  // namespace graticule
