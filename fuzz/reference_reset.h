// Puts a reference-data module back into its unloaded state, so that one
// fuzzing process can load many files. Defined in the reset_*.cpp files,
// which compile the modules into the fuzz target.
#pragma once

namespace graticule::fuzzing {

void Reset_Ellipsoid_Table();
void Reset_Datum_Table();
// Marks the grid unloaded; its values are left as they are.
void Reset_Geoid_Grid();

}  // namespace graticule::fuzzing
