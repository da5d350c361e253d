// Publishes unloaded tables and an unloaded grid in the process-wide
// snapshot, so that one fuzzing process can load many files. Nothing of this
// is part of the library.
#include <memory>

#include "reference/legacy_snapshot.h"
#include "reference_reset.h"

namespace graticule::fuzzing {

void Reset_Ellipsoid_Table() {
  reference::legacy::Publish(std::make_shared<const reference::Ellipsoid_Table>());
}

void Reset_Datum_Table() {
  reference::legacy::Publish(std::make_shared<const reference::Datum_Table>());
}

void Reset_Geoid_Grid() {
  reference::legacy::Publish(std::make_shared<const reference::Geoid_Grid>());
}

}  // namespace graticule::fuzzing
