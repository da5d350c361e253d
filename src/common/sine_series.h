// Series in the sines of even multiples of an angle, as the meridian
// distance, the footpoint latitude and the auxiliary latitudes have them,
// summed from one sine and cosine of the angle.
#pragma once

#include <cstddef>

namespace graticule {

// Internal linkage: the array kernels include these in translation units
// built for wider instruction sets, and an inline function with external
// linkage would keep one copy of all of them, whichever the linker meets
// first, for callers on every processor.
namespace {

namespace sine_series {

// One step of Clenshaw's recurrence, y_k = 2 cos 2x y_{k+1} - y_{k+2} + c_k,
// and the steps below it down to y_0; unrolled, as the series are short.
template <std::size_t K, std::size_t N>
inline double Recur(const double (&c)[N], double two_cos_2x, double y1, double y2) {
  const double y = two_cos_2x * y1 - y2 + c[K];
  if constexpr (K == 0) {
    return y;
  } else {
    return Recur<K - 1>(c, two_cos_2x, y, y1);
  }
}

}  // namespace sine_series

// c[0] sin 2x + c[1] sin 4x + ... + c[n-1] sin 2nx for x of sine sin_x and
// cosine cos_x, by Clenshaw's recurrence on cos 2x: no sine of a multiple
// angle is taken, and the sum keeps the accuracy of the terms.
template <std::size_t N>
inline double Sine_Series(const double (&c)[N], double sin_x, double cos_x) {
  static_assert(N >= 2, "a series of two terms or more");
  const double two_cos_2x = 2.0 * (1.0 - 2.0 * sin_x * sin_x);
  return 2.0 * sin_x * cos_x * sine_series::Recur<N - 2>(c, two_cos_2x, c[N - 1], 0.0);
}

// The sine and cosine of an angle turned by a small step, with those of the
// step to its cube and square: the terms left out, step^4 / 24 and smaller,
// stay below 5e-18 for steps up to 1e-4 rad.
inline void Turn(double step, double* sin_angle, double* cos_angle) {
  const double sin_step = step * (1.0 - step * step / 6.0);
  const double cos_step = 1.0 - step * step / 2.0;
  const double s = *sin_angle;
  const double c = *cos_angle;
  *sin_angle = s * cos_step + c * sin_step;
  *cos_angle = c * cos_step - s * sin_step;
}

}  // namespace

}  // namespace graticule
