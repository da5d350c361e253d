// Engine binding of this coordinate system: not built yet.
#include "engine/bindings/bindings.h"

namespace graticule::engine {

const System_Binding BNG_Binding = UNBUILT_BINDING;
const Direct_Pair Transverse_Mercator_To_BNG_Pair = {Transverse_Mercator, BNG, Never_Applies, nullptr};
const Direct_Pair BNG_To_Transverse_Mercator_Pair = {BNG, Transverse_Mercator, Never_Applies, nullptr};

}  // namespace graticule::engine
