/*
 * Describes each coordinate system as one row of a constant table: its names, the shape of its
 * coordinates, its parameter fields and the engine calls that get and set its records. Lookups
 * walk the table and return pointers into it, which stay valid for the whole run and are not to be
 * freed. A parameter field carries a kind and a byte offset, and these let a value be read from a
 * raw record without knowing the record's type. Exact lookups compare names after Lower; a name
 * that fails them can go to the looser matching behind Nearest_Systems_Hint.
 */
#include "graticule/systems.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

#include "graticule/names.h"

namespace graticule::cli {

namespace {

constexpr double RAD_TO_DEG = 180.0 / 3.14159265358979323846;

// Parameter tables; names are filled in from the field list below so that
// the spelling users type is always the record's field name in lower case.
#define P(Record, Field, kind) {#Field, Param_Kind::kind, offsetof(Record, Field), nullptr}
// The field's name and offset come from the same token, so they cannot drift apart, and a field
// missing from the record fails to compile. The name keeps the record's capitals and underscores;
// Find_Param evens them out when it compares.
#define NOTED(Record, Field, kind, note) {#Field, Param_Kind::kind, offsetof(Record, Field), note}

const Param_Field GEODETIC[] = {
    NOTED(Geodetic_Params, Height_Type, Height, "none, ellipsoid or geoid")};
// Both fields are read as 32-bit integers, not as doubles like the angles, lengths and ratios; the
// kind decides how many bytes are taken at the offset.
const Param_Field UTM_FIELDS[] = {
    NOTED(UTM_Params, Zone, Integer, "1 to 60: the zone that override=1 forces"),
    NOTED(UTM_Params, Override, Integer, "0: each point in its own zone, 1: in the zone given")};
const Param_Field LOCAL_CARTESIAN[] = {
    P(Local_Cartesian_Params, Origin_Latitude, Angle),
    P(Local_Cartesian_Params, Origin_Longitude, Angle),
    P(Local_Cartesian_Params, Origin_Height, Length),
    P(Local_Cartesian_Params, Orientation, Angle)};
// The six fields of a conic with two standard parallels. The record is a macro argument so that
// each table takes its offsets from its own record, and the two records need not be laid out
// alike.
#define CONIC(Record)                                                                  \
  P(Record, Origin_Latitude, Angle), P(Record, Central_Meridian, Angle),               \
      P(Record, Std_Parallel_1, Angle), P(Record, Std_Parallel_2, Angle),              \
      P(Record, False_Easting, Length), P(Record, False_Northing, Length)
const Param_Field ALBERS[] = {CONIC(Albers_Equal_Area_Conic_Params)};
const Param_Field LAMBERT[] = {CONIC(Lambert_Conformal_Conic_Params)};
// Only one standard parallel here, so CONIC does not fit.
const Param_Field NEYS[] = {P(Neys_Params, Origin_Latitude, Angle),
                            P(Neys_Params, Central_Meridian, Angle),
                            P(Neys_Params, Std_Parallel_1, Angle),
                            P(Neys_Params, False_Easting, Length),
                            P(Neys_Params, False_Northing, Length)};
// As with CONIC, the names are shared but the offsets are taken from each record separately.
#define SCALED(Record)                                                                  \
  P(Record, Origin_Latitude, Angle), P(Record, Central_Meridian, Angle),                \
      P(Record, Scale_Factor, Ratio), P(Record, False_Easting, Length),                 \
      P(Record, False_Northing, Length)
const Param_Field MERCATOR[] = {SCALED(Mercator_Params)};
const Param_Field TRANSVERSE_MERCATOR[] = {SCALED(Transverse_Mercator_Params)};
const Param_Field TCEA[] = {SCALED(Transverse_Cylindrical_Equal_Area_Params)};
// Eight fields, the most of any table here. Read as doubles they take 64 bytes, all the room
// Param_Record has, so a ninth would need a larger union.
const Param_Field OBLIQUE_MERCATOR[] = {
    P(Oblique_Mercator_Params, Origin_Latitude, Angle),
    P(Oblique_Mercator_Params, Latitude_1, Angle),
    P(Oblique_Mercator_Params, Longitude_1, Angle),
    P(Oblique_Mercator_Params, Latitude_2, Angle),
    P(Oblique_Mercator_Params, Longitude_2, Angle),
    P(Oblique_Mercator_Params, Scale_Factor, Ratio),
    P(Oblique_Mercator_Params, False_Easting, Length),
    P(Oblique_Mercator_Params, False_Northing, Length)};
const Param_Field POLAR_STEREO[] = {P(Polar_Stereo_Params, Latitude_Of_True_Scale, Angle),
                                    P(Polar_Stereo_Params, Longitude_Down_From_Pole, Angle),
                                    P(Polar_Stereo_Params, False_Easting, Length),
                                    P(Polar_Stereo_Params, False_Northing, Length)};
const Param_Field EQUIDISTANT_CYLINDRICAL[] = {
    P(Equidistant_Cylindrical_Params, Std_Parallel, Angle),
    P(Equidistant_Cylindrical_Params, Central_Meridian, Angle),
    P(Equidistant_Cylindrical_Params, False_Easting, Length),
    P(Equidistant_Cylindrical_Params, False_Northing, Length)};
// Every projection "with origin" shares one record layout, and every one
// "without origin" another; one table serves each family.
const Param_Field WITH_ORIGIN[] = {P(Bonne_Params, Origin_Latitude, Angle),
                                   P(Bonne_Params, Central_Meridian, Angle),
                                   P(Bonne_Params, False_Easting, Length),
                                   P(Bonne_Params, False_Northing, Length)};
// These offsets are taken from Sinusoidal_Params but also serve the Eckert, Miller, Mollweide and
// Van der Grinten rows. A system may use this table only if its record has these three fields at
// the same offsets; nothing here checks that.
const Param_Field WITHOUT_ORIGIN[] = {P(Sinusoidal_Params, Central_Meridian, Angle),
                                      P(Sinusoidal_Params, False_Easting, Length),
                                      P(Sinusoidal_Params, False_Northing, Length)};

#undef P
#undef NOTED

// Adapters from the typed accessors to the untyped table.
#define PARAM_ACCESS(X)                                                                     \
  [](int32_t s, int32_t d, void* r) { return Get_##X##_Params(s, d, static_cast<X##_Params*>(r)); }, \
      [](int32_t s, int32_t d, const void* r) {                                             \
        return Set_##X##_Params(s, d, static_cast<const X##_Params*>(r));                   \
      }
// Stands for both the getter and the setter. Rows that use it also use NO_TABLE, so a caller can
// tell from a zero param_count that these pointers are null and must not be called.
#define NO_PARAM_ACCESS nullptr, nullptr
// Makes the getter and the setter, in that order, from one name: UTM gives Get_UTM_Coordinates and
// UTM_Coordinates. The lambdas capture nothing, so they convert to the plain function pointers of
// System_Info. The cast is unchecked: the caller must pass storage that fits the record of the
// same row's system.
#define COORD_ACCESS(X)                                                                     \
  [](int32_t s, int32_t d, void* r) {                                                       \
    return Get_##X##_Coordinates(s, d, static_cast<X##_Coordinates*>(r));                   \
  },                                                                                        \
      [](int32_t s, int32_t d, const void* r) {                                             \
        return Set_##X##_Coordinates(s, d, static_cast<const X##_Coordinates*>(r));         \
      }
// Fills params and param_count together. The division counts elements only for a true array, so t
// must be one of the tables above and not a pointer.
#define TABLE(t) t, sizeof(t) / sizeof(t[0])
#define NO_TABLE nullptr, 0

using S = Coordinate_Shape;

// The position of a row is its place in type order, and initializers follow the member order of
// System_Info. Names and aliases must be written in lower case with dashes, because Find_System
// lowers only what the user typed. A row too many fails to compile, but one too few leaves a
// zeroed row at the end, whose null name would break the loops that build strings from it.
const System_Info SYSTEMS[SYSTEM_COUNT] = {
    {Geodetic, "geodetic", "geographic|latlon", S::Geodetic, TABLE(GEODETIC), PARAM_ACCESS(Geodetic), COORD_ACCESS(Geodetic)},
    {GEOREF, "georef", "", S::Text, NO_TABLE, NO_PARAM_ACCESS, COORD_ACCESS(GEOREF)},
    {Geocentric, "geocentric", "ecef", S::Cartesian, NO_TABLE, NO_PARAM_ACCESS, COORD_ACCESS(Geocentric)},
    {Local_Cartesian, "local-cartesian", "enu|local", S::Cartesian, TABLE(LOCAL_CARTESIAN), PARAM_ACCESS(Local_Cartesian), COORD_ACCESS(Local_Cartesian)},
    {MGRS, "mgrs", "", S::Text, NO_TABLE, NO_PARAM_ACCESS, COORD_ACCESS(MGRS)},
    {UTM, "utm", "", S::UTM, TABLE(UTM_FIELDS), PARAM_ACCESS(UTM), COORD_ACCESS(UTM)},
    {UPS, "ups", "", S::UPS, NO_TABLE, NO_PARAM_ACCESS, COORD_ACCESS(UPS)},
    {Albers_Equal_Area_Conic, "albers", "aea|albers-equal-area-conic", S::Grid, TABLE(ALBERS), PARAM_ACCESS(Albers_Equal_Area_Conic), COORD_ACCESS(Albers_Equal_Area_Conic)},
    {Azimuthal_Equidistant, "azimuthal-equidistant", "aeqd", S::Grid, TABLE(WITH_ORIGIN), PARAM_ACCESS(Azimuthal_Equidistant), COORD_ACCESS(Azimuthal_Equidistant)},
    {BNG, "bng", "british-national-grid", S::Text, NO_TABLE, NO_PARAM_ACCESS, COORD_ACCESS(BNG)},
    {Bonne, "bonne", "", S::Grid, TABLE(WITH_ORIGIN), PARAM_ACCESS(Bonne), COORD_ACCESS(Bonne)},
    {Cassini, "cassini", "", S::Grid, TABLE(WITH_ORIGIN), PARAM_ACCESS(Cassini), COORD_ACCESS(Cassini)},
    {Cylindrical_Equal_Area, "cylindrical-equal-area", "cea", S::Grid, TABLE(WITH_ORIGIN), PARAM_ACCESS(Cylindrical_Equal_Area), COORD_ACCESS(Cylindrical_Equal_Area)},
    {Eckert4, "eckert4", "eckert-iv", S::Grid, TABLE(WITHOUT_ORIGIN), PARAM_ACCESS(Eckert4), COORD_ACCESS(Eckert4)},
    {Eckert6, "eckert6", "eckert-vi", S::Grid, TABLE(WITHOUT_ORIGIN), PARAM_ACCESS(Eckert6), COORD_ACCESS(Eckert6)},
    {Equidistant_Cylindrical, "equidistant-cylindrical", "eqc|plate-carree", S::Grid, TABLE(EQUIDISTANT_CYLINDRICAL), PARAM_ACCESS(Equidistant_Cylindrical), COORD_ACCESS(Equidistant_Cylindrical)},
    {Gnomonic, "gnomonic", "", S::Grid, TABLE(WITH_ORIGIN), PARAM_ACCESS(Gnomonic), COORD_ACCESS(Gnomonic)},
    {Lambert_Conformal_Conic, "lcc", "lambert|lambert-conformal-conic", S::Grid, TABLE(LAMBERT), PARAM_ACCESS(Lambert_Conformal_Conic), COORD_ACCESS(Lambert_Conformal_Conic)},
    {Mercator, "mercator", "merc", S::Grid, TABLE(MERCATOR), PARAM_ACCESS(Mercator), COORD_ACCESS(Mercator)},
    {Miller_Cylindrical, "miller", "miller-cylindrical", S::Grid, TABLE(WITHOUT_ORIGIN), PARAM_ACCESS(Miller_Cylindrical), COORD_ACCESS(Miller_Cylindrical)},
    {Mollweide, "mollweide", "", S::Grid, TABLE(WITHOUT_ORIGIN), PARAM_ACCESS(Mollweide), COORD_ACCESS(Mollweide)},
    {Neys, "neys", "", S::Grid, TABLE(NEYS), PARAM_ACCESS(Neys), COORD_ACCESS(Neys)},
    {NZMG, "nzmg", "new-zealand-map-grid", S::Grid, NO_TABLE, NO_PARAM_ACCESS, COORD_ACCESS(NZMG)},
    {Oblique_Mercator, "oblique-mercator", "omerc", S::Grid, TABLE(OBLIQUE_MERCATOR), PARAM_ACCESS(Oblique_Mercator), COORD_ACCESS(Oblique_Mercator)},
    {Orthographic, "orthographic", "ortho", S::Grid, TABLE(WITH_ORIGIN), PARAM_ACCESS(Orthographic), COORD_ACCESS(Orthographic)},
    {Polar_Stereo, "polar-stereographic", "polar-stereo", S::Grid, TABLE(POLAR_STEREO), PARAM_ACCESS(Polar_Stereo), COORD_ACCESS(Polar_Stereo)},
    {Polyconic, "polyconic", "poly", S::Grid, TABLE(WITH_ORIGIN), PARAM_ACCESS(Polyconic), COORD_ACCESS(Polyconic)},
    {Sinusoidal, "sinusoidal", "sinu", S::Grid, TABLE(WITHOUT_ORIGIN), PARAM_ACCESS(Sinusoidal), COORD_ACCESS(Sinusoidal)},
    {Stereographic, "stereographic", "stere", S::Grid, TABLE(WITH_ORIGIN), PARAM_ACCESS(Stereographic), COORD_ACCESS(Stereographic)},
    {Transverse_Cylindrical_Equal_Area, "transverse-cylindrical-equal-area", "tcea", S::Grid, TABLE(TCEA), PARAM_ACCESS(Transverse_Cylindrical_Equal_Area), COORD_ACCESS(Transverse_Cylindrical_Equal_Area)},
    {Transverse_Mercator, "transverse-mercator", "tm|tmerc", S::Grid, TABLE(TRANSVERSE_MERCATOR), PARAM_ACCESS(Transverse_Mercator), COORD_ACCESS(Transverse_Mercator)},
    {Van_der_Grinten, "van-der-grinten", "vandg", S::Grid, TABLE(WITHOUT_ORIGIN), PARAM_ACCESS(Van_der_Grinten), COORD_ACCESS(Van_der_Grinten)},
};

// Gives the spelling used for exact comparison: "Transverse_Mercator" becomes
// "transverse-mercator". The text is taken by value, so the caller's string is unchanged.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Underscores and dashes are alike in names.
  std::replace(text.begin(), text.end(), '_', '-');
  return text;
}

}  // namespace

// Points to the first of SYSTEM_COUNT rows; there is no end marker, so callers must count.
const System_Info* Systems() { return SYSTEMS; }

std::string System_Code(const System_Info& system) {
  char code[GRATICULE_SYSTEM_CODE_SIZE] = "";
  // The engine's index is one above the type's value. The call's result is not looked at; the
  // buffer starts as an empty string, which is what comes back if nothing is written to it.
  Get_Coordinate_System_Code(system.type + 1, code);
  return code;
}

std::string System_Name(const System_Info& system) {
  char name[GRATICULE_SYSTEM_NAME_SIZE] = "";
  // The same shift by one as in System_Code.
  Get_Coordinate_System_Name(system.type + 1, name);
  return name;
}

// Builds new strings on each call. For Transverse Mercator it gives "transverse-mercator", "tm"
// and "tmerc", in that order.
std::vector<std::string> System_Names(const System_Info& system) {
  std::vector<std::string> names{system.friendly};
  for (std::string& alias : Split_Names(system.aliases)) names.push_back(std::move(alias));
  return names;
}

// A flat list in table order, without the two-character registry codes, though Find_System accepts
// those too.
std::vector<std::string> All_System_Names() {
  std::vector<std::string> names;
  for (const System_Info& system : SYSTEMS) {
    for (const std::string& name : System_Names(system)) names.push_back(name);
  }
  return names;
}

// Each name carries its system's index as its thing, so a system is suggested once, under
// whichever of its names is nearest. "mercater" has 8 letters and may differ by 8 / 3 = 2 edits:
// "mercator" is one away and is suggested, while "merc" is four away and is not.
std::string Nearest_Systems_Hint(const std::string& name) {
  std::vector<Candidate> candidates;
  for (size_t i = 0; i < SYSTEM_COUNT; ++i) {
    for (const std::string& known : System_Names(SYSTEMS[i])) candidates.push_back({known, i});
  }
  return Did_You_Mean(Nearest_Names(name, candidates));
}

// A system without a case of its own falls to the default, so a new one defined on another datum
// needs a case here.
const char* Default_Datum(const System_Info& system) {
  switch (system.type) {
    case BNG: return "OGB-7";
    case NZMG: return "GEO-7";
    default: return "WGE";
  }
}

const Param_Field* Find_Param(const System_Info& system, const std::string& name) {
  // The short form is spelled with a dash because Lower turns the stored Height_Type into
  // "height-type". It is applied for every system, but only the geodetic table has such a field,
  // so elsewhere "height" finds nothing.
  const std::string wanted = Lower(name) == "height" ? "height-type" : Lower(name);
  for (size_t i = 0; i < system.param_count; ++i) {
    // A system without parameters has a count of 0, so its null table is never read.
    if (Lower(system.params[i].name) == wanted) return &system.params[i];
  }
  return nullptr;
}

const char* Param_Unit(Param_Kind kind) {
  switch (kind) {
    case Param_Kind::Angle: return "deg";
    case Param_Kind::Length: return "m";
    case Param_Kind::Ratio:
    case Param_Kind::Integer:
    case Param_Kind::Height: return "";
  }
  // Reached only by a value outside the enumeration. The switch has no default, which lets a
  // compiler warn when a new kind is left out.
  return "";
}

// The field must come from the table of the system whose record this is, since the offset is
// applied to the raw bytes unchecked. Copying with memcpy reads the value without casting the byte
// pointer to another type.
std::string Param_Value_Text(const Param_Record& record, const Param_Field& field) {
  double value = 0.0;
  int32_t integer = 0;
  switch (field.kind) {
    case Param_Kind::Integer:
      std::memcpy(&integer, record.bytes + field.offset, sizeof integer);
      return std::to_string(integer);
    case Param_Kind::Height: {
      std::memcpy(&integer, record.bytes + field.offset, sizeof integer);
      static const char* const HEIGHTS[] = {"none", "ellipsoid", "geoid"};
      // A value outside 0 to 2 is shown as its number; using it as an index would read beyond the
      // three names.
      return integer >= 0 && integer <= 2 ? HEIGHTS[integer] : std::to_string(integer);
    }
    case Param_Kind::Angle:
    case Param_Kind::Length:
    // These three kinds are stored as doubles and share the code after the switch.
    case Param_Kind::Ratio: break;
  }
  std::memcpy(&value, record.bytes + field.offset, sizeof value);
  // Records hold radians while users type degrees. Lengths and ratios are shown as stored.
  if (field.kind == Param_Kind::Angle) value *= RAD_TO_DEG;
  // The shortest text of up to 12 significant digits: 0.9996, -96, 1e+07.
  char text[32];
  // Twelve digits also hide the rounding left by the trip through radians: 29.999999999999996
  // prints as 30. The longest finite result, such as -1.23456789012e-308, has 19 characters, well
  // within the buffer.
  std::snprintf(text, sizeof text, "%.12g", value);
  return text;
}

// Goes through the whole table by name before trying any code, so a two-letter alias such as "tm"
// wins over a registry code spelled the same. Matches are exact; a mere start of a name finds
// nothing.
const System_Info* Find_System(const std::string& name) {
  const std::string wanted = Lower(name);
  for (const System_Info& system : SYSTEMS) {
    for (const std::string& known : System_Names(system)) {
      if (wanted == known) return &system;
    }
  }
  // A registry code is exactly two characters here (the engine would accept
  // any longer text starting with them).
  if (wanted.size() == 2) {
    for (const System_Info& system : SYSTEMS) {
      // Codes are asked from the engine and lowered as well, so "UT", "Ut" and "ut" find the same
      // system.
      if (Lower(System_Code(system)) == wanted) return &system;
    }
  }
  return nullptr;
}

}  // namespace graticule::cli
