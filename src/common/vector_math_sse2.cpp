// The vector math functions on SSE2: two lanes a register.
#include <emmintrin.h>
#include <sleef.h>

#include "common/vector_lanes.h"
#include "common/vector_math.h"

namespace graticule::vector {

namespace {

struct Lanes {
  using Register = __m128d;
  static constexpr std::size_t WIDTH = 2;
  static Register Load(const double* p) { return _mm_loadu_pd(p); }
  static void Store(double* p, Register r) { _mm_storeu_pd(p, r); }
  static Register Broadcast(double x) { return _mm_set1_pd(x); }
};

}  // namespace

void Sin_Cos_SSE2(const double* angle, double* sine, double* cosine) {
  Map_Pair<Lanes>(Sleef_sincosd2_u10sse2, angle, sine, cosine);
}

void Tan_SSE2(const double* angle, double* tangent) {
  Map<Lanes>(Sleef_tand2_u10sse2, angle, tangent);
}

void Log_SSE2(const double* x, double* logarithm) {
  Map<Lanes>(Sleef_logd2_u10sse2, x, logarithm);
}

void Pow_SSE2(const double* x, double y, double* power) {
  const Lanes::Register exponent = Lanes::Broadcast(y);
  Map<Lanes>([exponent](Lanes::Register r) { return Sleef_powd2_u10sse2(r, exponent); }, x, power);
}

}  // namespace graticule::vector
