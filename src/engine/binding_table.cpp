// The binding table, in Coordinate_Type order, and the direct pairs in the
// order they are tried.
#include "engine/bindings/bindings.h"

namespace graticule::engine {

namespace {

// Binding indexes this table by the enum's value, so an entry's position is its key: a new system
// must go at the same place here as in Coordinate_Type. A swapped pair would still compile and
// would convert with the wrong module, and a missing last entry would leave a null pointer.
const System_Binding* const BINDINGS[SYSTEM_COUNT] = {
    &Geodetic_Binding,
    &GEOREF_Binding,
    &Geocentric_Binding,
    &Local_Cartesian_Binding,
    &MGRS_Binding,
    &UTM_Binding,
    &UPS_Binding,
    &Albers_Equal_Area_Conic_Binding,
    &Azimuthal_Equidistant_Binding,
    &BNG_Binding,
    &Bonne_Binding,
    &Cassini_Binding,
    &Cylindrical_Equal_Area_Binding,
    &Eckert4_Binding,
    &Eckert6_Binding,
    &Equidistant_Cylindrical_Binding,
    &Gnomonic_Binding,
    &Lambert_Conformal_Conic_Binding,
    &Mercator_Binding,
    &Miller_Cylindrical_Binding,
    &Mollweide_Binding,
    &Neys_Binding,
    &NZMG_Binding,
    &Oblique_Mercator_Binding,
    &Orthographic_Binding,
    &Polar_Stereo_Binding,
    &Polyconic_Binding,
    &Sinusoidal_Binding,
    &Stereographic_Binding,
    &Transverse_Cylindrical_Equal_Area_Binding,
    &Transverse_Mercator_Binding,
    &Van_der_Grinten_Binding,
};

}  // namespace

// Does no range check, so the type must already be a valid one.
const System_Binding& Binding(Coordinate_Type type) { return *BINDINGS[type]; }

const Direct_Pair* const DIRECT_PAIRS[] = {
    &Geocentric_To_Local_Cartesian_Pair,
    &Local_Cartesian_To_Geocentric_Pair,
    &MGRS_To_UTM_Pair,
    &MGRS_To_UPS_Pair,
    &UTM_To_MGRS_Pair,
    &UPS_To_MGRS_Pair,
    &Transverse_Mercator_To_BNG_Pair,
    &BNG_To_Transverse_Mercator_Pair,
};
// Taken from the array itself, so adding or removing a pair keeps the count right; with the eight
// above it is 8.
const size_t DIRECT_PAIR_COUNT = sizeof(DIRECT_PAIRS) / sizeof(DIRECT_PAIRS[0]);

}  // namespace graticule::engine
