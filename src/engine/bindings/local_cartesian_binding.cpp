// Engine binding of this coordinate system: not built yet.
#include "engine/bindings/bindings.h"

namespace graticule::engine {

const System_Binding Local_Cartesian_Binding = UNBUILT_BINDING;
const Direct_Pair Geocentric_To_Local_Cartesian_Pair = {Geocentric, Local_Cartesian, Never_Applies, nullptr};
const Direct_Pair Local_Cartesian_To_Geocentric_Pair = {Local_Cartesian, Geocentric, Never_Applies, nullptr};

}  // namespace graticule::engine
