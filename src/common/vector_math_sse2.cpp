// The vector sine and cosine on SSE2: two lanes a register.
#include <emmintrin.h>
#include <sleef.h>

#include "common/vector_math.h"

namespace graticule::vector {

void Sin_Cos_SSE2(const double* angle, double* sine, double* cosine) {
  for (std::size_t i = 0; i < VECTOR_TILE; i += 2) {
    const Sleef___m128d_2 r = Sleef_sincosd2_u10sse2(_mm_loadu_pd(angle + i));
    _mm_storeu_pd(sine + i, r.x);
    _mm_storeu_pd(cosine + i, r.y);
  }
}

}  // namespace graticule::vector
