// Compiles the datum table module of the library into the fuzz target itself,
// so that the target can put the module back into its unloaded state
// between inputs; the library's own copy is then not linked in. Nothing of
// this is part of the library.
#include "reference/datum_table.cpp"

#include "reference_reset.h"

namespace graticule::fuzzing {

void Reset_Datum_Table() { table = Datum_Table(); }

}  // namespace graticule::fuzzing
