// The instruction sets the array kernels run on, chosen at run time, and the
// vector math functions they share. A kernel works on tiles of VECTOR_TILE
// points held as structure-of-arrays: its arithmetic is plain loops over a
// tile, which the compiler vectorises for the instruction set of the
// translation unit it sits in (the *_sse2.cpp and *_avx2.cpp files), and its
// sines and cosines come from the vector math library, one call per
// register of lanes.
#pragma once

#include <algorithm>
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

// How near a limit a kernel's angle may land before its point is converted
// again by the scalar code, so that every bit a limit sets is the scalar
// path's: hundreds of times the largest difference from the scalar results
// measured (2e-16 rad).
constexpr double ANGLE_MARGIN = 1e-13;

// sin and cos of VECTOR_TILE angles, within one unit in the last place, for
// any finite angle (a non-finite one gives NaN). Each level has its own, in
// its own translation unit.
void Sin_Cos_SSE2(const double* angle, double* sine, double* cosine);
void Sin_Cos_AVX2(const double* angle, double* sine, double* cosine);

// tan, atan, exp and the natural logarithm of VECTOR_TILE values, atan2(y[i],
// x[i]) (the arctangent of y / x in the quadrant of (x, y)) and x[i] to the
// power y, within one unit in the last place, taking what lies outside their
// domains as the scalar functions do. AVX2 alone has them: on SSE2 the
// library's take more instructions than the scalar functions.
void Tan_AVX2(const double* angle, double* tangent);
void Atan_AVX2(const double* x, double* angle);
void Atan2_AVX2(const double* y, const double* x, double* angle);
void Exp_AVX2(const double* x, double* exponential);
void Log_AVX2(const double* x, double* logarithm);
void Pow_AVX2(const double* x, double y, double* power);

// The kernel for `level` of a module's two, or null at the scalar level.
template <class Kernel>
Kernel Kernel_For(Vector_Level level, Kernel sse2, Kernel avx2) {
  if (level == Vector_Level::AVX2) return avx2;
  if (level == Vector_Level::SSE2) return sse2;
  return nullptr;
}

// A kernel's tile and which of its points the kernel converts; the others
// (beyond the kernel's range, or at a point its formulas leave out) go
// through the module's member function.
template <class Tile>
struct Selected_Tile {
  Tile lanes;
  bool in_kernel[VECTOR_TILE];
};

// How every array function runs: without a kernel (at the scalar level)
// scalar(i) for each of the n points; with one, tile by tile, prepare(i, j,
// &tile) for each point i in lane j, kernel(&tile), then finish(i, j, tile).
// A tile starts zeroed, so that lanes of failed or missing points convert
// harmless values.
template <class Tile, class Scalar, class Prepare, class Kernel, class Finish>
void Convert_By_Tiles(std::size_t n, bool has_kernel, Scalar scalar, Prepare prepare,
                      Kernel kernel, Finish finish) {
  if (!has_kernel) {
    for (std::size_t i = 0; i < n; ++i) scalar(i);
    return;
  }
  for (std::size_t start = 0; start < n; start += VECTOR_TILE) {
    const std::size_t count = std::min(VECTOR_TILE, n - start);
    Tile tile = {};
    for (std::size_t j = 0; j < count; ++j) prepare(start + j, j, &tile);
    kernel(&tile);
    for (std::size_t j = 0; j < count; ++j) finish(start + j, j, tile);
  }
}

}  // namespace vector

}  // namespace graticule

// The kernel for `level` among a module's name_SSE2 and name_AVX2; null at
// the scalar level, and at every level in a build without the kernels,
// which has neither.
// GRATICULE_AVX2_KERNEL_FOR is the same for a module whose kernel pays on
// AVX2 alone: at SSE2 it is null too.
#if GRATICULE_VECTOR_KERNELS
#define GRATICULE_KERNEL_FOR(level, name) \
  ::graticule::vector::Kernel_For(level, name##_SSE2, name##_AVX2)
#define GRATICULE_AVX2_KERNEL_FOR(level, name) \
  ::graticule::vector::Kernel_For(level, decltype(&name##_AVX2){}, name##_AVX2)
#else
#define GRATICULE_KERNEL_FOR(level, name) (static_cast<void>(level), nullptr)
#define GRATICULE_AVX2_KERNEL_FOR(level, name) (static_cast<void>(level), nullptr)
#endif
