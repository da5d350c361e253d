// The vector sine and cosine on AVX2 with FMA: four lanes a register.
#include <immintrin.h>
#include <sleef.h>

#include "common/vector_math.h"

namespace graticule::vector {

void Sin_Cos_AVX2(const double* angle, double* sine, double* cosine) {
  for (std::size_t i = 0; i < VECTOR_TILE; i += 4) {
    const Sleef___m256d_2 r = Sleef_sincosd4_u10avx2(_mm256_loadu_pd(angle + i));
    _mm256_storeu_pd(sine + i, r.x);
    _mm256_storeu_pd(cosine + i, r.y);
  }
}

}  // namespace graticule::vector
