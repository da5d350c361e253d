#include "common/vector_math.h"

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "support/formula_agreement.h"
#include "support/vector_levels.h"

namespace graticule {
namespace {

using Sin_Cos_Function = void (*)(const double*, double*, double*);

// Angles whose sines and cosines are zero, one, tiny, reduced from far out,
// or not numbers, then random ones of every size.
std::vector<double> Angles() {
  std::vector<double> angles = {
      0.0,    -0.0, 1e-300, -4.9e-324, 1e-8,    PI_OVER_4,   PI_OVER_2, -PI_OVER_2, PI,       -PI,
      TWO_PI, 1e6,  -1e15,  1e22,      1.7e308, -DEG_TO_RAD, NAN,       INFINITY,   -INFINITY};
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> near(-TWO_PI, TWO_PI);
  std::uniform_real_distribution<double> exponent(-20.0, 20.0);
  for (int i = 0; i < 500; ++i) angles.push_back(near(random));
  for (int i = 0; i < 500; ++i) angles.push_back(near(random) * std::pow(10.0, exponent(random)));
  while (angles.size() % VECTOR_TILE != 0) angles.push_back(1.0);
  return angles;
}

class Vector_Math_Test : public ::testing::TestWithParam<Vector_Level> {};

TEST_P(Vector_Math_Test, SinCosWithinOneUlpOfTheScalarOnes) {
  const Sin_Cos_Function sin_cos = GRATICULE_KERNEL_FOR(GetParam(), vector::Sin_Cos);
  if (sin_cos == nullptr) GTEST_SKIP() << "the scalar level has no vector sine";
  const std::vector<double> angles = Angles();
  for (std::size_t start = 0; start < angles.size(); start += VECTOR_TILE) {
    double sine[VECTOR_TILE];
    double cosine[VECTOR_TILE];
    sin_cos(&angles[start], sine, cosine);
    for (std::size_t j = 0; j < VECTOR_TILE; ++j) {
      const double angle = angles[start + j];
      const double expected[2] = {std::sin(angle), std::cos(angle)};
      const double got[2] = {sine[j], cosine[j]};
      for (int k = 0; k < 2; ++k) {
        if (std::isnan(expected[k])) {
          EXPECT_TRUE(std::isnan(got[k])) << angle;
        } else {
          EXPECT_LE(std::fabs(got[k] - expected[k]), testing::Last_Place(expected[k]))
              << (k ? "cos " : "sin ") << angle;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, Vector_Math_Test, ::testing::ValuesIn(testing::Supported_Levels()),
                         testing::Level_Test_Name);

}  // namespace
}  // namespace graticule
