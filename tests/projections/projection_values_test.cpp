// Projection values: two values of one module, made with parameters far
// apart and used in turn, give bit for bit what the module's setter and
// conversions give for each set of parameters, so values do not interfere
// with each other or with the module's own; a refused make leaves its value
// as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "common/angles.h"
#include "projections/albers_equal_area_conic.h"
#include "projections/azimuthal_equidistant.h"
#include "projections/bonne.h"
#include "projections/cassini.h"
#include "projections/cylindrical_equal_area.h"
#include "projections/eckert4.h"
#include "projections/eckert6.h"
#include "projections/equidistant_cylindrical.h"
#include "projections/gnomonic.h"
#include "projections/lambert_conformal_conic.h"
#include "projections/mercator.h"
#include "projections/miller_cylindrical.h"
#include "projections/mollweide.h"
#include "projections/neys.h"
#include "projections/oblique_mercator.h"
#include "projections/orthographic.h"
#include "projections/polyconic.h"
#include "projections/projection_test_support.h"
#include "projections/sinusoidal.h"
#include "projections/stereographic.h"
#include "projections/transverse_cylindrical_equal_area.h"
#include "projections/van_der_grinten.h"

namespace graticule {
namespace {

using testing::Point_Conversion;

// Every parameter the modules of this file take; each reads those it has.
struct Parameters {
  // Angles are in radians, and f is the flattening itself, not its inverse: the first setting
  // passes 1.0 / 294.9786982. The braced lists in SETTINGS and in the Refusals functions fill
  // these fields by position, and all are doubles, so a reordering here compiles and silently
  // changes the meaning of each list.
  double a, f, origin_latitude, central_meridian, std_parallel_1, std_parallel_2, false_easting,
      false_northing;
};

// The first on the equator (Bonne's sinusoidal case, the equatorial
// azimuthal aspect), the second oblique with one standard parallel.
constexpr Parameters SETTINGS[2] = {
    {6378206.4, 1.0 / 294.9786982, 0.0, 30.0 * DEG_TO_RAD, 20.0 * DEG_TO_RAD, 60.0 * DEG_TO_RAD,
     500000.0, -2000000.0},
    {6378388.0, 1.0 / 297.0, 45.0 * DEG_TO_RAD, -100.0 * DEG_TO_RAD, 30.0 * DEG_TO_RAD,
     30.0 * DEG_TO_RAD, -300000.0, 100000.0},
};

// A parameter set that Make must turn down, with the exact bits it returns. The bits are compared
// for equality, so a set that breaks two checks has to name both. graticule::testing has a Refusal
// of its own, for points; only Point_Conversion is brought in from there, which keeps the two
// names apart.
struct Refusal {
  const char* name;
  Parameters parameters;
  uint32_t bits;
};

// A module whose parameters are the ellipsoid, one latitude, the central
// meridian and the false origin.
template <class V, uint32_t (*MAKE)(double, double, double, double, double, double, V*),
          uint32_t (*SET)(double, double, double, double, double, double), Point_Conversion FORWARD,
          Point_Conversion INVERSE, uint32_t A_BIT>
struct Origin_Module {
  using Value = V;
  // MAKE is a template argument, so each alias below gets its own type with this one body.
  // Latitude and longitude are both plain doubles, so the compiler does not catch an exchange of
  // the two; the order here must match the module's function. The standard parallels are not
  // passed on.
  static uint32_t Make(const Parameters& p, V* value) {
    return MAKE(p.a, p.f, p.origin_latitude, p.central_meridian, p.false_easting, p.false_northing,
                value);
  }
  // Takes the same parameters in the same order as Make but has no value to fill: the result goes
  // into the module's own state, which forward and inverse then use. Make and Set must stay in
  // step, or the bitwise comparison in the tests compares two different projections.
  static uint32_t Set(const Parameters& p) {
    return SET(p.a, p.f, p.origin_latitude, p.central_meridian, p.false_easting, p.false_northing);
  }
  // A plain function with no parameter set among its arguments, so what it returns depends on the
  // latest Set. The tests therefore call Set before they use it.
  static constexpr Point_Conversion forward = FORWARD;
  static constexpr Point_Conversion inverse = INVERSE;
  static std::vector<Refusal> Refusals() {
    // Only the axis is bad, so the expected result is that one bit alone. Every ordered comparison
    // with NaN is false, so a check of the form "refuse if a <= 0" would let this axis through;
    // the case holds the module to a check that catches it.
    return {{"axis nan", {NAN, WGS84_F, 0.1, 0.2, 0.3, 0.4, 5.0, 6.0}, A_BIT}};
  }
};

// A module without a latitude parameter.
template <class V, uint32_t (*MAKE)(double, double, double, double, double, V*),
          uint32_t (*SET)(double, double, double, double, double), Point_Conversion FORWARD,
          Point_Conversion INVERSE, uint32_t A_BIT>
struct Meridian_Module {
  using Value = V;
  // The origin latitude and both standard parallels of the setting are dropped, so here the two
  // settings differ only in ellipsoid, central meridian and false origin.
  static uint32_t Make(const Parameters& p, V* value) {
    return MAKE(p.a, p.f, p.central_meridian, p.false_easting, p.false_northing, value);
  }
  static uint32_t Set(const Parameters& p) {
    return SET(p.a, p.f, p.central_meridian, p.false_easting, p.false_northing);
  }
  static constexpr Point_Conversion forward = FORWARD;
  static constexpr Point_Conversion inverse = INVERSE;
  static std::vector<Refusal> Refusals() {
    // The third, fifth and sixth numbers fill fields that this module does not read; they are
    // there because the list is positional and the false origin comes after them.
    return {{"axis nan", {NAN, WGS84_F, 0.1, 0.2, 0.3, 0.4, 5.0, 6.0}, A_BIT}};
  }
};

// A conic module: the ellipsoid, the origin, two standard parallels and the
// false origin. Parallels a hair apart on both sides of the equator pass the
// checks but leave no cone, which only the derivation finds.
template <class V,
          uint32_t (*MAKE)(double, double, double, double, double, double, double, double, V*),
          uint32_t (*SET)(double, double, double, double, double, double, double, double),
          Point_Conversion FORWARD, Point_Conversion INVERSE, uint32_t A_BIT, uint32_t CONE_BIT>
struct Conic_Module {
  using Value = V;
  // The first setting gives parallels of 20 and 60 degrees, the second 30 and 30. With equal
  // parallels the usual quotient for the cone constant becomes 0/0, so the second setting takes
  // the conic through its one-parallel case.
  static uint32_t Make(const Parameters& p, V* value) {
    return MAKE(p.a, p.f, p.origin_latitude, p.central_meridian, p.std_parallel_1, p.std_parallel_2,
                p.false_easting, p.false_northing, value);
  }
  static uint32_t Set(const Parameters& p) {
    return SET(p.a, p.f, p.origin_latitude, p.central_meridian, p.std_parallel_1, p.std_parallel_2,
               p.false_easting, p.false_northing);
  }
  static constexpr Point_Conversion forward = FORWARD;
  static constexpr Point_Conversion inverse = INVERSE;
  static std::vector<Refusal> Refusals() {
    // The parallels 1e-9 and -2e-9 radians are not exact opposites, so comparing one with minus
    // the other does not find them. The cone constant is close to the sine of their mean latitude,
    // about -5e-10, which is as good as a cylinder.
    return {{"axis nan", {NAN, WGS84_F, 0.1, 0.2, 0.3, 0.4, 5.0, 6.0}, A_BIT},
            {"no cone", {WGS84_A, WGS84_F, 0.1, 0.2, 1e-9, -2e-9, 5.0, 6.0}, CONE_BIT}};
  }
};

struct Mercator_Module {
  using Value = projections::Mercator;
  // The scale factor is handed over by address because the function asks for it, and is then
  // dropped: the tests compare conversions, not this number.
  static uint32_t Make(const Parameters& p, Value* value) {
    double scale_factor = 0.0;
    return projections::Make_Mercator(p.a, p.f, p.origin_latitude, p.central_meridian,
                                      p.false_easting, p.false_northing, &scale_factor, value);
  }
  static uint32_t Set(const Parameters& p) {
    double scale_factor = 0.0;
    return Set_Mercator_Parameters(p.a, p.f, p.origin_latitude, p.central_meridian, p.false_easting,
                                   p.false_northing, &scale_factor);
  }
  static constexpr Point_Conversion forward = Convert_Geodetic_To_Mercator;
  static constexpr Point_Conversion inverse = Convert_Mercator_To_Geodetic;
  static std::vector<Refusal> Refusals() {
    // 1.5625 radians is about 89.52 degrees: past the limit in the label, yet short of the pole at
    // about 1.5708. The case therefore tests the module's own limit and not just the range of
    // latitudes. The axis is good, so the origin bit stands alone.
    return {{"axis nan", {NAN, WGS84_F, 0.1, 0.2, 0.3, 0.4, 5.0, 6.0}, MERC_A_ERROR},
            {"origin past 89.5",
             {WGS84_A, WGS84_F, 1.5625, 0.2, 0, 0, 5.0, 6.0},
             MERC_ORIGIN_LAT_ERROR}};
  }
};

// The origin module's parameters and a scale factor off 1.
struct Transverse_Cylindrical_Equal_Area_Module {
  using Value = projections::Transverse_Cylindrical_Equal_Area;
  // Shared by Make and Set, since a different factor in either would make every easting or
  // northing comparison meaningless. A factor of exactly 1 would hide a module that forgot to
  // apply it.
  static constexpr double SCALE_FACTOR = 0.9996;
  static uint32_t Make(const Parameters& p, Value* value) {
    return projections::Make_Transverse_Cylindrical_Equal_Area(
        p.a, p.f, p.origin_latitude, p.central_meridian, p.false_easting, p.false_northing,
        SCALE_FACTOR, value);
  }
  static uint32_t Set(const Parameters& p) {
    return Set_Transverse_Cylindrical_Equal_Area_Parameters(p.a, p.f, p.origin_latitude,
                                                            p.central_meridian, p.false_easting,
                                                            p.false_northing, SCALE_FACTOR);
  }
  static constexpr Point_Conversion forward = Convert_Geodetic_To_Transverse_Cylindrical_Equal_Area;
  static constexpr Point_Conversion inverse = Convert_Transverse_Cylindrical_Equal_Area_To_Geodetic;
  static std::vector<Refusal> Refusals() {
    // Each case has a single bad field, first the axis and then the origin latitude, so each bit
    // is seen on its own.
    return {
        {"axis nan", {NAN, WGS84_F, 0.1, 0.2, 0.3, 0.4, 5.0, 6.0}, TCEA_A_ERROR},
        {"origin nan", {WGS84_A, WGS84_F, NAN, 0.2, 0.3, 0.4, 5.0, 6.0}, TCEA_ORIGIN_LAT_ERROR}};
  }
};

// The origin module's parameters and a first standard parallel of 71
// degrees. An axis near the largest double passes the checks but overflows
// the cone, which only the derivation finds.
struct Neys_Module {
  using Value = projections::Neys;
  // The first parallel comes from the value's own constant, in Set as well, and not from the
  // setting: std_parallel_1 and std_parallel_2 play no part in this module.
  static uint32_t Make(const Parameters& p, Value* value) {
    return projections::Make_Neys(p.a, p.f, p.origin_latitude, p.central_meridian,
                                  Value::SEVENTY_ONE, p.false_easting, p.false_northing, value);
  }
  static uint32_t Set(const Parameters& p) {
    return Set_Neys_Parameters(p.a, p.f, p.origin_latitude, p.central_meridian, Value::SEVENTY_ONE,
                               p.false_easting, p.false_northing);
  }
  static constexpr Point_Conversion forward = Convert_Geodetic_To_Neys;
  static constexpr Point_Conversion inverse = Convert_Neys_To_Geodetic;
  static std::vector<Refusal> Refusals() {
    // 1e308 is a finite double, as the largest is about 1.8e308, so a test for finiteness alone
    // accepts it, while doubling it already gives infinity. Both cases expect the axis bit, though
    // they are refused at different stages.
    return {{"axis nan", {NAN, WGS84_F, 0.1, 0.2, 0.3, 0.4, 5.0, 6.0}, NEYS_A_ERROR},
            {"cone overflows", {1e308, WGS84_F, 0.1, 0.2, 0.3, 0.4, 5.0, 6.0}, NEYS_A_ERROR}};
  }
};

// The central line from 10 degrees west of the central meridian on the first
// standard parallel to 10 degrees east of it 20 degrees further north, about
// the latitude half-way; the scale factor along it off 1.
struct Oblique_Mercator_Module {
  using Value = projections::Oblique_Mercator;
  static constexpr double SCALE_FACTOR = 0.9996;
  // In radians, like the fields it is added to.
  static constexpr double TEN_DEGREES = 10.0 * DEG_TO_RAD;
  // The origin latitude of the setting is not used; the line is built from std_parallel_1 and the
  // central meridian. For the first setting, with 20 and 30 degrees, it runs from (20, 20) to (40,
  // 40) about latitude 30; for the second, with 30 and -100, from (30, -110) to (50, -90) about
  // latitude 40.
  static uint32_t Make(const Parameters& p, Value* value) {
    return projections::Make_Oblique_Mercator(
        p.a, p.f, p.std_parallel_1 + TEN_DEGREES, p.std_parallel_1,
        p.central_meridian - TEN_DEGREES, p.std_parallel_1 + 2.0 * TEN_DEGREES,
        p.central_meridian + TEN_DEGREES, p.false_easting, p.false_northing, SCALE_FACTOR, value);
  }
  static uint32_t Set(const Parameters& p) {
    return Set_Oblique_Mercator_Parameters(
        p.a, p.f, p.std_parallel_1 + TEN_DEGREES, p.std_parallel_1,
        p.central_meridian - TEN_DEGREES, p.std_parallel_1 + 2.0 * TEN_DEGREES,
        p.central_meridian + TEN_DEGREES, p.false_easting, p.false_northing, SCALE_FACTOR);
  }
  static constexpr Point_Conversion forward = Convert_Geodetic_To_Oblique_Mercator;
  static constexpr Point_Conversion inverse = Convert_Oblique_Mercator_To_Geodetic;
  static std::vector<Refusal> Refusals() {
    // The second case works through std_parallel_1, which Make passes on as the first point's
    // latitude: 0.0 there puts that point exactly on the equator, while the origin and the second
    // point come out at 10 and 20 degrees.
    return {{"axis nan", {NAN, WGS84_F, 0.1, 0.2, 0.3, 0.4, 5.0, 6.0}, OMERC_A_ERROR},
            {"first point on the equator",
             {WGS84_A, WGS84_F, 0.1, 0.2, 0.0, 0.4, 5.0, 6.0},
             OMERC_LAT1_ERROR}};
  }
};

using Albers_Equal_Area_Conic_Module = Conic_Module<
    projections::Albers_Equal_Area_Conic, projections::Make_Albers_Equal_Area_Conic,
    Set_Albers_Equal_Area_Conic_Parameters, Convert_Geodetic_To_Albers_Equal_Area_Conic,
    Convert_Albers_Equal_Area_Conic_To_Geodetic, ALBERS_A_ERROR, ALBERS_FIRST_SECOND_ERROR>;
using Lambert_Conformal_Conic_Module = Conic_Module<
    projections::Lambert_Conformal_Conic, projections::Make_Lambert_Conformal_Conic,
    Set_Lambert_Conformal_Conic_Parameters, Convert_Geodetic_To_Lambert_Conformal_Conic,
    Convert_Lambert_Conformal_Conic_To_Geodetic, LAMBERT_A_ERROR, LAMBERT_FIRST_SECOND_ERROR>;
using Azimuthal_Equidistant_Module =
    Origin_Module<projections::Azimuthal_Equidistant, projections::Make_Azimuthal_Equidistant,
                  Set_Azimuthal_Equidistant_Parameters, Convert_Geodetic_To_Azimuthal_Equidistant,
                  Convert_Azimuthal_Equidistant_To_Geodetic, AZEQ_A_ERROR>;
using Bonne_Module =
    Origin_Module<projections::Bonne, projections::Make_Bonne, Set_Bonne_Parameters,
                  Convert_Geodetic_To_Bonne, Convert_Bonne_To_Geodetic, BONN_A_ERROR>;
using Cassini_Module =
    Origin_Module<projections::Cassini, projections::Make_Cassini, Set_Cassini_Parameters,
                  Convert_Geodetic_To_Cassini, Convert_Cassini_To_Geodetic, CASS_A_ERROR>;
using Cylindrical_Equal_Area_Module =
    Origin_Module<projections::Cylindrical_Equal_Area, projections::Make_Cylindrical_Equal_Area,
                  Set_Cylindrical_Equal_Area_Parameters, Convert_Geodetic_To_Cylindrical_Equal_Area,
                  Convert_Cylindrical_Equal_Area_To_Geodetic, CYEQ_A_ERROR>;
using Equidistant_Cylindrical_Module =
    Origin_Module<projections::Equidistant_Cylindrical, projections::Make_Equidistant_Cylindrical,
                  Set_Equidistant_Cylindrical_Parameters,
                  Convert_Geodetic_To_Equidistant_Cylindrical,
                  Convert_Equidistant_Cylindrical_To_Geodetic, EQCY_A_ERROR>;
using Orthographic_Module =
    Origin_Module<projections::Orthographic, projections::Make_Orthographic,
                  Set_Orthographic_Parameters, Convert_Geodetic_To_Orthographic,
                  Convert_Orthographic_To_Geodetic, ORTH_A_ERROR>;
using Polyconic_Module =
    Origin_Module<projections::Polyconic, projections::Make_Polyconic, Set_Polyconic_Parameters,
                  Convert_Geodetic_To_Polyconic, Convert_Polyconic_To_Geodetic, POLY_A_ERROR>;
using Stereographic_Module =
    Origin_Module<projections::Stereographic, projections::Make_Stereographic,
                  Set_Stereographic_Parameters, Convert_Geodetic_To_Stereographic,
                  Convert_Stereographic_To_Geodetic, STEREO_A_ERROR>;
using Gnomonic_Module =
    Origin_Module<projections::Gnomonic, projections::Make_Gnomonic, Set_Gnomonic_Parameters,
                  Convert_Geodetic_To_Gnomonic, Convert_Gnomonic_To_Geodetic, GNOM_A_ERROR>;
using Eckert4_Module =
    Meridian_Module<projections::Eckert4, projections::Make_Eckert4, Set_Eckert4_Parameters,
                    Convert_Geodetic_To_Eckert4, Convert_Eckert4_To_Geodetic, ECK4_A_ERROR>;
using Eckert6_Module =
    Meridian_Module<projections::Eckert6, projections::Make_Eckert6, Set_Eckert6_Parameters,
                    Convert_Geodetic_To_Eckert6, Convert_Eckert6_To_Geodetic, ECK6_A_ERROR>;
using Sinusoidal_Module = Meridian_Module<projections::Sinusoidal, projections::Make_Sinusoidal,
                                          Set_Sinusoidal_Parameters, Convert_Geodetic_To_Sinusoidal,
                                          Convert_Sinusoidal_To_Geodetic, SINU_A_ERROR>;
using Miller_Cylindrical_Module =
    Meridian_Module<projections::Miller_Cylindrical, projections::Make_Miller_Cylindrical,
                    Set_Miller_Cylindrical_Parameters, Convert_Geodetic_To_Miller_Cylindrical,
                    Convert_Miller_Cylindrical_To_Geodetic, MILL_A_ERROR>;
using Mollweide_Module =
    Meridian_Module<projections::Mollweide, projections::Make_Mollweide, Set_Mollweide_Parameters,
                    Convert_Geodetic_To_Mollweide, Convert_Mollweide_To_Geodetic, MOLL_A_ERROR>;
using Van_der_Grinten_Module =
    Meridian_Module<projections::Van_der_Grinten, projections::Make_Van_der_Grinten,
                    Set_Van_der_Grinten_Parameters, Convert_Geodetic_To_Van_der_Grinten,
                    Convert_Van_der_Grinten_To_Geodetic, GRIN_A_ERROR>;

// A conversion's bits and both outputs, which start as 123 and 456.
struct Outcome {
  // Zero means that the conversion accepted the point.
  uint32_t bits;
  // In the order the conversion writes them: easting and northing from a forward, latitude and
  // longitude in radians from an inverse.
  double u, v;
};

// A template, so that it takes both the modules' function pointers and the lambdas of Forward_Of
// and Inverse_Of.
template <class Convert>
Outcome Outcome_Of(Convert convert, double x, double y) {
  // The starting numbers make a refusal comparable: if one side leaves its outputs alone and the
  // other writes to them, the two Outcomes differ even when the bits agree. They also keep the
  // doubles from being read uninitialized.
  Outcome out = {0, 123.0, 456.0};
  out.bits = convert(x, y, &out.u, &out.v);
  return out;
}

// A value's forward and inverse in the shape of the legacy conversions.
template <class Value>
auto Forward_Of(const Value& value) {
  // The lambda holds a reference, not a copy, so the value must outlive it; the tests use it up
  // within the same statement. As the reference is const, Forward has to be a const member.
  return [&value](double lat, double lon, double* e, double* n) {
    return value.Forward(lat, lon, e, n);
  };
}

template <class Value>
auto Inverse_Of(const Value& value) {
  // Same lifetime rule as in Forward_Of. Latitude is the first output, so it lands in Outcome's u.
  return [&value](double e, double n, double* lat, double* lon) {
    return value.Inverse(e, n, lat, lon);
  };
}

// Same bits and the same outputs to the bit (NaN included).
void Expect_Same(const Outcome& value, const Outcome& legacy, const std::string& where) {
  EXPECT_EQ(value.bits, legacy.bits) << where;
  // memcmp and not ==, which is false for two NaNs and true for 0.0 and -0.0. Here identical NaNs
  // pass, and a difference in the sign of a zero fails.
  EXPECT_EQ(std::memcmp(&value.u, &legacy.u, sizeof value.u), 0) << where << " " << value.u;
  EXPECT_EQ(std::memcmp(&value.v, &legacy.v, sizeof value.v), 0) << where << " " << value.v;
}

// The typed tests are compiled once for each type in Modules, so each such type must offer Value,
// Make, Set, forward, inverse and Refusals. The leading :: is needed because within graticule a
// plain testing means graticule::testing.
template <class Module>
class Projection_Values : public ::testing::Test {};

using Modules =
    ::testing::Types<Albers_Equal_Area_Conic_Module, Azimuthal_Equidistant_Module, Bonne_Module,
                     Cassini_Module, Cylindrical_Equal_Area_Module, Eckert4_Module, Eckert6_Module,
                     Equidistant_Cylindrical_Module, Gnomonic_Module,
                     Lambert_Conformal_Conic_Module, Mercator_Module, Miller_Cylindrical_Module,
                     Mollweide_Module, Neys_Module, Oblique_Mercator_Module, Orthographic_Module,
                     Polyconic_Module, Sinusoidal_Module, Stereographic_Module,
                     Transverse_Cylindrical_Equal_Area_Module, Van_der_Grinten_Module>;

// GoogleTest calls GetName for each type and puts the result in the suite's name, in place of a
// bare index. The index argument is ignored.
struct Module_Names {
  template <class Module>
  static std::string GetName(int) {
    if (std::is_same_v<Module, Albers_Equal_Area_Conic_Module>) return "Albers_Equal_Area_Conic";
    if (std::is_same_v<Module, Azimuthal_Equidistant_Module>) return "Azimuthal_Equidistant";
    if (std::is_same_v<Module, Bonne_Module>) return "Bonne";
    if (std::is_same_v<Module, Cassini_Module>) return "Cassini";
    if (std::is_same_v<Module, Cylindrical_Equal_Area_Module>) return "Cylindrical_Equal_Area";
    if (std::is_same_v<Module, Eckert4_Module>) return "Eckert4";
    if (std::is_same_v<Module, Eckert6_Module>) return "Eckert6";
    if (std::is_same_v<Module, Equidistant_Cylindrical_Module>) return "Equidistant_Cylindrical";
    if (std::is_same_v<Module, Gnomonic_Module>) return "Gnomonic";
    if (std::is_same_v<Module, Lambert_Conformal_Conic_Module>) return "Lambert_Conformal_Conic";
    if (std::is_same_v<Module, Mercator_Module>) return "Mercator";
    if (std::is_same_v<Module, Miller_Cylindrical_Module>) return "Miller_Cylindrical";
    if (std::is_same_v<Module, Mollweide_Module>) return "Mollweide";
    if (std::is_same_v<Module, Neys_Module>) return "Neys";
    if (std::is_same_v<Module, Oblique_Mercator_Module>) return "Oblique_Mercator";
    if (std::is_same_v<Module, Orthographic_Module>) return "Orthographic";
    if (std::is_same_v<Module, Polyconic_Module>) return "Polyconic";
    if (std::is_same_v<Module, Sinusoidal_Module>) return "Sinusoidal";
    if (std::is_same_v<Module, Stereographic_Module>) return "Stereographic";
    if (std::is_same_v<Module, Transverse_Cylindrical_Equal_Area_Module>) {
      return "Transverse_Cylindrical_Equal_Area";
    }
    if (std::is_same_v<Module, Van_der_Grinten_Module>) return "Van_der_Grinten";
    // Reached by a type that was added to Modules without a line above; its tests still run, under
    // this name.
    return "unnamed";
  }
};

// Has to stand before the first TYPED_TEST of the suite.
TYPED_TEST_SUITE(Projection_Values, Modules, Module_Names);

// The setter is called again before every conversion, alternating between
// the two settings, while the two values are used in the same turns.
TYPED_TEST(Projection_Values, UsedInTurnGiveWhatTheSetterGives) {
  using Module = TypeParam;
  using Value = typename Module::Value;
  // Also what allows the next test to save and compare a value as raw bytes.
  static_assert(std::is_trivially_copyable_v<Value>);
  Value values[2];
  // Both values exist before either is used, so if making the second disturbed the first through
  // shared state, the comparisons for i = 0 would show it.
  for (int i = 0; i < 2; ++i) ASSERT_EQ(Module::Make(SETTINGS[i], &values[i]), 0u);
  // Steps of 15 and 30 degrees are exact in binary, so the loops do reach both poles and longitude
  // 360: 13 latitudes by 19 longitudes, for each setting.
  for (double lat = -90.0; lat <= 90.0; lat += 15.0) {
    // The range covers both customs, -180 to 180 and 0 to 360, so some meridians come up twice,
    // such as -90 and 270.
    for (double lon = -180.0; lon <= 360.0; lon += 30.0) {
      for (int i = 0; i < 2; ++i) {
        const std::string where =
            std::to_string(i) + " at " + std::to_string(lat) + ", " + std::to_string(lon);
        // The previous turn left the module with the other setting. Without this call the module's
        // results would belong to the wrong projection, while values[i] needs no such renewal.
        ASSERT_EQ(Module::Set(SETTINGS[i]), 0u);
        // Points outside a projection's reach are not skipped: a refusal is an Outcome like any
        // other, and its outputs go on to the inverses below.
        const Outcome image = Outcome_Of(Module::forward, lat * DEG_TO_RAD, lon * DEG_TO_RAD);
        Expect_Same(Outcome_Of(Forward_Of(values[i]), lat * DEG_TO_RAD, lon * DEG_TO_RAD), image,
                    where);
        // Both inverses start from the module's image, not each from its own forward, so a
        // difference in the forwards is not reported a second time here.
        Expect_Same(Outcome_Of(Inverse_Of(values[i]), image.u, image.v),
                    Outcome_Of(Module::inverse, image.u, image.v), "back " + where);
      }
    }
  }
  // Offsets from the false origin out to beyond every window.
  const double offsets[] = {-4.5e7, -2e7, -1e7, -3e6, 0.0, 1e5, 5e6, 1.5e7, 2.1e7, 4.5e7, NAN};
  // The grid above feeds the inverses little beyond images of real points; these 121 pairs add
  // places that no forward yields, and NaN on either axis or on both.
  for (double dx : offsets) {
    for (double dy : offsets) {
      for (int i = 0; i < 2; ++i) {
        const std::string where =
            std::to_string(i) + " at offset " + std::to_string(dx) + ", " + std::to_string(dy);
        ASSERT_EQ(Module::Set(SETTINGS[i]), 0u);
        // Measured from each setting's own false origin, so an offset falls on the same part of
        // the window for both: dx = 0 is an easting of 500000 for the first and -300000 for the
        // second.
        const double e = SETTINGS[i].false_easting + dx;
        const double n = SETTINGS[i].false_northing + dy;
        Expect_Same(Outcome_Of(Inverse_Of(values[i]), e, n), Outcome_Of(Module::inverse, e, n),
                    where);
      }
    }
  }
}

TYPED_TEST(Projection_Values, RefusedMakeLeavesTheValue) {
  using Module = TypeParam;
  using Value = typename Module::Value;
  for (const Refusal& refusal : Module::Refusals()) {
    // Made anew for each refusal, so a value spoiled by one case does not carry over into the
    // next.
    Value value;
    // A good make comes first, with numbers far from those of the refusals. A Make that stored,
    // say, the false easting of 5 before refusing would overwrite -300000 and change the bytes.
    ASSERT_EQ(Module::Make(SETTINGS[1], &value), 0u);
    unsigned char before[sizeof value];
    std::memcpy(before, &value, sizeof value);
    // EXPECT and not ASSERT, so the bytes are still checked when the bits are wrong.
    EXPECT_EQ(Module::Make(refusal.parameters, &value), refusal.bits) << refusal.name;
    EXPECT_EQ(std::memcmp(before, &value, sizeof value), 0) << refusal.name;
  }
}

// At an origin latitude of 0 a Bonne value converts with the Sinusoidal
// value it holds, whatever the Sinusoidal module is set to afterwards.
TEST(Projection_Values, BonneOnTheEquatorKeepsItsOwnSinusoidal) {
  const Parameters& p = SETTINGS[0];
  projections::Bonne bonne;
  projections::Sinusoidal sinusoidal;
  // The origin latitude is written out as 0.0 because the test depends on it; the other parameters
  // match those of the Sinusoidal value below.
  ASSERT_EQ(projections::Make_Bonne(p.a, p.f, 0.0, p.central_meridian, p.false_easting,
                                    p.false_northing, &bonne),
            0u);
  ASSERT_EQ(projections::Make_Sinusoidal(p.a, p.f, p.central_meridian, p.false_easting,
                                         p.false_northing, &sinusoidal),
            0u);
  // Comes after both values are made, and differs from them in every parameter. At latitude 0 and
  // longitude 0.5 the values give an easting of about 349482 (500000 less 0.0236 radians of the
  // axis), while the module as set here would give about -3189066, so a conversion that consulted
  // the module would stand out.
  ASSERT_EQ(Set_Sinusoidal_Parameters(WGS84_A, WGS84_F, 1.0, 2.0, 3.0), 0u);
  for (double lat = -90.0; lat <= 90.0; lat += 30.0) {
    const std::string where = std::to_string(lat);
    // The reference is the Sinusoidal value, not the module, which now holds other parameters.
    const Outcome image = Outcome_Of(Forward_Of(sinusoidal), lat * DEG_TO_RAD, 0.5);
    Expect_Same(Outcome_Of(Forward_Of(bonne), lat * DEG_TO_RAD, 0.5), image, where);
    Expect_Same(Outcome_Of(Inverse_Of(bonne), image.u, image.v),
                Outcome_Of(Inverse_Of(sinusoidal), image.u, image.v), where);
  }
}

// A Ney's value, and the module's own after its set, convert with the cone
// they made, whatever the Lambert Conformal Conic module is set to
// afterwards.
TEST(Projection_Values, NeysKeepsItsOwnCone) {
  const Parameters& p = SETTINGS[1];
  projections::Neys neys;
  ASSERT_EQ(Neys_Module::Make(p, &neys), 0u);
  ASSERT_EQ(Neys_Module::Set(p), 0u);
  // The central meridian is -100 degrees. The first and last points lie on it, north and south of
  // the equator; the second is 60 degrees east of it; the third is 270 degrees away as a plain
  // difference, so it has to be wrapped to -90.
  struct Case {
    double lat, lon;  // degrees
  } cases[] = {{80.0, -100.0}, {60.0, -40.0}, {85.0, 170.0}, {-30.0, -100.0}};
  Outcome images[std::size(cases)];
  // These images are the reference for the rest of the test, so all of them must be taken before
  // the Lambert module is set.
  for (size_t i = 0; i < std::size(cases); ++i) {
    images[i] = Outcome_Of(Forward_Of(neys), cases[i].lat * DEG_TO_RAD, cases[i].lon * DEG_TO_RAD);
  }
  // A cone with parallels at 0.4 and 0.6 radians, far from the 71 degrees of the Ney's one, and
  // another meridian and false origin.
  ASSERT_EQ(Set_Lambert_Conformal_Conic_Parameters(WGS84_A, WGS84_F, 0.5, 1.0, 0.4, 0.6, 7.0, 8.0),
            0u);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string where = std::to_string(cases[i].lat) + ", " + std::to_string(cases[i].lon);
    const double lat = cases[i].lat * DEG_TO_RAD;
    const double lon = cases[i].lon * DEG_TO_RAD;
    Expect_Same(Outcome_Of(Forward_Of(neys), lat, lon), images[i], where);
    // The module was set once, before the Lambert call, and is not set again, so this shows that
    // its own cone survived too.
    Expect_Same(Outcome_Of(Neys_Module::forward, lat, lon), images[i], "module " + where);
    const Outcome back = Outcome_Of(Inverse_Of(neys), images[i].u, images[i].v);
    Expect_Same(Outcome_Of(Neys_Module::inverse, images[i].u, images[i].v), back,
                "module back " + where);
    // The comparisons above only show that results agree with each other; this one ties them to
    // the true point. A refused inverse that left 123 in u would fail here. The tolerance of 1e-9
    // radians is about 6 mm on the ground.
    EXPECT_NEAR(back.u, lat, 1e-9) << where;
  }
}

}  // namespace
}  // namespace graticule
