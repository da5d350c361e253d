#include "common/fast_path.h"

#include <cstring>

#include "common/checks.h"

namespace graticule {

namespace {

bool fast_paths = true;

}  // namespace

bool Fast_Paths_Enabled() { return fast_paths; }

void Enable_Fast_Paths(bool enabled) { fast_paths = enabled; }

bool Same_Finite_Values(const double* held, const double* given, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (!Is_Finite(given[i])) return false;
  }
  return std::memcmp(held, given, count * sizeof(double)) == 0;
}

}  // namespace graticule
