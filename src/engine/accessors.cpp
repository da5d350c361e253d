// The parameter and coordinate accessors: each moves one caller-side record
// into or out of a side's Parameters or Coordinates after checking that the
// side holds the accessor's system. Values are stored without validation;
// the modules validate them when Convert uses them.
#include <type_traits>

#include "engine/state.h"

namespace graticule::engine {

namespace {

// The side addressed by (state, direction), or nullptr after setting the
// return code when the checks fail or the side holds another system.
Coordinate_System_State* Side_Of(int32_t state, int32_t direction, Coordinate_Type type,
                                 uint32_t* error) {
  *error = Check_State_Direction(state, direction);
  if (*error) return nullptr;
  Coordinate_System_State& record = Engine().Records[state][direction];
  if (record.Type != type) {
    *error = GRATICULE_RC_INVALID_TYPE;
    return nullptr;
  }
  return &record;
}

// Copies a caller record into (Store) or out of (Load) one member of a side's
// Parameters or Coordinates union.
template <Coordinate_Type Type, typename Area, Area Coordinate_System_State::*Field,
          typename Record, Record Area::*Member>
struct Accessor {
  static uint32_t Store(int32_t state, int32_t direction, const Record* record) {
    uint32_t error = 0;
    Coordinate_System_State* side = Side_Of(state, direction, Type, &error);
    if (!side) return error;
    (side->*Field).*Member = *record;
    // Parameters are what the state's transform is made from; coordinates not.
    if constexpr (std::is_same_v<Area, Parameters>) Mark_Changed(state);
    return error;
  }
  static uint32_t Load(int32_t state, int32_t direction, Record* record) {
    uint32_t error = 0;
    const Coordinate_System_State* side = Side_Of(state, direction, Type, &error);
    if (side) *record = (side->*Field).*Member;
    return error;
  }
};

}  // namespace

}  // namespace graticule::engine

using graticule::engine::Accessor;
using graticule::engine::Coordinate_System_State;
using graticule::engine::Coordinates;
using graticule::engine::Parameters;

#define GRATICULE_PARAMS_ACCESSORS(X)                                                           \
  uint32_t Set_##X##_Params(int32_t state, int32_t direction, const X##_Params* params) {     \
    return Accessor<X, Parameters, &Coordinate_System_State::Params, X##_Params,              \
                    &Parameters::X>::Store(state, direction, params);                         \
  }                                                                                           \
  uint32_t Get_##X##_Params(int32_t state, int32_t direction, X##_Params* params) {           \
    return Accessor<X, Parameters, &Coordinate_System_State::Params, X##_Params,              \
                    &Parameters::X>::Load(state, direction, params);                          \
  }

#define GRATICULE_COORDINATES_ACCESSORS(X)                                                    \
  uint32_t Set_##X##_Coordinates(int32_t state, int32_t direction,                            \
                                 const X##_Coordinates* coordinates) {                        \
    return Accessor<X, Coordinates, &Coordinate_System_State::Coords, X##_Coordinates,        \
                    &Coordinates::X>::Store(state, direction, coordinates);                   \
  }                                                                                           \
  uint32_t Get_##X##_Coordinates(int32_t state, int32_t direction,                            \
                                 X##_Coordinates* coordinates) {                              \
    return Accessor<X, Coordinates, &Coordinate_System_State::Coords, X##_Coordinates,        \
                    &Coordinates::X>::Load(state, direction, coordinates);                    \
  }

#define GRATICULE_ALL_ACCESSORS(X) \
  GRATICULE_PARAMS_ACCESSORS(X)    \
  GRATICULE_COORDINATES_ACCESSORS(X)

extern "C" {

GRATICULE_ALL_ACCESSORS(Geodetic)
GRATICULE_COORDINATES_ACCESSORS(GEOREF)
GRATICULE_COORDINATES_ACCESSORS(Geocentric)
GRATICULE_ALL_ACCESSORS(Local_Cartesian)
GRATICULE_COORDINATES_ACCESSORS(MGRS)
GRATICULE_ALL_ACCESSORS(UTM)
GRATICULE_COORDINATES_ACCESSORS(UPS)
GRATICULE_ALL_ACCESSORS(Albers_Equal_Area_Conic)
GRATICULE_ALL_ACCESSORS(Azimuthal_Equidistant)
GRATICULE_COORDINATES_ACCESSORS(BNG)
GRATICULE_ALL_ACCESSORS(Bonne)
GRATICULE_ALL_ACCESSORS(Cassini)
GRATICULE_ALL_ACCESSORS(Cylindrical_Equal_Area)
GRATICULE_ALL_ACCESSORS(Eckert4)
GRATICULE_ALL_ACCESSORS(Eckert6)
GRATICULE_ALL_ACCESSORS(Equidistant_Cylindrical)
GRATICULE_ALL_ACCESSORS(Gnomonic)
GRATICULE_ALL_ACCESSORS(Lambert_Conformal_Conic)
GRATICULE_ALL_ACCESSORS(Mercator)
GRATICULE_ALL_ACCESSORS(Miller_Cylindrical)
GRATICULE_ALL_ACCESSORS(Mollweide)
GRATICULE_ALL_ACCESSORS(Neys)
GRATICULE_COORDINATES_ACCESSORS(NZMG)
GRATICULE_ALL_ACCESSORS(Oblique_Mercator)
GRATICULE_ALL_ACCESSORS(Orthographic)
GRATICULE_ALL_ACCESSORS(Polar_Stereo)
GRATICULE_ALL_ACCESSORS(Polyconic)
GRATICULE_ALL_ACCESSORS(Sinusoidal)
GRATICULE_ALL_ACCESSORS(Stereographic)
GRATICULE_ALL_ACCESSORS(Transverse_Cylindrical_Equal_Area)
GRATICULE_ALL_ACCESSORS(Transverse_Mercator)
GRATICULE_ALL_ACCESSORS(Van_der_Grinten)

}  // extern "C"
