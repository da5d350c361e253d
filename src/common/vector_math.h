// The instruction sets the array kernels run on, chosen at run time, and the
// vector sine and cosine they share. A kernel works on tiles of VECTOR_TILE
// points held as structure-of-arrays: its arithmetic is plain loops over a
// tile, which the compiler vectorises for the instruction set of the
// translation unit it sits in (the *_sse2.cpp and *_avx2.cpp files), and its
// sines and cosines come from the vector math library, one call per
// register of lanes.
#pragma once

#include <cstddef>

namespace graticule {

// Scalar: the modules' own member functions, point by point; the only level
// of a build without the vector math library or off x86-64.
enum class Vector_Level { Scalar, SSE2, AVX2 };

// The highest level this build and this processor both offer (AVX2 needs
// FMA beside it, and the system's saving of the wide registers). Asked once
// when a value that converts arrays is made; the caller keeps the answer.
Vector_Level Detect_Vector_Level();

// Points per tile: a whole number of registers at every level.
constexpr std::size_t VECTOR_TILE = 16;

namespace vector {

// sin and cos of VECTOR_TILE angles, within one unit in the last place, for
// any finite angle (a non-finite one gives NaN). Each level has its own, in
// its own translation unit.
void Sin_Cos_SSE2(const double* angle, double* sine, double* cosine);
void Sin_Cos_AVX2(const double* angle, double* sine, double* cosine);

// The kernel for `level` of a module's two, or null at the scalar level.
template <class Kernel>
Kernel Kernel_For(Vector_Level level, Kernel sse2, Kernel avx2) {
  if (level == Vector_Level::AVX2) return avx2;
  if (level == Vector_Level::SSE2) return sse2;
  return nullptr;
}

}  // namespace vector

}  // namespace graticule

// The kernel for `level` among a module's name_SSE2 and name_AVX2; null at
// the scalar level, and at every level in a build without the kernels,
// which has neither.
#if GRATICULE_VECTOR_KERNELS
#define GRATICULE_KERNEL_FOR(level, name) \
  ::graticule::vector::Kernel_For(level, name##_SSE2, name##_AVX2)
#else
#define GRATICULE_KERNEL_FOR(level, name) (static_cast<void>(level), nullptr)
#endif
