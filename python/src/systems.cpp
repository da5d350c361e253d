/*
 * Builds a constant table that describes each coordinate system to the Python side: its names, the
 * shape of its coordinates and where each of its parameters sits inside graticule_parameters.
 * Small macros generate the per-system field lists, the SYSTEMS rows point at those lists, and two
 * compile-time checks guarantee that a row's index equals its type, so Find_System is a plain
 * array access. Default_Parameters fills the same structure the offsets refer to, by first
 * selecting a system in the engine and then reading its parameters back from the same state.
 */
#include "systems.h"

namespace graticule::python {

namespace {

// The one-caller engine's state used only to read parameter defaults; the
// array interface never reads it.
constexpr int32_t DEFAULTS_STATE = Interactive;

// Turns one parameter into a name, a kind and a byte offset from the start of
// graticule_parameters, adding the record's offset to the field's offset within that record.
// F(UTM, zone, Zone, Integer) gives "zone", Kind::Integer and offsetof(graticule_parameters, UTM)
// + offsetof(UTM_Params, Zone). The sum is right only while the member called Record has the type
// Record_Params, and a misspelled field fails to compile.
#define F(Record, member, Member, kind) \
  {#member, Kind::kind, offsetof(graticule_parameters, Record) + offsetof(Record##_Params, Member)}

// Even a single parameter is kept as an array, because FIELDS takes its count from the array's
// size.
constexpr Field GEODETIC[] = {F(Geodetic, height_type, Height_Type, Height)};
constexpr Field UTM_FIELDS[] = {F(UTM, zone, Zone, Integer), F(UTM, override, Override, Integer)};
constexpr Field LOCAL_CARTESIAN[] = {F(Local_Cartesian, origin_latitude, Origin_Latitude, Angle),
                                 F(Local_Cartesian, origin_longitude, Origin_Longitude, Angle),
                                 F(Local_Cartesian, origin_height, Origin_Height, Length),
                                 F(Local_Cartesian, orientation, Orientation, Angle)};
// R is replaced before F is expanded, so the pasting inside F sees the real record name, such as
// Albers_Equal_Area_Conic_Params. Use this list only for records that have both standard
// parallels; it yields six fields.
#define CONIC(R)                                                                            \
  F(R, origin_latitude, Origin_Latitude, Angle), F(R, central_meridian, Central_Meridian, Angle), \
      F(R, std_parallel_1, Std_Parallel_1, Angle), F(R, std_parallel_2, Std_Parallel_2, Angle),   \
      F(R, false_easting, False_Easting, Length), F(R, false_northing, False_Northing, Length)
// Five fields, with a scale factor where the conic list has its two parallels. The factor is a
// Ratio, so it is neither an angle nor a length.
#define SCALED(R)                                                                           \
  F(R, origin_latitude, Origin_Latitude, Angle), F(R, central_meridian, Central_Meridian, Angle), \
      F(R, scale_factor, Scale_Factor, Ratio), F(R, false_easting, False_Easting, Length),        \
      F(R, false_northing, False_Northing, Length)
#define WITH_ORIGIN(R)                                                                      \
  F(R, origin_latitude, Origin_Latitude, Angle), F(R, central_meridian, Central_Meridian, Angle), \
      F(R, false_easting, False_Easting, Length), F(R, false_northing, False_Northing, Length)
// Three fields, for records that offer no origin latitude as a parameter.
#define WITHOUT_ORIGIN(R)                                                                   \
  F(R, central_meridian, Central_Meridian, Angle), F(R, false_easting, False_Easting, Length),    \
      F(R, false_northing, False_Northing, Length)

constexpr Field ALBERS[] = {CONIC(Albers_Equal_Area_Conic)};
constexpr Field LAMBERT[] = {CONIC(Lambert_Conformal_Conic)};
// Written out because just one standard parallel is exposed here, while CONIC would add
// std_parallel_2 as well.
constexpr Field NEYS[] = {F(Neys, origin_latitude, Origin_Latitude, Angle),
                      F(Neys, central_meridian, Central_Meridian, Angle),
                      F(Neys, std_parallel_1, Std_Parallel_1, Angle),
                      F(Neys, false_easting, False_Easting, Length),
                      F(Neys, false_northing, False_Northing, Length)};
constexpr Field MERCATOR[] = {SCALED(Mercator)};
constexpr Field TRANSVERSE_MERCATOR[] = {SCALED(Transverse_Mercator)};
constexpr Field TCEA[] = {SCALED(Transverse_Cylindrical_Equal_Area)};
// The line is given by two points, so there are two latitude and longitude pairs and no
// central_meridian, which rules out the shared lists.
constexpr Field OBLIQUE_MERCATOR[] = {F(Oblique_Mercator, origin_latitude, Origin_Latitude, Angle),
                                  F(Oblique_Mercator, latitude_1, Latitude_1, Angle),
                                  F(Oblique_Mercator, longitude_1, Longitude_1, Angle),
                                  F(Oblique_Mercator, latitude_2, Latitude_2, Angle),
                                  F(Oblique_Mercator, longitude_2, Longitude_2, Angle),
                                  F(Oblique_Mercator, scale_factor, Scale_Factor, Ratio),
                                  F(Oblique_Mercator, false_easting, False_Easting, Length),
                                  F(Oblique_Mercator, false_northing, False_Northing, Length)};
constexpr Field POLAR_STEREO[] = {
    F(Polar_Stereo, latitude_of_true_scale, Latitude_Of_True_Scale, Angle),
    F(Polar_Stereo, longitude_down_from_pole, Longitude_Down_From_Pole, Angle),
    F(Polar_Stereo, false_easting, False_Easting, Length),
    F(Polar_Stereo, false_northing, False_Northing, Length)};
// A single std_parallel stands where the WITH_ORIGIN list has origin_latitude.
constexpr Field EQUIDISTANT_CYLINDRICAL[] = {
    F(Equidistant_Cylindrical, std_parallel, Std_Parallel, Angle),
    F(Equidistant_Cylindrical, central_meridian, Central_Meridian, Angle),
    F(Equidistant_Cylindrical, false_easting, False_Easting, Length),
    F(Equidistant_Cylindrical, false_northing, False_Northing, Length)};
constexpr Field AZIMUTHAL_EQUIDISTANT[] = {WITH_ORIGIN(Azimuthal_Equidistant)};
constexpr Field BONNE[] = {WITH_ORIGIN(Bonne)};
constexpr Field CASSINI[] = {WITH_ORIGIN(Cassini)};
constexpr Field CYLINDRICAL_EQUAL_AREA[] = {WITH_ORIGIN(Cylindrical_Equal_Area)};
constexpr Field GNOMONIC[] = {WITH_ORIGIN(Gnomonic)};
constexpr Field ORTHOGRAPHIC[] = {WITH_ORIGIN(Orthographic)};
constexpr Field POLYCONIC[] = {WITH_ORIGIN(Polyconic)};
constexpr Field STEREOGRAPHIC[] = {WITH_ORIGIN(Stereographic)};
constexpr Field ECKERT4[] = {WITHOUT_ORIGIN(Eckert4)};
constexpr Field ECKERT6[] = {WITHOUT_ORIGIN(Eckert6)};
constexpr Field MILLER[] = {WITHOUT_ORIGIN(Miller_Cylindrical)};
constexpr Field MOLLWEIDE[] = {WITHOUT_ORIGIN(Mollweide)};
constexpr Field SINUSOIDAL[] = {WITHOUT_ORIGIN(Sinusoidal)};
constexpr Field VAN_DER_GRINTEN[] = {WITHOUT_ORIGIN(Van_der_Grinten)};

#undef WITHOUT_ORIGIN
#undef WITH_ORIGIN
#undef SCALED
#undef CONIC
#undef F

// Expands to two initializers, the pointer and the element count, so one use fills two members of
// a row: UTM_FIELDS gives a count of 2 and ALBERS a count of 6. The argument must be a true array,
// since sizeof on a pointer would give a wrong count.
#define FIELDS(table) table, sizeof(table) / sizeof(table[0])
// The zero count goes with the null pointer, so a loop bounded by the count never dereferences it.
// A Grid shape does not imply fields: NZMG is a Grid row that uses this.
#define NO_FIELDS nullptr, 0
using S = Shape;

// The converter's names for every system, in type order.
constexpr System SYSTEMS[] = {
    {Geodetic, "geodetic", "geographic|latlon", S::Geodetic, FIELDS(GEODETIC)},
    {GEOREF, "georef", "", S::Text, NO_FIELDS},
    {Geocentric, "geocentric", "ecef", S::Cartesian, NO_FIELDS},
    {Local_Cartesian, "local-cartesian", "enu|local", S::Cartesian, FIELDS(LOCAL_CARTESIAN)},
    {MGRS, "mgrs", "", S::Text, NO_FIELDS},
    {UTM, "utm", "", S::UTM, FIELDS(UTM_FIELDS)},
    {UPS, "ups", "", S::UPS, NO_FIELDS},
    {Albers_Equal_Area_Conic, "albers", "aea|albers-equal-area-conic", S::Grid, FIELDS(ALBERS)},
    {Azimuthal_Equidistant, "azimuthal-equidistant", "aeqd", S::Grid, FIELDS(AZIMUTHAL_EQUIDISTANT)},
    {BNG, "bng", "british-national-grid", S::Text, NO_FIELDS},
    {Bonne, "bonne", "", S::Grid, FIELDS(BONNE)},
    {Cassini, "cassini", "", S::Grid, FIELDS(CASSINI)},
    {Cylindrical_Equal_Area, "cylindrical-equal-area", "cea", S::Grid, FIELDS(CYLINDRICAL_EQUAL_AREA)},
    {Eckert4, "eckert4", "eckert-iv", S::Grid, FIELDS(ECKERT4)},
    {Eckert6, "eckert6", "eckert-vi", S::Grid, FIELDS(ECKERT6)},
    {Equidistant_Cylindrical, "equidistant-cylindrical", "eqc|plate-carree", S::Grid,
     FIELDS(EQUIDISTANT_CYLINDRICAL)},
    {Gnomonic, "gnomonic", "", S::Grid, FIELDS(GNOMONIC)},
    {Lambert_Conformal_Conic, "lcc", "lambert|lambert-conformal-conic", S::Grid, FIELDS(LAMBERT)},
    {Mercator, "mercator", "merc", S::Grid, FIELDS(MERCATOR)},
    {Miller_Cylindrical, "miller", "miller-cylindrical", S::Grid, FIELDS(MILLER)},
    {Mollweide, "mollweide", "", S::Grid, FIELDS(MOLLWEIDE)},
    {Neys, "neys", "", S::Grid, FIELDS(NEYS)},
    {NZMG, "nzmg", "new-zealand-map-grid", S::Grid, NO_FIELDS},
    {Oblique_Mercator, "oblique-mercator", "omerc", S::Grid, FIELDS(OBLIQUE_MERCATOR)},
    {Orthographic, "orthographic", "ortho", S::Grid, FIELDS(ORTHOGRAPHIC)},
    {Polar_Stereo, "polar-stereographic", "polar-stereo", S::Grid, FIELDS(POLAR_STEREO)},
    {Polyconic, "polyconic", "poly", S::Grid, FIELDS(POLYCONIC)},
    {Sinusoidal, "sinusoidal", "sinu", S::Grid, FIELDS(SINUSOIDAL)},
    {Stereographic, "stereographic", "stere", S::Grid, FIELDS(STEREOGRAPHIC)},
    {Transverse_Cylindrical_Equal_Area, "transverse-cylindrical-equal-area", "tcea", S::Grid,
     FIELDS(TCEA)},
    {Transverse_Mercator, "transverse-mercator", "tm|tmerc", S::Grid, FIELDS(TRANSVERSE_MERCATOR)},
    {Van_der_Grinten, "van-der-grinten", "vandg", S::Grid, FIELDS(VAN_DER_GRINTEN)},
};

// Evaluated at compile time by the assertion below. Swapping two rows makes the first of them fail
// the comparison and stops the build.
constexpr bool In_Type_Order() {
  for (int32_t type = 0; type < SYSTEM_COUNT; ++type) {
    if (SYSTEMS[type].type != type) return false;
  }
  return true;
}
// The array's size is deduced from its rows, so a type added to the enumeration and counted in
// SYSTEM_COUNT breaks the build until it gets a row here.
static_assert(sizeof(SYSTEMS) / sizeof(SYSTEMS[0]) == SYSTEM_COUNT, "one row per coordinate type");
static_assert(In_Type_Order(), "the rows in type order");

#undef NO_FIELDS
#undef FIELDS

}  // namespace

// Returns null for a type outside 0 to SYSTEM_COUNT - 1, so -1 and SYSTEM_COUNT both give null.
// The bounds are tested before the index is used. The result points into static storage and must
// not be freed.
const System* Find_System(int32_t type) {
  return type >= 0 && type < SYSTEM_COUNT ? &SYSTEMS[type] : nullptr;
}

// Gives the first row only, without a length; callers walk exactly SYSTEM_COUNT rows.
const System* Systems_Table() { return SYSTEMS; }

// The enumerator's value is the index, so the strings must stay in the order of Kind, and a new
// kind needs its name at the matching position. There is no range check: the argument must be a
// declared enumerator.
const char* Kind_Name(Kind kind) {
  static const char* const NAMES[] = {"angle", "length", "ratio", "integer", "height"};
  return NAMES[static_cast<int>(kind)];
}

// Follows the same rule as Kind_Name, with the strings in the order of Shape.
const char* Shape_Name(Shape shape) {
  static const char* const NAMES[] = {"geodetic", "cartesian", "utm", "ups", "text", "grid"};
  return NAMES[static_cast<int>(shape)];
}

// The engine's defaults of a system's parameters, read through the
// one-caller engine's interactive state after it selects the system.
uint32_t Default_Parameters(Coordinate_Type type, graticule_parameters* parameters) {
  const int32_t state = DEFAULTS_STATE;
  // Selection has to come first, because the getters below read from this same state and
  // direction. It also leaves the state set to this type, so no other selection on it may come
  // between the two calls.
  const uint32_t selected = Set_Coordinate_System(state, Input, type);
  // A nonzero code is passed on unchanged, before anything is written to parameters.
  if (selected != 0) return selected;
  switch (type) {
// One name supplies the case label, the getter and the destination member: for UTM it becomes
// Get_UTM_Params(state, Input, &parameters->UTM). That is the member F measures offsets from, so
// the field tables find the values just read. The getter's own code is the result.
#define DEFAULTS_OF(X) \
  case X:              \
    return Get_##X##_Params(state, Input, &parameters->X);
    // These cases match the SYSTEMS rows that have fields; a system given a field table needs a
    // line here too, or its defaults are never read.
    DEFAULTS_OF(Geodetic)
    DEFAULTS_OF(Local_Cartesian)
    DEFAULTS_OF(UTM)
    DEFAULTS_OF(Albers_Equal_Area_Conic)
    DEFAULTS_OF(Azimuthal_Equidistant)
    DEFAULTS_OF(Bonne)
    DEFAULTS_OF(Cassini)
    DEFAULTS_OF(Cylindrical_Equal_Area)
    DEFAULTS_OF(Eckert4)
    DEFAULTS_OF(Eckert6)
    DEFAULTS_OF(Equidistant_Cylindrical)
    DEFAULTS_OF(Gnomonic)
    DEFAULTS_OF(Lambert_Conformal_Conic)
    DEFAULTS_OF(Mercator)
    DEFAULTS_OF(Miller_Cylindrical)
    DEFAULTS_OF(Mollweide)
    DEFAULTS_OF(Neys)
    DEFAULTS_OF(Oblique_Mercator)
    DEFAULTS_OF(Orthographic)
    DEFAULTS_OF(Polar_Stereo)
    DEFAULTS_OF(Polyconic)
    DEFAULTS_OF(Sinusoidal)
    DEFAULTS_OF(Stereographic)
    DEFAULTS_OF(Transverse_Cylindrical_Equal_Area)
    DEFAULTS_OF(Transverse_Mercator)
    DEFAULTS_OF(Van_der_Grinten)
#undef DEFAULTS_OF
    default:
      // GEOREF, Geocentric, MGRS, UPS, BNG and NZMG end here after being selected, and parameters
      // keeps whatever it held before.
      return 0;  // a system without parameters
  }
}

}  // namespace graticule::python
