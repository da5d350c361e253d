// Engine binding of this coordinate system: not built yet.
#include "engine/bindings/bindings.h"

namespace graticule::engine {

const System_Binding Albers_Equal_Area_Conic_Binding = UNBUILT_BINDING;

}  // namespace graticule::engine
