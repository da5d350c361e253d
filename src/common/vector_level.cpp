// Which vector level the processor runs. The kernels for SSE2 and AVX2 are
// built only with the vector math library on x86-64
// (GRATICULE_VECTOR_KERNELS); SSE2 is part of x86-64 itself.
#include "common/vector_math.h"

namespace graticule {

Vector_Level Detect_Vector_Level() {
#if defined(GRATICULE_VECTOR_KERNELS) && (defined(__x86_64__) || defined(_M_X64))
  // The compiler's processor query also checks that the system saves the
  // AVX registers, which the instruction bits alone do not say.
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return Vector_Level::AVX2;
  return Vector_Level::SSE2;
#else
  return Vector_Level::Scalar;
#endif
}

}  // namespace graticule
