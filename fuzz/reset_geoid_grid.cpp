// Compiles the geoid grid module of the library into the fuzz target itself,
// so that the target can put the module back into its unloaded state
// between inputs; the library's own copy is then not linked in. Nothing of
// this is part of the library.
#include "reference/geoid_grid.cpp"

#include "reference_reset.h"

namespace graticule::fuzzing {

void Reset_Geoid_Grid() { geoid.loaded = false; }

}  // namespace graticule::fuzzing
