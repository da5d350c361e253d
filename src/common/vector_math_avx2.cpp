// The vector math functions on AVX2 with FMA: four lanes a register.
#include <immintrin.h>
#include <sleef.h>

#include "common/vector_lanes.h"
#include "common/vector_math.h"

namespace graticule::vector {

namespace {

// Plugs AVX2 into the shared Map templates. WIDTH must divide VECTOR_TILE, since the loops have no
// remainder step: 16 points at 4 lanes make four registers, at offsets 0, 4, 8 and 12.
struct Lanes {
  using Register = __m256d;
  static constexpr std::size_t WIDTH = 4;
  // The unaligned forms let callers pass arrays without 32-byte alignment.
  static Register Load(const double* p) { return _mm256_loadu_pd(p); }
  static void Store(double* p, Register r) { _mm256_storeu_pd(p, r); }
  static Register Broadcast(double x) { return _mm256_set1_pd(x); }
};

}  // namespace

void Sin_Cos_AVX2(const double* angle, double* sine, double* cosine) {
  Map_Pair<Lanes>(Sleef_sincosd4_u10avx2, angle, sine, cosine);
}

void Tan_AVX2(const double* angle, double* tangent) {
  Map<Lanes>(Sleef_tand4_u10avx2, angle, tangent);
}

void Log_AVX2(const double* x, double* logarithm) {
  Map<Lanes>(Sleef_logd4_u10avx2, x, logarithm);
}

void Exp_AVX2(const double* x, double* exponential) {
  Map<Lanes>(Sleef_expd4_u10avx2, x, exponential);
}

void Atan_AVX2(const double* x, double* angle) { Map<Lanes>(Sleef_atand4_u10avx2, x, angle); }

void Atan2_AVX2(const double* y, const double* x, double* angle) {
  // Argument order matters: y goes first, as in the scalar atan2.
  Map_Binary<Lanes>(Sleef_atan2d4_u10avx2, y, x, angle);
}

void Pow_AVX2(const double* x, double y, double* power) {
  // One exponent serves the whole tile, so it is spread over a register once; capturing it leaves
  // a one-argument function that Map can take.
  const Lanes::Register exponent = Lanes::Broadcast(y);
  Map<Lanes>([exponent](Lanes::Register r) { return Sleef_powd4_u10avx2(r, exponent); }, x, power);
}

}  // namespace graticule::vector
