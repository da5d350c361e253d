// Newton's method with a bound on its steps, for the pseudocylindrical
// projections that solve for an auxiliary angle.
#pragma once

#include "common/checks.h"

namespace graticule {

// The step tolerance of the auxiliary-angle solutions, radians.
constexpr double NEWTON_TOLERANCE = 4.85e-10;
// Far more steps than any accepted latitude takes (some thirty where the
// derivative vanishes at the root, at the poles).
constexpr int NEWTON_STEP_CAP = 100;

// From `start`, adds step(theta) to theta until a step is no larger than
// NEWTON_TOLERANCE; the first step is always taken. False, leaving *root
// unset, when the cap is reached or the iterate is no longer finite.
template <class Step>
bool Newton_Iterate(Step step, double start, double* root) {
  double theta = start;
  for (int n = 0; n < NEWTON_STEP_CAP; ++n) {
    const double delta = step(theta);
    theta += delta;
    if (!Is_Finite(theta)) return false;
    if (!(delta > NEWTON_TOLERANCE || delta < -NEWTON_TOLERANCE)) {
      *root = theta;
      return true;
    }
  }
  return false;
}

}  // namespace graticule
