// Engine initialisation, the coordinate-system registry, the four state
// records, datum choice and precision.
#include "engine/state.h"

#include <cctype>
#include <cstring>

#include "engine/system_table.h"
#include "reference/datum_table.h"
#include "reference/ellipsoid_table.h"
#include "reference/geoid_grid.h"

namespace graticule::engine {

namespace {

// Holds the engine's shared storage and the functions that set it up and edit it.
// Initialize_Engine loads the reference modules, builds one set of default parameters and
// coordinates per system, and then gives each side of each state the Geodetic system and the first
// datum. Later setters write into those records and mark the state as changed, which tells Convert
// to check whether its prepared transform still fits. Systems are numbered from 0 inside the
// engine and from 1 at the interface.
struct Registry_Row {
  const char* name;
  const char* code;
};

// The row number is the type value, so the order must follow Coordinate_Type. Codes must be two
// upper-case characters and unique: the search upper-cases its input and stops at the first match.
const Registry_Row REGISTRY[SYSTEM_COUNT] = {
    {"Geodetic", "GD"},
    {"GEOREF", "GE"},
    {"Geocentric", "GC"},
    {"Local Cartesian", "LC"},
    {"Military Grid Reference System (MGRS)", "MG"},
    {"Universal Transverse Mercator (UTM)", "UT"},
    {"Universal Polar Stereographic (UPS)", "UP"},
    {"Albers Equal Area Conic", "AC"},
    {"Azimuthal Equidistant (S)", "AL"},
    {"British National Grid (BNG)", "BN"},
    {"Bonne", "BF"},
    {"Cassini", "CS"},
    {"Cylindrical Equal Area", "LI"},
    {"Eckert IV (S)", "EF"},
    {"Eckert VI (S)", "ED"},
    {"Equidistant Cylindrical (S)", "CP"},
    {"Gnomonic (S)", "GN"},
    {"Lambert Conformal Conic", "LE"},
    {"Mercator", "MC"},
    {"Miller Cylindrical (S)", "MH"},
    {"Mollweide (S)", "MP"},
    {"Ney's (Modified Lambert Conformal Conic)", "NY"},
    {"New Zealand Map Grid (NZMG)", "NT"},
    {"Oblique Mercator", "OC"},
    {"Orthographic (S)", "OD"},
    {"Polar Stereographic", "PG"},
    {"Polyconic", "PH"},
    {"Sinusoidal", "SA"},
    {"Stereographic (S)", "SD"},
    {"Transverse Cylindrical Equal Area", "TX"},
    {"Transverse Mercator", "TC"},
    {"Van der Grinten", "VA"},
};

constexpr uint32_t RC_NOT_INITIALIZED = GRATICULE_RC_NOT_INITIALIZED;

// Interface indices start at 1, so 0 is refused and SYSTEM_COUNT itself is allowed; callers
// subtract 1 to reach the row.
bool Valid_Index(int32_t index) { return index >= 1 && index <= SYSTEM_COUNT; }

// strncpy writes no terminator when the text fills the space, so the last byte is set by hand.
// With size 3 a longer text is cut to two characters. A size of 0 is not allowed, as size - 1
// would wrap around.
void Copy_Text(char* out, const char* text, size_t size) {
  std::strncpy(out, text, size - 1);
  out[size - 1] = '\0';
}

}  // namespace

Engine_Storage engine_storage;

// Takes the type value, not the interface index, and does not check it. It reads the constant
// table, so it works before initialisation too.
const char* System_Name(int32_t type) { return REGISTRY[type].name; }
const char* System_Code(int32_t type) { return REGISTRY[type].code; }


void Refresh_Cached_Datum_Count() {
  int32_t count = 0;
  // A failed count becomes 0, which makes Set_Datum refuse every index instead of trusting an old
  // number.
  if (Datum_Count(&count) != 0) count = 0;
  Engine().Cached_Datum_Count = count;
}

Parameters Default_Parameters_Of(Coordinate_Type type) {
  Parameters params{};
  // Not every binding has a defaults function, so the pointer is tested. The order matters: zeroed
  // fields first, then the module's defaults, then the values of the switch, which win.
  if (const auto defaults = System(type).defaults) defaults(&params);
  switch (type) {
    case Geodetic:
      params.Geodetic.Height_Type = Ellipsoid_Height;
      break;
    case UTM:
      params.UTM = {30, 0};
      break;
    case Transverse_Cylindrical_Equal_Area:
      params.Transverse_Cylindrical_Equal_Area.Scale_Factor = 1.0;
      break;
    default:
      break;
  }
  return params;
}

Coordinates Default_Coordinates_Of(Coordinate_Type type) {
  // The braces zero the whole record, so a system without a case below starts with all its
  // coordinates at zero.
  Coordinates coords{};
  switch (type) {
    case GEOREF:
      Copy_Text(coords.GEOREF.String, "NGAA0000000000", GRATICULE_STRING_SIZE);
      break;
    case MGRS:
      Copy_Text(coords.MGRS.String, "31NEA0000000000", GRATICULE_STRING_SIZE);
      break;
    case BNG:
      Copy_Text(coords.BNG.String, "SV 0000000000", GRATICULE_STRING_SIZE);
      break;
    case UTM:
      coords.UTM = {500000.0, 0.0, 31, 'N'};
      break;
    case UPS:
      coords.UPS = {2000000.0, 2000000.0, 'N'};
      break;
    case NZMG:
      coords.NZMG = {2510000.0, 6023150.0};
      break;
    default:
      break;
  }
  return coords;
}

// Must run before the first Set_Coordinate_System, which copies its starting values from these two
// tables.
void Build_Defaults() {
  Engine_Storage& e = Engine();
  for (int32_t type = 0; type < SYSTEM_COUNT; ++type) {
    e.Default_Parameters[type] = Default_Parameters_Of(static_cast<Coordinate_Type>(type));
    e.Default_Coordinates[type] = Default_Coordinates_Of(static_cast<Coordinate_Type>(type));
  }
}

}  // namespace graticule::engine

using namespace graticule;
using namespace graticule::engine;

extern "C" {

uint32_t Initialize_Engine(void) {
  Engine_Storage& e = Engine();
  // A repeated call succeeds at once and leaves the records, datums and precision as they are.
  if (e.Initialized) return 0;
  // The three modules are all tried and their bits joined, so a single call reports each one that
  // failed.
  uint32_t error = 0;
  if (Initialize_Ellipsoids() != 0) error |= GRATICULE_RC_ELLIPSOID_ERROR;
  if (Initialize_Datums() != 0) error |= GRATICULE_RC_DATUM_ERROR;
  if (Initialize_Geoid() != 0) error |= GRATICULE_RC_GEOID_ERROR;
  for (int32_t type = 0; type < SYSTEM_COUNT; ++type) {
    Copy_Text(e.Registry[type].Name, REGISTRY[type].name, sizeof e.Registry[type].Name);
    Copy_Text(e.Registry[type].Code, REGISTRY[type].code, sizeof e.Registry[type].Code);
  }
  // Leaving before the flag is set keeps the engine uninitialised after a failure, and a later
  // call runs the whole sequence again.
  if (error) return error;
  e.Initialized = true;
  Build_Defaults();
  Refresh_Cached_Datum_Count();
  for (int32_t state = 0; state < STATE_COUNT; ++state) {
    for (int32_t direction = 0; direction < DIRECTION_COUNT; ++direction) {
      Set_Coordinate_System(state, direction, Geodetic);
      // Set_Coordinate_System does not touch the datum, so it is set here. The direct write skips
      // Set_Datum's range check; 1 is the lowest index that function accepts.
      e.Records[state][direction].Datum = 1;
      e.Records[state][direction].Status = 0;
    }
  }
  e.Precision = 5;
  return 0;
}

uint32_t Get_Coordinate_System_Count(int32_t* count) {
  *count = SYSTEM_COUNT;
  // The count is already stored at this point, so the caller gets it even when the engine is not
  // initialised.
  return Engine().Initialized ? 0 : RC_NOT_INITIALIZED;
}

uint32_t Get_Coordinate_System_Index(const char* code, int32_t* index) {
  *index = 0;
  if (!Engine().Initialized) return RC_NOT_INITIALIZED;
  // Only the first two characters count, upper-cased; a shorter code never matches.
  if (code[0] == '\0' || code[1] == '\0') return GRATICULE_RC_INVALID_CODE;
  // toupper is undefined for negative values other than EOF, hence the cast to unsigned char. The
  // code "utm" becomes "UT", which matches type 5 and so gives index 6.
  const char wanted[3] = {static_cast<char>(std::toupper(static_cast<unsigned char>(code[0]))),
                          static_cast<char>(std::toupper(static_cast<unsigned char>(code[1]))),
                          '\0'};
  for (int32_t type = 0; type < SYSTEM_COUNT; ++type) {
    if (std::strcmp(wanted, Engine().Registry[type].Code) == 0) {
      *index = type + 1;
      return 0;
    }
  }
  return GRATICULE_RC_INVALID_CODE;
}

// On failure the caller's type is left unwritten, whereas the name and code functions clear their
// output first.
uint32_t Get_Coordinate_System_Type(int32_t index, Coordinate_Type* type) {
  if (!Engine().Initialized) return RC_NOT_INITIALIZED;
  if (!Valid_Index(index)) return GRATICULE_RC_INVALID_INDEX;
  *type = static_cast<Coordinate_Type>(index - 1);
  return 0;
}

uint32_t Get_Coordinate_System_Name(int32_t index, char* name) {
  // Cleared before the checks, so that each failure below leaves an empty string and not old text.
  name[0] = '\0';
  if (!Engine().Initialized) return RC_NOT_INITIALIZED;
  if (!Valid_Index(index)) return GRATICULE_RC_INVALID_INDEX;
  Copy_Text(name, Engine().Registry[index - 1].Name, GRATICULE_SYSTEM_NAME_SIZE);
  return 0;
}

uint32_t Get_Coordinate_System_Code(int32_t index, char* code) {
  code[0] = '\0';
  if (!Engine().Initialized) return RC_NOT_INITIALIZED;
  if (!Valid_Index(index)) return GRATICULE_RC_INVALID_INDEX;
  Copy_Text(code, Engine().Registry[index - 1].Code, GRATICULE_SYSTEM_CODE_SIZE);
  return 0;
}

uint32_t Set_Coordinate_System(int32_t state, int32_t direction, Coordinate_Type type) {
  uint32_t error = Check_State_Direction(state, direction);
  if (error) return error;
  // A type outside the registry would index past the defaults and bindings.
  const int32_t number = Type_Number(type);
  // Tested before anything is written, so a refused type leaves the record's old system in place.
  if (!Valid_Type_Number(number)) return GRATICULE_RC_INVALID_TYPE;
  Engine_Storage& e = Engine();
  Coordinate_System_State& record = e.Records[state][direction];
  record.Type = type;
  record.Status = 0;
  // Parameters and coordinates are replaced by the new system's defaults even if the type is the
  // same as before; only the datum survives. Callers must therefore choose the system first and
  // set its values afterwards.
  record.Params = e.Default_Parameters[number];
  record.Coords = e.Default_Coordinates[number];
  // Without this mark Convert could go on using the transform prepared for the former system.
  Mark_Changed(state);
  return 0;
}

uint32_t Get_Coordinate_System(int32_t state, int32_t direction, Coordinate_Type* type) {
  const uint32_t error = Check_State_Direction(state, direction);
  if (error) return error;
  *type = Engine().Records[state][direction].Type;
  return 0;
}

uint32_t Set_Datum(int32_t state, int32_t direction, int32_t index) {
  uint32_t error = Check_State_Direction(state, direction);
  // The index bit is added to the first check's bits, so a bad direction and a bad datum index are
  // reported by one call. The limit is the cached count, not a fresh query of the table.
  if (index < 1 || index > Engine().Cached_Datum_Count) error |= GRATICULE_RC_INVALID_INDEX;
  if (error) return error;
  Engine().Records[state][direction].Datum = index;
  Mark_Changed(state);
  return 0;
}

uint32_t Get_Datum(int32_t state, int32_t direction, int32_t* index) {
  const uint32_t error = Check_State_Direction(state, direction);
  if (error) return error;
  *index = Engine().Records[state][direction].Datum;
  return 0;
}

void Set_Precision(int32_t precision) {
  Engine().Precision = precision;
  // One precision serves all states, and each prepared transform was made with the old value, so
  // every state has to be marked. The value is stored without a range check.
  for (int32_t state = 0; state < STATE_COUNT; ++state) Mark_Changed(state);
}

void Get_Precision(int32_t* precision) { *precision = Engine().Precision; }

}  // extern "C"
