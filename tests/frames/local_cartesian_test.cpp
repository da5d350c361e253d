/*
 * Checks local Cartesian conversion at three levels: the module's own functions, the engine's
 * direct pairs driven with hand-built sides, and whole conversions through Convert. The module
 * keeps one current set of parameters, so its tests call the setter and assert a zero return
 * before they convert, and a later set replaces the earlier one. Expected values come from PROJ's
 * topocentric conversion where PROJ is available, with the orientation applied by the test, and
 * otherwise from axis cases worked by hand and from round trips. Refusal tests fill the outputs
 * with marker values first, so that any write on failure shows.
 */
#include "frames/local_cartesian.h"

#include <gtest/gtest.h>

#include <cstring>

#include <cmath>
#include <limits>
#include <string>

#include "common/angles.h"
#include "support/prepared_side.h"
#include "frames/geocentric.h"
#include "graticule/engine.h"
#include "support/test_support.h"

#ifdef GRATICULE_HAVE_PROJ
#include <proj.h>
#endif

namespace graticule {
namespace {

// The reciprocal of the flattening, because PROJ's +rf takes it in that form; Set turns it back
// into a flattening for the module.
constexpr double WGS84_RF = 298.257223563;
constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
// The geocentric module's closed-form inverse is good to a few millimetres
// near the earth's surface; the geodetic routes inherit that.
constexpr double GEOCENTRIC_INVERSE_TOLERANCE = 0.01;

// One parameter set for both the module and PROJ. Angles are in radians and lengths in metres, and
// rf is the reciprocal flattening, so it must not be zero.
struct Origin {
  const char* name;
  double a;
  double rf;
  double latitude;
  double longitude;
  double height;
  double orientation;
};

// Origins spread over the ellipsoid, the poles, both sides of the
// antimeridian and the orientations that take the rotated formulas.
const Origin ORIGINS[] = {
    {"initial", WGS84_A, WGS84_RF, 0.0, 0.0, 0.0, 0.0},
    {"mid_latitude", WGS84_A, WGS84_RF, 0.7, 0.3, 120.0, 0.0},
    {"southern_west", WGS84_A, WGS84_RF, -0.9, -2.5, -40.0, 0.0},
    {"rotated", WGS84_A, WGS84_RF, 0.7, 0.3, 120.0, 0.4},
    {"rotated_negative", 6378388.0, 297.0, -0.3, 2.9, 2500.0, -2.0},
    {"longitude_above_pi", 6378206.4, 294.9786982, 0.2, 4.0, 10.0, 1.1},
    {"orientation_above_pi", WGS84_A, WGS84_RF, 1.2, -0.4, 0.0, 4.5},
    {"north_pole", WGS84_A, WGS84_RF, PI_OVER_2, 0.0, 0.0, 0.3},
    {"south_pole", 6377397.155, 299.1528128, -PI_OVER_2, 1.0, 50.0, 0.0},
};

// Makes o the module's current origin, which the free conversion functions use until the next set.
// Returns the setter's error bits, 0 when the row is accepted.
uint32_t Set(const Origin& o) {
  return Set_Local_Cartesian_Parameters(o.a, 1.0 / o.rf, o.latitude, o.longitude, o.height,
                                        o.orientation);
}

// Offsets of test points from the origin: latitude and longitude in
// radians, height in metres.
const double OFFSETS[][3] = {
    {0.0, 0.0, 0.0}, {0.01, 0.0, 0.0}, {0.0, 0.02, 0.0}, {-0.003, 0.004, 900.0}, {0.2, -0.3, -50.0},
};

#ifdef GRATICULE_HAVE_PROJ

// The text starts with a blank so that it can be appended straight to a "+proj=..." definition.
// Seventeen significant digits carry a double through text unchanged, so PROJ works on the same
// ellipsoid as the module.
std::string Ellipsoid_Arguments(const Origin& o) {
  char text[96];
  std::snprintf(text, sizeof text, " +a=%.17g +rf=%.17g", o.a, o.rf);
  return text;
}

// Owns one PROJ handle from construction to destruction. proj_create returns null for a definition
// it cannot use, so the tests assert on pj before they call Forward.
struct Proj {
  explicit Proj(const std::string& definition)
      : pj(proj_create(PJ_DEFAULT_CTX, definition.c_str())) {}
  ~Proj() { proj_destroy(pj); }
  // The three values mean what the definition expects: longitude, latitude in radians and height
  // for cart, but geocentric X, Y, Z for topocentric. The fourth component, time, is zero.
  PJ_COORD Forward(double a, double b, double c) const {
    return proj_trans(pj, PJ_FWD, proj_coord(a, b, c, 0));
  }
  PJ* pj;
};

// PROJ definitions take angles in degrees while Origin holds radians, hence the conversion. The
// orientation is not passed on; Orient applies it to the result.
std::string Topocentric(const Origin& o) {
  char origin[160];
  std::snprintf(origin, sizeof origin, " +lat_0=%.17g +lon_0=%.17g +h_0=%.17g",
                o.latitude * RAD_TO_DEG, o.longitude * RAD_TO_DEG, o.height);
  return "+proj=topocentric" + Ellipsoid_Arguments(o) + origin;
}

// PROJ's topocentric frame is east, north, up; the orientation turns east
// and north into x and y here, so the test applies it to PROJ's result.
void Orient(const Origin& o, double east, double north, double* x, double* y) {
  // A counter-clockwise turn: with theta a quarter turn, 100 m east becomes x = 0, y = 100, and
  // 100 m north becomes x = -100, y = 0.
  const double theta = o.orientation;
  *x = east * std::cos(theta) - north * std::sin(theta);
  *y = east * std::sin(theta) + north * std::cos(theta);
}

// Takes each test point to local coordinates by two routes, from geocentric and from geodetic
// coordinates, and holds both against the same turned PROJ result.
TEST(LocalCartesian, MatchesProjTopocentric) {
  for (const Origin& o : ORIGINS) {
    SCOPED_TRACE(o.name);
    // Must succeed before any conversion of this row; otherwise the points would be converted
    // about the origin of the row before.
    ASSERT_EQ(Set(o), 0u);
    Proj cart("+proj=cart" + Ellipsoid_Arguments(o));
    Proj topocentric(Topocentric(o));
    ASSERT_NE(cart.pj, nullptr);
    ASSERT_NE(topocentric.pj, nullptr);
    for (const auto& offset : OFFSETS) {
      // At the north pole row an offset of 0.01 would carry the latitude past a quarter turn, and
      // the geodetic route below would refuse it.
      const double latitude = Clamp_Latitude(o.latitude + offset[0]);
      const double longitude = Wrap_Longitude(o.longitude + offset[1]);
      const double height = o.height + offset[2];
      // PROJ makes the geocentric point too, so the first comparison tests only the module's shift
      // and rotation, apart from this system's geocentric module.
      const PJ_COORD geocentric = cart.Forward(longitude, latitude, height);
      const PJ_COORD enu =
          topocentric.Forward(geocentric.xyz.x, geocentric.xyz.y, geocentric.xyz.z);
      double expected_x = 0.0, expected_y = 0.0;
      Orient(o, enu.enu.e, enu.enu.n, &expected_x, &expected_y);

      double x = 0.0, y = 0.0, z = 0.0;
      Convert_Geocentric_To_Local_Cartesian(geocentric.xyz.x, geocentric.xyz.y,
                                            geocentric.xyz.z, &x, &y, &z);
      EXPECT_NEAR(x, expected_x, 1e-6);
      EXPECT_NEAR(y, expected_y, 1e-6);
      EXPECT_NEAR(z, enu.enu.u, 1e-6);

      // The geodetic route goes through this system's own geocentric
      // module, whose closed-form inverse differs from PROJ's by far less
      // than a millimetre.
      ASSERT_EQ(Convert_Geodetic_To_Local_Cartesian(latitude, longitude, height, &x, &y, &z), 0u);
      EXPECT_NEAR(x, expected_x, 1e-6);
      EXPECT_NEAR(y, expected_y, 1e-6);
      EXPECT_NEAR(z, enu.enu.u, 1e-6);
    }
  }
}

#else

TEST(LocalCartesian, MatchesProjTopocentric) { GTEST_SKIP() << "PROJ not available"; }

#endif

// Goes out and back by two routes with different limits: the geocentric one is held to 1e-7 m, the
// geodetic one to a centimetre because it passes through the closed-form inverse.
TEST(LocalCartesian, RoundTrips) {
  const double LOCAL_POINTS[][3] = {
      {0.0, 0.0, 0.0}, {100.0, -250.0, 30.0}, {-12345.6, 54321.0, -800.0}, {3e5, 2e5, -1e4}};
  for (const Origin& o : ORIGINS) {
    SCOPED_TRACE(o.name);
    ASSERT_EQ(Set(o), 0u);
    for (const auto& p : LOCAL_POINTS) {
      double gx = 0.0, gy = 0.0, gz = 0.0, x = 0.0, y = 0.0, z = 0.0;
      Convert_Local_Cartesian_To_Geocentric(p[0], p[1], p[2], &gx, &gy, &gz);
      Convert_Geocentric_To_Local_Cartesian(gx, gy, gz, &x, &y, &z);
      // Near 6.4e6 m neighbouring doubles lie about 1e-9 m apart, so 1e-7 leaves room for the
      // rounding of a few sums and products but not for a wrong term.
      EXPECT_NEAR(x, p[0], 1e-7);
      EXPECT_NEAR(y, p[1], 1e-7);
      EXPECT_NEAR(z, p[2], 1e-7);

      double latitude = 0.0, longitude = 0.0, height = 0.0;
      Convert_Local_Cartesian_To_Geodetic(p[0], p[1], p[2], &latitude, &longitude, &height);
      // The longitude must come back within half a turn either way, even for the row whose origin
      // longitude is given as 4.0.
      EXPECT_GE(longitude, -PI);
      EXPECT_LE(longitude, PI);
      ASSERT_EQ(Convert_Geodetic_To_Local_Cartesian(latitude, longitude, height, &x, &y, &z), 0u);
      EXPECT_NEAR(x, p[0], GEOCENTRIC_INVERSE_TOLERANCE);
      EXPECT_NEAR(y, p[1], GEOCENTRIC_INVERSE_TOLERANCE);
      EXPECT_NEAR(z, p[2], GEOCENTRIC_INVERSE_TOLERANCE);
    }
  }
}

// Local (0, 0, 0) must name the point the setter was given, which ties the stored shift to the
// origin's latitude, longitude and height.
TEST(LocalCartesian, LocalOriginIsTheGeodeticOrigin) {
  for (const Origin& o : ORIGINS) {
    // Exact comparison works because the pole rows hold PI_OVER_2 itself, with either sign.
    if (std::fabs(o.latitude) == PI_OVER_2) continue;  // longitude undefined at a pole
    SCOPED_TRACE(o.name);
    ASSERT_EQ(Set(o), 0u);
    double latitude = 0.0, longitude = 0.0, height = 0.0;
    Convert_Local_Cartesian_To_Geodetic(0.0, 0.0, 0.0, &latitude, &longitude, &height);
    // The tolerance in metres divided by the earth's radius gives radians: 0.01 / 6378137 is about
    // 1.6e-9.
    EXPECT_NEAR(latitude, o.latitude, GEOCENTRIC_INVERSE_TOLERANCE / WGS84_A);
    // An origin longitude of 4.0 comes back as 4.0 less a full turn, about -2.283, so the expected
    // value is wrapped in the same way.
    EXPECT_NEAR(longitude, Wrap_Longitude(o.longitude), 1e-12);
    EXPECT_NEAR(height, o.height, GEOCENTRIC_INVERSE_TOLERANCE);
  }
}

// A geocentric point and the local coordinates it must have about the initial origin, with the
// frame turned by orientation radians.
struct Geocentric_Case {
  const char* name;
  double orientation;
  double geocentric[3];
  double local[3];
};

// About the initial origin (latitude 0, longitude 0, WGS 84) east is +Y,
// north +Z and up +X in geocentric terms.
const Geocentric_Case GEOCENTRIC_CASES[] = {
    {"origin", 0.0, {WGS84_A, 0.0, 0.0}, {0.0, 0.0, 0.0}},
    {"north", 0.0, {WGS84_A, 0.0, 100.0}, {0.0, 100.0, 0.0}},
    {"up", 0.0, {WGS84_A + 100.0, 0.0, 0.0}, {0.0, 0.0, 100.0}},
    {"east", 0.0, {WGS84_A, 100.0, 0.0}, {100.0, 0.0, 0.0}},
    {"east_turned_quarter", PI_OVER_2, {WGS84_A, 100.0, 0.0}, {0.0, 100.0, 0.0}},
    {"north_turned_quarter", PI_OVER_2, {WGS84_A, 0.0, 100.0}, {-100.0, 0.0, 0.0}},
    {"north_turned_three_quarters", 3.0 * PI_OVER_2, {WGS84_A, 0.0, 100.0}, {100.0, 0.0, 0.0}},
};

// Pins the sign of each axis and the sense of the turn with numbers worked by hand, without PROJ.
// For north turned three quarters the sine is -1, so x = -(100 * -1) = 100 and y stays 0.
TEST(LocalCartesian, AxesAndOrientation) {
  for (const Geocentric_Case& c : GEOCENTRIC_CASES) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Set_Local_Cartesian_Parameters(WGS84_A, WGS84_F, 0.0, 0.0, 0.0, c.orientation), 0u);
    double x = 0.0, y = 0.0, z = 0.0;
    Convert_Geocentric_To_Local_Cartesian(c.geocentric[0], c.geocentric[1], c.geocentric[2], &x,
                                          &y, &z);
    // The cosine of PI_OVER_2 is not quite zero in doubles, but over 100 m it adds only about
    // 1e-14 m, far inside this limit.
    EXPECT_NEAR(x, c.local[0], 1e-9);
    EXPECT_NEAR(y, c.local[1], 1e-9);
    EXPECT_NEAR(z, c.local[2], 1e-9);
  }
}

// The formulas for theta = 0 and the rotated ones meet at theta = 0: a
// tiny orientation must give the same point to within the rotation's size.
TEST(LocalCartesian, RotatedFormulasAgreeAtZeroOrientation) {
  // The point is about 6.1e6 m from the earth's centre. Even over that whole length a turn of
  // 1e-15 moves it by only some 6e-9 m, so a larger difference would come from the formulas.
  const double point[3] = {4.0e6, 3.0e6, 3.5e6};
  double unrotated[3], rotated[3];
  ASSERT_EQ(Set_Local_Cartesian_Parameters(WGS84_A, WGS84_F, 0.6, 0.7, 10.0, 0.0), 0u);
  Convert_Geocentric_To_Local_Cartesian(point[0], point[1], point[2], &unrotated[0],
                                        &unrotated[1], &unrotated[2]);
  // Everything but the orientation repeats the set above. The value must be other than zero, or
  // the unrotated formulas would be taken again and the test would compare them with themselves.
  ASSERT_EQ(Set_Local_Cartesian_Parameters(WGS84_A, WGS84_F, 0.6, 0.7, 10.0, 1e-15), 0u);
  Convert_Geocentric_To_Local_Cartesian(point[0], point[1], point[2], &rotated[0], &rotated[1],
                                        &rotated[2]);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(rotated[i], unrotated[i], 1e-6);
}

// Arguments for the setter in its own order, with f the flattening and not its reciprocal; bits is
// the exact return value expected, 0 for an accepted set.
struct Setter_Case {
  const char* name;
  double a, f, latitude, longitude, height, orientation;
  uint32_t bits;
};

// The first two rows show that the limits themselves are accepted: reciprocal flattening 250 and
// 350, latitude a quarter turn either way, longitude and orientation from -PI to TWO_PI. The last
// row breaks five arguments at once and expects five bits together, since 0x7C has five bits set,
// so the setter must go through all its checks and not stop at the first failure.
const Setter_Case SETTER_CASES[] = {
    {"bounds_accepted", 1.0, 1.0 / 250.0, -PI_OVER_2, -PI, 0.0, TWO_PI, 0},
    {"upper_bounds_accepted", WGS84_A, 1.0 / 350.0, PI_OVER_2, TWO_PI, -1e4, -PI, 0},
    {"semi_major_axis", 0.0, WGS84_F, 0.0, 0.0, 0.0, 0.0, LOCCART_A_ERROR},
    {"inverse_flattening", WGS84_A, 1.0 / 400.0, 0.0, 0.0, 0.0, 0.0, LOCCART_INV_F_ERROR},
    {"origin_latitude", WGS84_A, WGS84_F, 1.6, 0.0, 0.0, 0.0, LOCCART_ORIGIN_LAT_ERROR},
    {"origin_longitude", WGS84_A, WGS84_F, 0.0, -3.2, 0.0, 0.0, LOCCART_ORIGIN_LON_ERROR},
    {"orientation_high", WGS84_A, WGS84_F, 0.0, 0.0, 0.0, 6.3, LOCCART_ORIENTATION_ERROR},
    {"orientation_low", WGS84_A, WGS84_F, 0.0, 0.0, 0.0, -3.2, LOCCART_ORIENTATION_ERROR},
    {"orientation_nan", WGS84_A, WGS84_F, 0.0, 0.0, 0.0, NAN_VALUE, LOCCART_ORIENTATION_ERROR},
    // Would make every point non-finite; refused with the origin latitude.
    {"origin_height_nan", WGS84_A, WGS84_F, 0.0, 0.0, NAN_VALUE, 0.0, LOCCART_ORIGIN_LAT_ERROR},
    {"origin_height_infinite", WGS84_A, WGS84_F, 0.0, 0.0, INFINITY, 0.0,
     LOCCART_ORIGIN_LAT_ERROR},
    {"all_at_once", -1.0, 0.1, NAN_VALUE, 7.0, 0.0, 7.0, 0x7C},
};

// Sets known good parameters, tries the row, then reads back what the module holds: the old set
// after a refusal, the new one after an acceptance.
TEST(LocalCartesian, SetterChecksAndKeepsPreviousOnFailure) {
  for (const Setter_Case& c : SETTER_CASES) {
    SCOPED_TRACE(c.name);
    // These values differ from those in the table, so a refused set that stored even one of its
    // arguments would show below.
    ASSERT_EQ(Set_Local_Cartesian_Parameters(6378388.0, 1.0 / 297.0, 0.5, 0.25, 7.0, 0.125), 0u);
    EXPECT_EQ(Set_Local_Cartesian_Parameters(c.a, c.f, c.latitude, c.longitude, c.height,
                                             c.orientation),
              c.bits);
    double a, f, latitude, longitude, height, orientation;
    Get_Local_Cartesian_Parameters(&a, &f, &latitude, &longitude, &height, &orientation);
    if (c.bits != 0) {
      // Exact equality is meant here: a refusal must leave the stored values untouched, not
      // recompute them.
      EXPECT_EQ(a, 6378388.0);
      EXPECT_EQ(f, 1.0 / 297.0);
      EXPECT_EQ(latitude, 0.5);
      EXPECT_EQ(longitude, 0.25);
      EXPECT_EQ(height, 7.0);
      EXPECT_EQ(orientation, 0.125);
    } else {
      EXPECT_EQ(a, c.a);
      // Longitude and orientation are stored normalised and not as given, so the row's own value
      // would be the wrong thing to expect for a bound such as TWO_PI.
      EXPECT_EQ(longitude, Normalise_Central_Meridian(c.longitude));
      EXPECT_EQ(orientation, Normalise_Central_Meridian(c.orientation));
    }
  }
}

TEST(LocalCartesian, StoresAngleAbovePiLessTwoPi) {
  // 1.5 PI less 2 PI is -PI / 2, for the longitude and for the orientation. EXPECT_DOUBLE_EQ
  // allows the few last-place units that the subtraction may round away.
  ASSERT_EQ(Set_Local_Cartesian_Parameters(WGS84_A, WGS84_F, 0.0, 1.5 * PI, 0.0, 1.5 * PI), 0u);
  double a, f, latitude, longitude, height, orientation;
  Get_Local_Cartesian_Parameters(&a, &f, &latitude, &longitude, &height, &orientation);
  EXPECT_DOUBLE_EQ(longitude, -PI_OVER_2);
  EXPECT_DOUBLE_EQ(orientation, -PI_OVER_2);
}

// A non-finite height used to give non-finite x, y, z with success.
TEST(LocalCartesian, GeodeticRangeErrorsWriteNothing) {
  // Height has no error bit of its own: a NaN or infinite height is expected as the latitude
  // error.
  struct Case {
    const char* name;
    double latitude, longitude, height;
    uint32_t bits;
  };
  // 1.6 is just past a quarter turn (1.5708) and 6.3 just past a full one (6.2832). The row with
  // two NaN values expects both bits, so the second check must run although the first has failed.
  const Case cases[] = {
      {"latitude", 1.6, 0.0, 0.0, LOCCART_LAT_ERROR},
      {"longitude", 0.0, 6.3, 0.0, LOCCART_LON_ERROR},
      {"nan_both", NAN_VALUE, NAN_VALUE, 0.0, LOCCART_LAT_ERROR | LOCCART_LON_ERROR},
      {"nan_height", 0.3, 0.2, NAN_VALUE, LOCCART_LAT_ERROR},
      {"infinite_height", 0.3, 0.2, -INFINITY, LOCCART_LAT_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three different markers, so that a write to any one output or a swap between them is
    // noticed.
    double x = 11.0, y = 12.0, z = 13.0;
    EXPECT_EQ(Convert_Geodetic_To_Local_Cartesian(c.latitude, c.longitude, c.height, &x, &y, &z),
              c.bits);
    EXPECT_EQ(x, 11.0);
    EXPECT_EQ(y, 12.0);
    EXPECT_EQ(z, 13.0);
  }
}

// The system table's row and the direct pairs, driven with hand-made sides.
struct Side_Record {
  // Parameters, coordinates, status and semi-major axis of one side. A test fills only the members
  // of the system it uses; setting a to zero makes the side's setup fail.
  engine::Parameters params;
  engine::Coordinates coords;
  uint32_t status = 0;
  double a = WGS84_A;
  // Unions value-initialise their first member only: every byte is zeroed.
  Side_Record() {
    std::memset(&params, 0, sizeof params);
    std::memset(&coords, 0, sizeof coords);
  }
  // The side as a transform makes it, on the ellipsoid given.
  engine::Prepared_Side Made(Coordinate_Type type, int32_t direction) const {
    // Builds a new prepared side from the present params and a, so changes made to the record
    // between conversions take effect.
    return testing::Prepared_Side_Of(type, a, WGS84_F, "WE", params, direction);
  }
};

// Converts through the direct pair of two sides on one datum.
void Convert_Pair(Coordinate_Type from, Side_Record& in, Coordinate_Type to, Side_Record& out) {
  // The sides are prepared first because the pair is looked up from them. A failed assertion here
  // returns only from this helper; the calling test is marked as failed but goes on.
  const engine::Prepared_Side input = in.Made(from, Input);
  const engine::Prepared_Side output = out.Made(to, Output);
  const engine::Direct_Pair* pair = engine::Find_Direct_Pair(input, output);
  ASSERT_NE(pair, nullptr);
  // Statuses go in from the records and come back to them, so a record used for a second
  // conversion starts with what the first one left.
  engine::Point_Status status = {in.status, out.status};
  pair->convert(input, output, in.coords, &out.coords, &status);
  in.status = status.input;
  out.status = status.output;
}

// Starts from 9.0 in all four fields, so each zero below must have been written by the defaults
// function.
TEST(LocalCartesianBinding, DefaultsComeFromTheModule) {
  engine::Parameters params{};
  params.Local_Cartesian = {9.0, 9.0, 9.0, 9.0};
  engine::System(Local_Cartesian).defaults(&params);
  EXPECT_EQ(params.Local_Cartesian.Origin_Latitude, 0.0);
  EXPECT_EQ(params.Local_Cartesian.Origin_Longitude, 0.0);
  EXPECT_EQ(params.Local_Cartesian.Origin_Height, 0.0);
  EXPECT_EQ(params.Local_Cartesian.Orientation, 0.0);
}

// Takes a point 100 m north of the origin through a quarter turn, which gives x = -100 and y = 0,
// and then brings it back.
TEST(LocalCartesianBinding, DirectPairsConvertBothWays) {
  Side_Record geocentric, local;
  local.params.Local_Cartesian = {0.0, 0.0, 0.0, PI_OVER_2};
  geocentric.coords.Geocentric = {WGS84_A, 0.0, 100.0};
  Convert_Pair(Geocentric, geocentric, Local_Cartesian, local);
  EXPECT_EQ(geocentric.status, 0u);
  EXPECT_EQ(local.status, 0u);
  EXPECT_NEAR(local.coords.Local_Cartesian.X, -100.0, 1e-9);
  EXPECT_NEAR(local.coords.Local_Cartesian.Y, 0.0, 1e-9);
  EXPECT_NEAR(local.coords.Local_Cartesian.Z, 0.0, 1e-9);

  // Clears the old input, so the coordinates checked below can only come from the way back. The
  // local record keeps its parameters and the result just computed, which is now the input.
  geocentric.coords.Geocentric = {0.0, 0.0, 0.0};
  Convert_Pair(Local_Cartesian, local, Geocentric, geocentric);
  EXPECT_EQ(local.status, 0u);
  EXPECT_EQ(geocentric.status, 0u);
  EXPECT_NEAR(geocentric.coords.Geocentric.X, WGS84_A, 1e-9);
  EXPECT_NEAR(geocentric.coords.Geocentric.Y, 0.0, 1e-9);
  EXPECT_NEAR(geocentric.coords.Geocentric.Z, 100.0, 1e-9);
}

// A setup the local side must refuse, with the exact status word expected on that side. In the
// origin row 2.0 is past a quarter turn and -4.0 is below -PI, so two bits are due.
struct Refusal_Case {
  const char* name;
  double a;
  Local_Cartesian_Params params;
  uint32_t status;
};

// An orientation out of range used to be refused by the module with no
// status bit, so the conversion did nothing and reported success.
const Refusal_Case REFUSALS[] = {
    {"orientation", WGS84_A, {0.0, 0.0, 0.0, 7.0}, GRATICULE_STATUS_ORIENTATION},
    {"orientation_nan", WGS84_A, {0.0, 0.0, 0.0, NAN_VALUE}, GRATICULE_STATUS_ORIENTATION},
    {"origin", WGS84_A, {2.0, -4.0, 0.0, 0.0},
     GRATICULE_STATUS_ORIGIN_LATITUDE | GRATICULE_STATUS_ORIGIN_LONGITUDE},
    {"ellipsoid", 0.0, {0.0, 0.0, 0.0, 0.0}, GRATICULE_STATUS_SEMI_MAJOR_AXIS},
};

// Tries each refused setup with the local side as output, then as input, then looks at the
// preparation alone. The status must land on the local side whichever direction it has.
TEST(LocalCartesianBinding, RefusedSetupReportsOnTheLocalSide) {
  for (const Refusal_Case& c : REFUSALS) {
    SCOPED_TRACE(c.name);
    {
      Side_Record geocentric, local;
      geocentric.coords.Geocentric = {WGS84_A, 1.0, 2.0};
      local.params.Local_Cartesian = c.params;
      local.coords.Local_Cartesian = {5.0, 6.0, 7.0};
      // Only the local record gets the row's semi-major axis; the geocentric one keeps its valid
      // default, so its status must stay clear.
      local.a = c.a;
      Convert_Pair(Geocentric, geocentric, Local_Cartesian, local);
      EXPECT_EQ(local.status, c.status);
      EXPECT_EQ(geocentric.status, 0u);
      // The marker survives: with a refused setup the pair must not write to the output.
      EXPECT_EQ(local.coords.Local_Cartesian.X, 5.0);
    }
    {
      Side_Record local, geocentric;
      local.params.Local_Cartesian = c.params;
      geocentric.coords.Geocentric = {5.0, 6.0, 7.0};
      local.a = c.a;
      Convert_Pair(Local_Cartesian, local, Geocentric, geocentric);
      EXPECT_EQ(local.status, c.status);
      EXPECT_EQ(geocentric.status, 0u);
      EXPECT_EQ(geocentric.coords.Geocentric.X, 5.0);
    }
    {
      Side_Record local;
      local.params.Local_Cartesian = c.params;
      local.a = c.a;
      const engine::System_Row& b = engine::System(Local_Cartesian);
      // Without any conversion, the bits left by the preparation must translate through the system
      // row's own table into the same status word.
      EXPECT_EQ(engine::Translate(local.Made(Local_Cartesian, Input).make_bits, b.make_bits),
                c.status);
    }
  }
}

// The direct pairs bypass the pipeline's checks of the geodetic point, so
// they refuse non-finite coordinates themselves, on the input side.
TEST(LocalCartesianBinding, DirectPairsRefuseNonFiniteCoordinates) {
  // A geocentric or local coordinate has no status bit of its own here, so a non-finite one is
  // reported as latitude and longitude together.
  const uint32_t range = GRATICULE_STATUS_LATITUDE | GRATICULE_STATUS_LONGITUDE;
  {
    // One NaN among three coordinates is enough for a refusal, and the output side keeps both its
    // clear status and its markers.
    Side_Record geocentric, local;
    geocentric.coords.Geocentric = {WGS84_A, NAN_VALUE, 0.0};
    local.coords.Local_Cartesian = {5.0, 6.0, 7.0};
    Convert_Pair(Geocentric, geocentric, Local_Cartesian, local);
    EXPECT_EQ(geocentric.status, range);
    EXPECT_EQ(local.status, 0u);
    EXPECT_EQ(local.coords.Local_Cartesian.Y, 6.0);
  }
  {
    // The same rule the other way round, with an infinity in place of a NaN and the local side as
    // input.
    Side_Record local, geocentric;
    local.coords.Local_Cartesian = {0.0, 0.0, -INFINITY};
    geocentric.coords.Geocentric = {5.0, 6.0, 7.0};
    Convert_Pair(Local_Cartesian, local, Geocentric, geocentric);
    EXPECT_EQ(local.status, range);
    EXPECT_EQ(geocentric.status, 0u);
    EXPECT_EQ(geocentric.coords.Geocentric.Z, 7.0);
  }
}

// End to end through Convert, on the shipped data.
class LocalCartesianConvert : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(testing::Initialize_Engine_On_Data_Copy(), 0u); }

  // Sets parameters only for the local system; for any other type params is ignored, so callers
  // can pass the same value for both sides.
  static void Side(int32_t direction, Coordinate_Type type, const Local_Cartesian_Params& params) {
    ASSERT_EQ(Set_Coordinate_System(0, direction, type), 0u);
    if (type == Local_Cartesian) {
      ASSERT_EQ(Set_Local_Cartesian_Params(0, direction, &params), 0u);
    }
  }

  static uint32_t Status(int32_t direction) {
    uint32_t status = 0;
    EXPECT_EQ(Get_Conversion_Status(0, direction, &status), 0u);
    return status;
  }
};

#ifdef GRATICULE_HAVE_PROJ

// Both sides on WGS 84: the direct pairs convert without the geodetic
// detour, so they agree with PROJ to far better than the geocentric
// module's inverse would allow.
TEST_F(LocalCartesianConvert, DirectPairsAgreeWithProjTopocentric) {
  for (const Origin& o : ORIGINS) {
    // Leaves out the rows on other ellipsoids, because this fixture's Side sets no datum. Exact
    // comparison is enough, as the table uses the same two constants.
    if (o.a != WGS84_A || o.rf != WGS84_RF) continue;
    SCOPED_TRACE(o.name);
    const Local_Cartesian_Params params = {o.latitude, o.longitude, o.height, o.orientation};
    Proj topocentric(Topocentric(o));
    ASSERT_NE(topocentric.pj, nullptr);
    // About 6.16e6 m from the centre, so near the surface but far from the origins, where an error
    // in the rotation shows at full size.
    const Geocentric_Coordinates point = {3.0e6, -2.0e6, 5.0e6};
    const PJ_COORD enu = topocentric.Forward(point.X, point.Y, point.Z);
    double expected_x = 0.0, expected_y = 0.0;
    Orient(o, enu.enu.e, enu.enu.n, &expected_x, &expected_y);

    Side(Input, Geocentric, params);
    Side(Output, Local_Cartesian, params);
    ASSERT_EQ(Set_Geocentric_Coordinates(0, Input, &point), 0u);
    ASSERT_EQ(Convert(0), 0u);
    Local_Cartesian_Coordinates local = {};
    ASSERT_EQ(Get_Local_Cartesian_Coordinates(0, Output, &local), 0u);
    EXPECT_NEAR(local.X, expected_x, 1e-6);
    EXPECT_NEAR(local.Y, expected_y, 1e-6);
    EXPECT_NEAR(local.Z, enu.enu.u, 1e-6);

    // The sides change places and the first result becomes the input, so the way back is tested on
    // the engine's own output and must return the starting point.
    Side(Input, Local_Cartesian, params);
    Side(Output, Geocentric, params);
    ASSERT_EQ(Set_Local_Cartesian_Coordinates(0, Input, &local), 0u);
    ASSERT_EQ(Convert(0), 0u);
    Geocentric_Coordinates back = {};
    ASSERT_EQ(Get_Geocentric_Coordinates(0, Output, &back), 0u);
    EXPECT_NEAR(back.X, point.X, 1e-6);
    EXPECT_NEAR(back.Y, point.Y, 1e-6);
    EXPECT_NEAR(back.Z, point.Z, 1e-6);
  }
}

#endif

// The return code tells which side failed, and the two status words must agree with it: the
// orientation bit on the local side and zero on the other.
struct Orientation_Case {
  const char* name;
  Coordinate_Type input;
  Coordinate_Type output;
  uint32_t return_code;
  uint32_t input_status;
  uint32_t output_status;
};

// An orientation out of range used to stop the conversion silently with a
// clear status word; it is now reported on the local side, by the direct
// pairs and by the general stages alike.
const Orientation_Case ORIENTATION_CASES[] = {
    {"geocentric_to_local", Geocentric, Local_Cartesian, GRATICULE_RC_OUTPUT_ERROR, 0,
     GRATICULE_STATUS_ORIENTATION},
    {"local_to_geocentric", Local_Cartesian, Geocentric, GRATICULE_RC_INPUT_ERROR,
     GRATICULE_STATUS_ORIENTATION, 0},
    {"geodetic_to_local", Geodetic, Local_Cartesian, GRATICULE_RC_OUTPUT_ERROR, 0,
     GRATICULE_STATUS_ORIENTATION},
    {"local_to_geodetic", Local_Cartesian, Geodetic, GRATICULE_RC_INPUT_ERROR,
     GRATICULE_STATUS_ORIENTATION, 0},
};

TEST_F(LocalCartesianConvert, OrientationOutOfRangeIsReported) {
  // Only the orientation, 7.0, is beyond its range; the other values are valid, so no further bit
  // may appear. Side asserts that storing these parameters succeeds, so the refusal is expected
  // from Convert and not from the parameter call.
  const Local_Cartesian_Params bad = {0.2, 0.3, 0.0, 7.0};
  for (const Orientation_Case& c : ORIENTATION_CASES) {
    SCOPED_TRACE(c.name);
    Side(Input, c.input, bad);
    Side(Output, c.output, bad);
    EXPECT_EQ(Convert(0), c.return_code);
    EXPECT_EQ(Status(Input), c.input_status);
    EXPECT_EQ(Status(Output), c.output_status);
  }
}

}  // namespace
}  // namespace graticule
