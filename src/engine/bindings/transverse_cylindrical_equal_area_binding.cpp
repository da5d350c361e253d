// Engine binding of this coordinate system: not built yet.
#include "engine/bindings/bindings.h"

namespace graticule::engine {

const System_Binding Transverse_Cylindrical_Equal_Area_Binding = UNBUILT_BINDING;

}  // namespace graticule::engine
