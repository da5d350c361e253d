// How each level's bridge to the vector math library walks a tile: one
// register of lanes at a time, through the level's Lanes (its register type,
// width, unaligned load and store). Included only by the bridges
// (vector_math_*.cpp); internal linkage, as each is built for its own
// instruction set (see sine_series.h).
#pragma once

#include <cstddef>

#include "common/vector_math.h"

namespace graticule::vector {

namespace {

template <class Lanes, class Function>
void Map(Function function, const double* x, double* y) {
  for (std::size_t i = 0; i < VECTOR_TILE; i += Lanes::WIDTH) {
    Lanes::Store(y + i, function(Lanes::Load(x + i)));
  }
}

// The same for a function of two arguments.
template <class Lanes, class Function>
void Map_Binary(Function function, const double* x, const double* y, double* z) {
  for (std::size_t i = 0; i < VECTOR_TILE; i += Lanes::WIDTH) {
    Lanes::Store(z + i, function(Lanes::Load(x + i), Lanes::Load(y + i)));
  }
}

// The same for a function of two results, as SLEEF's sincos gives them.
template <class Lanes, class Function>
void Map_Pair(Function function, const double* x, double* first, double* second) {
  for (std::size_t i = 0; i < VECTOR_TILE; i += Lanes::WIDTH) {
    const auto result = function(Lanes::Load(x + i));
    Lanes::Store(first + i, result.x);
    Lanes::Store(second + i, result.y);
  }
}

}  // namespace

}  // namespace graticule::vector
