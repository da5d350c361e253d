// What the tests of the array kernels share: the vector levels this machine
// runs, named for the test names, and the block lengths that put a tile's
// edges everywhere.
#pragma once

#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "common/vector_math.h"

namespace graticule::testing {

// Scalar, and every level up to the one the processor offers.
inline std::vector<Vector_Level> Supported_Levels() {
  std::vector<Vector_Level> levels = {Vector_Level::Scalar};
  const Vector_Level best = Detect_Vector_Level();
  if (best == Vector_Level::SSE2 || best == Vector_Level::AVX2) levels.push_back(Vector_Level::SSE2);
  if (best == Vector_Level::AVX2) levels.push_back(Vector_Level::AVX2);
  return levels;
}

inline std::string Level_Name(Vector_Level level) {
  switch (level) {
    case Vector_Level::Scalar:
      return "Scalar";
    case Vector_Level::SSE2:
      return "SSE2";
    case Vector_Level::AVX2:
      return "AVX2";
  }
  return "Unknown";
}

// Empty, one point, a tile short, whole, one over, and several with a tail.
inline std::vector<std::size_t> Block_Lengths(std::size_t largest) {
  std::vector<std::size_t> lengths;
  for (std::size_t n : {std::size_t{0}, std::size_t{1}, VECTOR_TILE - 1, VECTOR_TILE,
                        VECTOR_TILE + 1, 3 * VECTOR_TILE + 5, largest}) {
    if (n <= largest) lengths.push_back(n);
  }
  return lengths;
}

// Inputs every check must refuse, whatever it bounds.
inline std::vector<double> Non_Finite_Values() { return {NAN, -NAN, INFINITY, -INFINITY}; }

}  // namespace graticule::testing

namespace graticule {

// A parameterised test prints its level by name.
inline void PrintTo(Vector_Level level, std::ostream* out) { *out << testing::Level_Name(level); }

}  // namespace graticule
