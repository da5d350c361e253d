// The geocentric and local Cartesian frames as values: values on different
// ellipsoids and origins, used alternately, give what the module interface
// gives after setting each; Make refuses without writing; and the default
// local Cartesian value's geodetic route is the one the module interface
// took before any set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "common/angles.h"
#include "frames/geocentric.h"
#include "frames/local_cartesian.h"

namespace graticule {
namespace {

// A NaN fails every ordered comparison, so a range check written as "too small or too large" would
// let it through.
const double NaN = std::nan("");
constexpr double DEG = PI / 180.0;

// Stricter than ==: 0.0 and -0.0 count as different, and a NaN matches one with the same bits. The
// count is in doubles, not bytes.
bool Same_Bits(const double* x, const double* y, size_t count) {
  return std::memcmp(x, y, count * sizeof *x) == 0;
}

struct Geodetic_Point {
  double latitude, longitude, height;
};

Geodetic_Point Random_Point(std::mt19937_64* random) {
  // Longitudes run from -180 to 360 degrees, which covers both the signed and the unsigned
  // convention.
  std::uniform_real_distribution<double> latitude(-PI_OVER_2, PI_OVER_2),
      longitude(-PI, TWO_PI), height(-5000.0, 50000.0);
  // A braced list is evaluated from left to right, so the three draws keep a fixed order.
  return {latitude(*random), longitude(*random), height(*random)};
}

TEST(Frame_Values, GeocentricValuesDoNotInterfere) {
  frames::Geocentric bessel, clarke;
  // Both values are made before either is used, so state shared between them would show up as a
  // mismatch in the loop.
  ASSERT_EQ(frames::Make_Geocentric(6377397.155, 1.0 / 299.1528128, &bessel), 0u);
  ASSERT_EQ(frames::Make_Geocentric(6378206.4, 1.0 / 294.978698214, &clarke), 0u);
  std::mt19937_64 random(1);
  for (int i = 0; i < 400; ++i) {
    const bool on_bessel = i % 2 == 0;
    const frames::Geocentric& value = on_bessel ? bessel : clarke;
    // The module holds one ellipsoid at a time and has to be set again on each turn, while the two
    // values simply alternate. Reading a and f back from the value also requires Make to have kept
    // them unchanged.
    ASSERT_EQ(Set_Geocentric_Parameters(value.a, value.f), 0u);
    const Geodetic_Point p = Random_Point(&random);
    double held[3] = {}, module[3] = {};
    ASSERT_EQ(value.Forward(p.latitude, p.longitude, p.height, &held[0], &held[1], &held[2]), 0u);
    ASSERT_EQ(Convert_Geodetic_To_Geocentric(p.latitude, p.longitude, p.height, &module[0],
                                             &module[1], &module[2]),
              0u);
    EXPECT_TRUE(Same_Bits(held, module, 3));
    double back[3] = {}, module_back[3] = {};
    // Both inverses start from the same held coordinates, so a difference here can come only from
    // the inverse itself.
    value.Inverse(held[0], held[1], held[2], &back[0], &back[1], &back[2]);
    Convert_Geocentric_To_Geodetic(held[0], held[1], held[2], &module_back[0], &module_back[1],
                                   &module_back[2]);
    EXPECT_TRUE(Same_Bits(back, module_back, 3));
  }
}

struct Local_Cartesian_Setup {
  double a, f, origin_latitude, origin_longitude, origin_height, orientation;
};

// The two setups differ in every field: one has a rotated frame and an origin longitude above 180
// degrees, the other a southern origin below the ellipsoid with no rotation.
const Local_Cartesian_Setup LOCAL_SETUPS[] = {
    {6378388.0, 1.0 / 297.0, 48.0 * DEG, 200.0 * DEG, 350.0, 30.0 * DEG},
    {6377563.396, 1.0 / 299.3249646, -33.0 * DEG, -70.0 * DEG, -20.0, 0.0},
};

TEST(Frame_Values, LocalCartesianValuesDoNotInterfere) {
  frames::Local_Cartesian values[2];
  for (int k = 0; k < 2; ++k) {
    const Local_Cartesian_Setup& s = LOCAL_SETUPS[k];
    ASSERT_EQ(frames::Make_Local_Cartesian(s.a, s.f, s.origin_latitude, s.origin_longitude,
                                           s.origin_height, s.orientation, &values[k]),
              0u);
  }
  std::mt19937_64 random(2);
  std::uniform_real_distribution<double> local(-2e5, 2e5);
  for (int i = 0; i < 400; ++i) {
    const Local_Cartesian_Setup& s = LOCAL_SETUPS[i % 2];
    const frames::Local_Cartesian& value = values[i % 2];
    ASSERT_EQ(Set_Local_Cartesian_Parameters(s.a, s.f, s.origin_latitude, s.origin_longitude,
                                             s.origin_height, s.orientation),
              0u);
    // The geocentric module is left elsewhere: the local frame keeps its own.
    ASSERT_EQ(Set_Geocentric_Parameters(6378135.0, 1.0 / 298.26), 0u);
    const Geodetic_Point p = Random_Point(&random);
    double held[3] = {}, module[3] = {};
    ASSERT_EQ(value.Forward(p.latitude, p.longitude, p.height, &held[0], &held[1], &held[2]), 0u);
    ASSERT_EQ(Convert_Geodetic_To_Local_Cartesian(p.latitude, p.longitude, p.height, &module[0],
                                                  &module[1], &module[2]),
              0u);
    EXPECT_TRUE(Same_Bits(held, module, 3));
    // Horizontal coordinates reach 200 km from the origin and vertical ones a tenth of that, 20
    // km.
    const double xyz[3] = {local(random), local(random), local(random) / 10.0};
    value.Inverse(xyz[0], xyz[1], xyz[2], &held[0], &held[1], &held[2]);
    Convert_Local_Cartesian_To_Geodetic(xyz[0], xyz[1], xyz[2], &module[0], &module[1],
                                        &module[2]);
    EXPECT_TRUE(Same_Bits(held, module, 3));
    value.To_Geocentric(xyz[0], xyz[1], xyz[2], &held[0], &held[1], &held[2]);
    Convert_Local_Cartesian_To_Geocentric(xyz[0], xyz[1], xyz[2], &module[0], &module[1],
                                          &module[2]);
    EXPECT_TRUE(Same_Bits(held, module, 3));
    // Copied out because held is about to receive the results of From_Geocentric, and both routes
    // need the same untouched input.
    const double geocentric[3] = {held[0], held[1], held[2]};
    value.From_Geocentric(geocentric[0], geocentric[1], geocentric[2], &held[0], &held[1],
                          &held[2]);
    Convert_Geocentric_To_Local_Cartesian(geocentric[0], geocentric[1], geocentric[2], &module[0],
                                          &module[1], &module[2]);
    EXPECT_TRUE(Same_Bits(held, module, 3));
  }
}

// The module interface's geodetic route set the geocentric frame from a and
// f before converting; the default value holds that frame, folded at
// compile time, with the bits of one made at run time.
TEST(Frame_Values, DefaultLocalCartesianHoldsTheMadeWGS84Frame) {
  frames::Geocentric made;
  ASSERT_EQ(frames::Make_Geocentric(WGS84_A, WGS84_F, &made), 0u);
  const frames::Local_Cartesian initial;
  EXPECT_EQ(std::memcmp(&initial.geocentric, &made, sizeof made), 0);
  // The geocentric module's own start keeps its rounded literals.
  EXPECT_NE(frames::Geocentric{}.e2, made.e2);
}

TEST(Frame_Values, MakeRefusesWithoutWriting) {
  // Each row feeds both Make functions and holds the error bits expected from each, with 0 meaning
  // success.
  struct Case {
    const char* name;
    double a, f, origin_latitude, origin_longitude, origin_height, orientation;
    uint32_t geocentric_bits, local_bits;
  };
  // A flattening of 0.01 is an inverse flattening of 100. The infinite height concerns only the
  // local frame, which reports it under the origin latitude's bit. In the last row 2.0 exceeds a
  // quarter turn (1.571), 7.0 a full turn (6.283) and -4.0 lies below minus a half turn (-3.142),
  // so the checks must gather their bits and not stop at the first.
  const Case cases[] = {
      {"NaN axis", NaN, WGS84_F, 0.0, 0.0, 0.0, 0.0, GEOCENT_A_ERROR, LOCCART_A_ERROR},
      {"flattening out of range", WGS84_A, 0.01, 0.0, 0.0, 0.0, 0.0, GEOCENT_INV_F_ERROR,
       LOCCART_INV_F_ERROR},
      {"infinite origin height", WGS84_A, WGS84_F, 0.0, 0.0, HUGE_VAL, 0.0, 0,
       LOCCART_ORIGIN_LAT_ERROR},
      {"every local bit", -1.0, NaN, 2.0, 7.0, 0.0, -4.0, GEOCENT_A_ERROR | GEOCENT_INV_F_ERROR,
       LOCCART_A_ERROR | LOCCART_INV_F_ERROR | LOCCART_ORIGIN_LAT_ERROR |
           LOCCART_ORIGIN_LON_ERROR | LOCCART_ORIENTATION_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frames::Geocentric geocentric;
    // The mark sets the value apart from a default one, so a Make that reset its output on failure
    // would be noticed.
    geocentric.a = 1.0;
    const frames::Geocentric geocentric_before = geocentric;
    EXPECT_EQ(frames::Make_Geocentric(c.a, c.f, &geocentric), c.geocentric_bits);
    // With the infinite origin height the geocentric Make succeeds and writes, so only refused
    // rows are compared.
    if (c.geocentric_bits) {
      EXPECT_EQ(std::memcmp(&geocentric, &geocentric_before, sizeof geocentric), 0);
    }
    frames::Local_Cartesian local;
    local.x0 = 1.0;
    const frames::Local_Cartesian local_before = local;
    EXPECT_EQ(frames::Make_Local_Cartesian(c.a, c.f, c.origin_latitude, c.origin_longitude,
                                           c.origin_height, c.orientation, &local),
              c.local_bits);
    // Needs no condition, since every row is refused by the local Make.
    EXPECT_EQ(std::memcmp(&local, &local_before, sizeof local), 0);
  }
}

}  // namespace
}  // namespace graticule
