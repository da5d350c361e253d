// The binding of every coordinate system and the direct pairs, each defined
// in the system's own file under src/engine/bindings/.
#pragma once

#include "engine/binding.h"

namespace graticule::engine {

// Declares the engine's table of coordinate systems and the shortcuts between some of them, so
// that code which picks a system needs no module header. A system binding converts to or from
// geodetic coordinates, which lets two systems be joined through a geodetic point. A direct pair
// skips that middle step for one source and one target.
extern const System_Binding Geodetic_Binding;
extern const System_Binding GEOREF_Binding;
extern const System_Binding Geocentric_Binding;
extern const System_Binding Local_Cartesian_Binding;
extern const System_Binding MGRS_Binding;
extern const System_Binding UTM_Binding;
extern const System_Binding UPS_Binding;
extern const System_Binding Albers_Equal_Area_Conic_Binding;
// The extern matters to the defining file too: a const object at namespace scope has internal
// linkage by default, so a binding file that did not include this header would compile but leave
// the name unresolved at link time.
extern const System_Binding Azimuthal_Equidistant_Binding;
extern const System_Binding BNG_Binding;
extern const System_Binding Bonne_Binding;
extern const System_Binding Cassini_Binding;
extern const System_Binding Cylindrical_Equal_Area_Binding;
extern const System_Binding Eckert4_Binding;
extern const System_Binding Eckert6_Binding;
extern const System_Binding Equidistant_Cylindrical_Binding;
extern const System_Binding Gnomonic_Binding;
extern const System_Binding Lambert_Conformal_Conic_Binding;
extern const System_Binding Mercator_Binding;
extern const System_Binding Miller_Cylindrical_Binding;
extern const System_Binding Mollweide_Binding;
extern const System_Binding Neys_Binding;
extern const System_Binding NZMG_Binding;
extern const System_Binding Oblique_Mercator_Binding;
extern const System_Binding Orthographic_Binding;
extern const System_Binding Polar_Stereo_Binding;
extern const System_Binding Polyconic_Binding;
extern const System_Binding Sinusoidal_Binding;
extern const System_Binding Stereographic_Binding;
extern const System_Binding Transverse_Cylindrical_Equal_Area_Binding;
extern const System_Binding Transverse_Mercator_Binding;
extern const System_Binding Van_der_Grinten_Binding;

extern const Direct_Pair Geocentric_To_Local_Cartesian_Pair;
extern const Direct_Pair Local_Cartesian_To_Geocentric_Pair;
extern const Direct_Pair MGRS_To_UTM_Pair;
extern const Direct_Pair MGRS_To_UPS_Pair;
extern const Direct_Pair UTM_To_MGRS_Pair;
extern const Direct_Pair UPS_To_MGRS_Pair;
// A listed pair need not run for a given conversion. These two carry a test on the Transverse
// Mercator side's parameters.
extern const Direct_Pair Transverse_Mercator_To_BNG_Pair;
extern const Direct_Pair BNG_To_Transverse_Mercator_Pair;

}  // namespace graticule::engine
