// The engine's caller-visible state: the registry, the four
// Coordinate_System_State records, the defaults table, the precision and the
// accuracy record. Everything lives in process-wide storage.
#pragma once

#include <cstdint>
#include <cstring>

#include "graticule/engine.h"
#include "graticule/transform.h"

namespace graticule::engine {

constexpr int32_t SYSTEM_COUNT = 32;
constexpr int32_t STATE_COUNT = 2;
constexpr int32_t DIRECTION_COUNT = 2;

// Parameters of a side, in the caller-side layout of its system: the
// array interface's union of every parameter record.
using Parameters = graticule_parameters;

// Coordinates of a side, in the caller-side layout of its system.
union Coordinates {
  Geodetic_Coordinates Geodetic;
  GEOREF_Coordinates GEOREF;
  Geocentric_Coordinates Geocentric;
  Local_Cartesian_Coordinates Local_Cartesian;
  MGRS_Coordinates MGRS;
  UTM_Coordinates UTM;
  UPS_Coordinates UPS;
  Albers_Equal_Area_Conic_Coordinates Albers_Equal_Area_Conic;
  Azimuthal_Equidistant_Coordinates Azimuthal_Equidistant;
  BNG_Coordinates BNG;
  Bonne_Coordinates Bonne;
  Cassini_Coordinates Cassini;
  Cylindrical_Equal_Area_Coordinates Cylindrical_Equal_Area;
  Eckert4_Coordinates Eckert4;
  Eckert6_Coordinates Eckert6;
  Equidistant_Cylindrical_Coordinates Equidistant_Cylindrical;
  Gnomonic_Coordinates Gnomonic;
  Lambert_Conformal_Conic_Coordinates Lambert_Conformal_Conic;
  Mercator_Coordinates Mercator;
  Miller_Cylindrical_Coordinates Miller_Cylindrical;
  Mollweide_Coordinates Mollweide;
  Neys_Coordinates Neys;
  NZMG_Coordinates NZMG;
  Oblique_Mercator_Coordinates Oblique_Mercator;
  Orthographic_Coordinates Orthographic;
  Polar_Stereo_Coordinates Polar_Stereo;
  Polyconic_Coordinates Polyconic;
  Sinusoidal_Coordinates Sinusoidal;
  Stereographic_Coordinates Stereographic;
  Transverse_Cylindrical_Equal_Area_Coordinates Transverse_Cylindrical_Equal_Area;
  Transverse_Mercator_Coordinates Transverse_Mercator;
  Van_der_Grinten_Coordinates Van_der_Grinten;
};

// The height type a caller stored, as the integer it is: callers may store
// any value in the field (only 0, 1 and 2 have a meaning), and loading one
// outside the enumeration as a Height_Type is undefined.
inline int32_t Height_Type_Of(const Geodetic_Params& params) {
  int32_t height_type = 0;
  static_assert(sizeof height_type == sizeof params.Height_Type, "the field is an int");
  std::memcpy(&height_type, &params.Height_Type, sizeof height_type);
  return height_type;
}

// The number a caller passed as a Coordinate_Type: callers may pass any
// value, and loading one outside the enumeration as a Coordinate_Type is
// undefined, so it is read as the integer it is.
inline int32_t Type_Number(const Coordinate_Type& type) {
  int32_t number = 0;
  static_assert(sizeof number == sizeof type, "the enumeration is an int");
  std::memcpy(&number, &type, sizeof number);
  return number;
}
inline bool Valid_Type_Number(int32_t number) { return number >= 0 && number < SYSTEM_COUNT; }

struct Coordinate_System_State {
  int32_t Datum;
  uint32_t Status;
  Parameters Params;
  Coordinates Coords;
  Coordinate_Type Type;
};

struct Coordinate_System_Entry {
  char Name[50];
  char Code[3];
};

// The 90 % errors of the last conversion, one record for both states.
using Conversion_Errors = graticule_accuracy;

class Transform;

// A state's prepared conversion and what it was made from: it is made again
// only when one of these changes. Every setter of a side's system, datum or
// parameters and of the precision marks the states it touches as possibly
// changed, so that Convert compares the records only after such a call.
struct Prepared_State {
  Transform* transform = nullptr;
  bool maybe_changed = true;
  Coordinate_Type types[DIRECTION_COUNT] = {Geodetic, Geodetic};
  Parameters params[DIRECTION_COUNT] = {};
  int32_t datums[DIRECTION_COUNT] = {0, 0};
  int32_t precision = 0;
  uint32_t datum_generation = 0;
  uint32_t ellipsoid_generation = 0;
};

struct Engine_Storage {
  bool Initialized = false;
  int32_t Cached_Datum_Count = 0;
  int32_t Precision = 5;
  Conversion_Errors Accuracy = {-1.0, -1.0, -1.0};
  Coordinate_System_Entry Registry[SYSTEM_COUNT] = {};
  Coordinate_System_State Records[STATE_COUNT][DIRECTION_COUNT] = {};
  Parameters Default_Parameters[SYSTEM_COUNT] = {};
  Coordinates Default_Coordinates[SYSTEM_COUNT] = {};
  Prepared_State Prepared[STATE_COUNT] = {};
};

// The one engine of the process, constant-initialised; reached through
// Engine(). Its prepared transforms are owned by Convert. Inline with the checks below: every accessor and every
// conversion runs them.
extern Engine_Storage engine_storage;
inline Engine_Storage& Engine() { return engine_storage; }

// After a setter wrote what a state's transform is made from.
inline void Mark_Changed(int32_t state) { Engine().Prepared[state].maybe_changed = true; }

// The common checks of the exports that take a state and a direction:
// 0x10 not initialised, 0x200 bad direction, 0x400 bad state, accumulated.
inline uint32_t Check_State_Direction(int32_t state, int32_t direction) {
  uint32_t error = 0;
  if (!Engine().Initialized) error |= GRATICULE_RC_NOT_INITIALIZED;
  if (direction != Input && direction != Output) error |= GRATICULE_RC_INVALID_DIRECTION;
  if (state != Interactive && state != File) error |= GRATICULE_RC_INVALID_STATE;
  return error;
}
// The same for functions that take a state only (0x10, 0x400).
inline uint32_t Check_State(int32_t state) {
  uint32_t error = 0;
  if (!Engine().Initialized) error |= GRATICULE_RC_NOT_INITIALIZED;
  if (state != Interactive && state != File) error |= GRATICULE_RC_INVALID_STATE;
  return error;
}

// The registry name and code of a system type (0..31).
const char* System_Name(int32_t type);
const char* System_Code(int32_t type);

// The engine's defaults of a system's records, from the module getters and
// the engine's own values.
Parameters Default_Parameters_Of(Coordinate_Type type);
Coordinates Default_Coordinates_Of(Coordinate_Type type);

// Fills the defaults table.
void Build_Defaults();

// Re-reads the datum module's count into Cached_Datum_Count.
void Refresh_Cached_Datum_Count();

}  // namespace graticule::engine
