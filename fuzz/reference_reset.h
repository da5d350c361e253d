// Puts a reference-data module back into its unloaded state, so that one
// fuzzing process can load many files. Defined in reset_reference.cpp.
#pragma once

namespace graticule::fuzzing {

void Reset_Ellipsoid_Table();
void Reset_Datum_Table();
void Reset_Geoid_Grid();

}  // namespace graticule::fuzzing
