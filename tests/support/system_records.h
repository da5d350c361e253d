// The 32 systems of the registry as the tests see them through the
// accessors: each one's parameter and coordinate records, their sizes and
// which of their fields are numbers, integers, a character or a string.
#pragma once

#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "graticule/engine.h"

namespace graticule::testing {

using Record_Access = uint32_t (*)(int32_t state, int32_t direction, void* record);

template <typename Record, uint32_t (*Access)(int32_t, int32_t, Record*)>
uint32_t Get(int32_t state, int32_t direction, void* record) {
  return Access(state, direction, static_cast<Record*>(record));
}
template <typename Record, uint32_t (*Access)(int32_t, int32_t, const Record*)>
uint32_t Put(int32_t state, int32_t direction, void* record) {
  return Access(state, direction, static_cast<const Record*>(record));
}

// How a record is laid out, as far as the hostile values need to know.
struct Layout {
  size_t doubles;       // leading double fields
  size_t integers;      // int32 fields after them (the whole record if no doubles)
  size_t integer_at;    // offset of the first of them
  bool text;            // a 21-character string record
  size_t character_at;  // offset of a one-character field (hemisphere), 0 if none
};

struct System_Row {
  Coordinate_Type type;
  size_t params_size;
  Record_Access get_params;
  Record_Access set_params;
  Layout params;
  size_t coords_size;
  Record_Access get_coords;
  Record_Access set_coords;
  Layout coords;
};

inline constexpr Layout NONE = {0, 0, 0, false, 0};
inline constexpr Layout DOUBLES_2 = {2, 0, 0, false, 0};
inline constexpr Layout DOUBLES_3 = {3, 0, 0, false, 0};
inline constexpr Layout TEXT = {0, 0, 0, true, 0};

#define PARAMS(X) \
  sizeof(X##_Params), Get<X##_Params, Get_##X##_Params>, Put<X##_Params, Set_##X##_Params>
#define NO_PARAMS 0, nullptr, nullptr, NONE
#define COORDS(X)                                                    \
  sizeof(X##_Coordinates), Get<X##_Coordinates, Get_##X##_Coordinates>, \
      Put<X##_Coordinates, Set_##X##_Coordinates>
#define ALL_DOUBLES(X) Layout{sizeof(X##_Params) / sizeof(double), 0, 0, false, 0}
#define PROJECTION(T, X) {T, PARAMS(X), ALL_DOUBLES(X), COORDS(X), DOUBLES_2}

inline const System_Row SYSTEMS[] = {
    {Geodetic, PARAMS(Geodetic), Layout{0, 1, 0, false, 0}, COORDS(Geodetic), DOUBLES_3},
    {GEOREF, NO_PARAMS, COORDS(GEOREF), TEXT},
    {Geocentric, NO_PARAMS, COORDS(Geocentric), DOUBLES_3},
    {Local_Cartesian, PARAMS(Local_Cartesian), ALL_DOUBLES(Local_Cartesian),
     COORDS(Local_Cartesian), DOUBLES_3},
    {MGRS, NO_PARAMS, COORDS(MGRS), TEXT},
    {UTM, PARAMS(UTM), Layout{0, 2, 0, false, 0}, COORDS(UTM),
     Layout{2, 1, offsetof(UTM_Coordinates, Zone), false, offsetof(UTM_Coordinates, Hemisphere)}},
    {UPS, NO_PARAMS, COORDS(UPS), Layout{2, 0, 0, false, offsetof(UPS_Coordinates, Hemisphere)}},
    PROJECTION(Albers_Equal_Area_Conic, Albers_Equal_Area_Conic),
    PROJECTION(Azimuthal_Equidistant, Azimuthal_Equidistant),
    {BNG, NO_PARAMS, COORDS(BNG), TEXT},
    PROJECTION(Bonne, Bonne),
    PROJECTION(Cassini, Cassini),
    PROJECTION(Cylindrical_Equal_Area, Cylindrical_Equal_Area),
    PROJECTION(Eckert4, Eckert4),
    PROJECTION(Eckert6, Eckert6),
    PROJECTION(Equidistant_Cylindrical, Equidistant_Cylindrical),
    PROJECTION(Gnomonic, Gnomonic),
    PROJECTION(Lambert_Conformal_Conic, Lambert_Conformal_Conic),
    PROJECTION(Mercator, Mercator),
    PROJECTION(Miller_Cylindrical, Miller_Cylindrical),
    PROJECTION(Mollweide, Mollweide),
    PROJECTION(Neys, Neys),
    {NZMG, NO_PARAMS, COORDS(NZMG), DOUBLES_2},
    PROJECTION(Oblique_Mercator, Oblique_Mercator),
    PROJECTION(Orthographic, Orthographic),
    PROJECTION(Polar_Stereo, Polar_Stereo),
    PROJECTION(Polyconic, Polyconic),
    PROJECTION(Sinusoidal, Sinusoidal),
    PROJECTION(Stereographic, Stereographic),
    PROJECTION(Transverse_Cylindrical_Equal_Area, Transverse_Cylindrical_Equal_Area),
    PROJECTION(Transverse_Mercator, Transverse_Mercator),
    PROJECTION(Van_der_Grinten, Van_der_Grinten),
};
// One record's bytes, large enough for any parameter or coordinate record.
struct Bytes {
  unsigned char data[128] = {};
};

// An output record holds only finite numbers and, for a string, a
// terminator within its 21 characters.
inline bool Valid_Output(const System_Row& row, const Bytes& out) {
  const Layout& layout = row.coords;
  if (layout.text) return std::memchr(out.data, '\0', GRATICULE_STRING_SIZE) != nullptr;
  for (size_t i = 0; i < layout.doubles; ++i) {
    double value = 0.0;
    std::memcpy(&value, out.data + i * sizeof(double), sizeof value);
    if (!std::isfinite(value)) return false;
  }
  return true;
}

// The row of a system type.
inline const System_Row& Row(Coordinate_Type type) {
  for (const System_Row& row : SYSTEMS) {
    if (row.type == type) return row;
  }
  return SYSTEMS[0];
}

}  // namespace graticule::testing
