// Engine binding of this coordinate system: not built yet.
#include "engine/bindings/bindings.h"

namespace graticule::engine {

const System_Binding MGRS_Binding = UNBUILT_BINDING;
const Direct_Pair MGRS_To_UTM_Pair = {MGRS, UTM, Never_Applies, nullptr};
const Direct_Pair MGRS_To_UPS_Pair = {MGRS, UPS, Never_Applies, nullptr};
const Direct_Pair UTM_To_MGRS_Pair = {UTM, MGRS, Never_Applies, nullptr};
const Direct_Pair UPS_To_MGRS_Pair = {UPS, MGRS, Never_Applies, nullptr};

}  // namespace graticule::engine
