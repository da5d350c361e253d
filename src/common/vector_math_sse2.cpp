// The vector sine and cosine on SSE2: two lanes a register.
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
};

}  // namespace

void Sin_Cos_SSE2(const double* angle, double* sine, double* cosine) {
  Map_Pair<Lanes>(Sleef_sincosd2_u10sse2, angle, sine, cosine);
}

}  // namespace graticule::vector
