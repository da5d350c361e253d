/*
 * Holds the vector kernels to the standard library's scalar functions, value by value. Angles()
 * supplies one list of special and random inputs, which the tests feed to a kernel a tile of
 * VECTOR_TILE values at a time. The suite runs once per supported vector level, and a test skips
 * itself where the lookup gives a null kernel for that level. NaN results are checked apart from
 * finite ones, whose error may be at most Last_Place of the scalar result.
 */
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
using Unary_Function = void (*)(const double*, double*);
using Pow_Function = void (*)(const double*, double, double*);

// Angles whose sines and cosines are zero, one, tiny, reduced from far out,
// or not numbers, then random ones of every size.
std::vector<double> Angles() {
  // The signed zeros, the infinities and the negative values also serve the other functions: log
  // gives -infinity at 0 and NaN below it, and exp overflows at 1e6.
  std::vector<double> angles = {
      0.0,    -0.0, 1e-300, -4.9e-324, 1e-8,    PI_OVER_4,   PI_OVER_2, -PI_OVER_2, PI,       -PI,
      TWO_PI, 1e6,  -1e15,  1e22,      1.7e308, -DEG_TO_RAD, NAN,       INFINITY,   -INFINITY};
  // The fixed seed makes each call return the same list within a build, so a failure can be
  // repeated and the tests share their inputs.
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> near(-TWO_PI, TWO_PI);
  std::uniform_real_distribution<double> exponent(-20.0, 20.0);
  for (int i = 0; i < 500; ++i) angles.push_back(near(random));
  // Scaling by a power of ten between -20 and 20 spreads the sizes from far below 1e-20 up to
  // about 6e20, where reducing the angle is hardest.
  for (int i = 0; i < 500; ++i) angles.push_back(near(random) * std::pow(10.0, exponent(random)));
  while (angles.size() % VECTOR_TILE != 0) angles.push_back(1.0);
  // The padding has made the length a whole number of tiles, so loops that step by VECTOR_TILE
  // never read past the end.
  return angles;
}

// The parameter is the vector level under test; each body looks up its own kernel from it.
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
      // Index 0 is the sine and 1 the cosine, in both arrays and in the failure text below.
      const double expected[2] = {std::sin(angle), std::cos(angle)};
      const double got[2] = {sine[j], cosine[j]};
      for (int k = 0; k < 2; ++k) {
        // An infinite or NaN angle has no sine. The difference of two NaNs is NaN and would fail
        // the bound below even when both sides agree.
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

// One function of a level on Angles() against its scalar one: within one
// ulp, and NaN or the same infinity where the scalar one gives it.
void Expect_Within_One_Ulp(Unary_Function vector_function, double (*scalar_function)(double),
                           const char* name) {
  const std::vector<double> angles = Angles();
  for (std::size_t start = 0; start < angles.size(); start += VECTOR_TILE) {
    double got[VECTOR_TILE];
    vector_function(&angles[start], got);
    for (std::size_t j = 0; j < VECTOR_TILE; ++j) {
      const double x = angles[start + j];
      const double expected = scalar_function(x);
      if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got[j])) << name << " " << x;
      } else if (std::isinf(expected)) {
        // Infinity minus infinity is NaN, so the bound cannot judge this case; equality also
        // checks the sign, as for log(0) = -infinity.
        EXPECT_EQ(got[j], expected) << name << " " << x;
      } else {
        EXPECT_LE(std::fabs(got[j] - expected), testing::Last_Place(expected)) << name << " " << x;
      }
    }
  }
}

TEST_P(Vector_Math_Test, TanAndLogWithinOneUlpOfTheScalarOnes) {
  const Unary_Function tan = GRATICULE_AVX2_KERNEL_FOR(GetParam(), vector::Tan);
  const Unary_Function log = GRATICULE_AVX2_KERNEL_FOR(GetParam(), vector::Log);
  // Both kernels are needed: if either is missing the whole test is skipped, not half run.
  if (tan == nullptr || log == nullptr) GTEST_SKIP() << "AVX2 alone has them";
  // The lambda selects the double overload of the standard function and converts to the plain
  // function pointer the helper takes.
  Expect_Within_One_Ulp(
      tan, [](double x) { return std::tan(x); }, "tan");
  Expect_Within_One_Ulp(
      log, [](double x) { return std::log(x); }, "log");
}

TEST_P(Vector_Math_Test, ExpAndAtanWithinOneUlpOfTheScalarOnes) {
  const Unary_Function exp = GRATICULE_AVX2_KERNEL_FOR(GetParam(), vector::Exp);
  const Unary_Function atan = GRATICULE_AVX2_KERNEL_FOR(GetParam(), vector::Atan);
  if (exp == nullptr || atan == nullptr) GTEST_SKIP() << "AVX2 alone has them";
  Expect_Within_One_Ulp(
      exp, [](double x) { return std::exp(x); }, "exp");
  Expect_Within_One_Ulp(
      atan, [](double x) { return std::atan(x); }, "atan");
}

TEST_P(Vector_Math_Test, Atan2WithinOneUlpOfTheScalarOneInEveryQuadrant) {
  using Binary_Function = void (*)(const double*, const double*, double*);
  const Binary_Function atan2 = GRATICULE_AVX2_KERNEL_FOR(GetParam(), vector::Atan2);
  if (atan2 == nullptr) GTEST_SKIP() << "AVX2 alone has it";
  const std::vector<double> y = Angles();
  // The same values against each other turned by a few places, signed
  // zeros and infinities meeting every other value.
  std::vector<double> x(y.size());
  // The shift pairs 0.0 with -PI_OVER_2, where the answer is pi, and -PI with NaN. The modulo
  // wraps the last seven values to the front of the list.
  for (std::size_t i = 0; i < y.size(); ++i) x[i] = y[(i + 7) % y.size()];
  for (std::size_t start = 0; start < y.size(); start += VECTOR_TILE) {
    double got[VECTOR_TILE];
    atan2(&y[start], &x[start], got);
    for (std::size_t j = 0; j < VECTOR_TILE; ++j) {
      const double expected = std::atan2(y[start + j], x[start + j]);
      if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got[j])) << y[start + j] << ", " << x[start + j];
      } else {
        // No branch for infinities is needed here: atan2 stays within -pi and pi even for infinite
        // arguments.
        EXPECT_LE(std::fabs(got[j] - expected), testing::Last_Place(expected))
            << y[start + j] << ", " << x[start + j];
      }
    }
  }
}

TEST_P(Vector_Math_Test, PowWithinOneUlpOfTheScalarOne) {
  const Pow_Function pow = GRATICULE_AVX2_KERNEL_FOR(GetParam(), vector::Pow);
  if (pow == nullptr) GTEST_SKIP() << "AVX2 alone has them";
  // The exponents the cones take: e / 2 and n, and one above 1.
  for (double y : {0.0409, 0.708, -0.64, 2.5}) {
    // The bases include negative ones, which give NaN under these fractional exponents, and zeros,
    // which give infinity under -0.64.
    const std::vector<double> x = Angles();
    for (std::size_t start = 0; start < x.size(); start += VECTOR_TILE) {
      double got[VECTOR_TILE];
      pow(&x[start], y, got);
      for (std::size_t j = 0; j < VECTOR_TILE; ++j) {
        const double expected = std::pow(x[start + j], y);
        if (std::isnan(expected)) {
          EXPECT_TRUE(std::isnan(got[j])) << x[start + j] << "^" << y;
        } else if (std::isinf(expected) || expected == 0.0) {
          // Overflow and underflow must match exactly: with the exponent 2.5, 1.7e308 gives
          // infinity and 1e-300 gives 0.
          EXPECT_EQ(got[j], expected) << x[start + j] << "^" << y;
        } else {
          EXPECT_LE(std::fabs(got[j] - expected), testing::Last_Place(expected))
              << x[start + j] << "^" << y;
        }
      }
    }
  }
}

// Only levels listed by Supported_Levels are run, and Level_Test_Name puts the level into each
// test's name.
INSTANTIATE_TEST_SUITE_P(Levels, Vector_Math_Test, ::testing::ValuesIn(testing::Supported_Levels()),
                         testing::Level_Test_Name);

}  // namespace
}  // namespace graticule
