/*
 * One plain global flag, so a change affects every later Fast_Paths_Enabled call.
 */
#include "common/fast_path.h"

namespace graticule {

namespace fast_path_detail {
bool enabled = true;
}  // namespace fast_path_detail

void Enable_Fast_Paths(bool enabled) { fast_path_detail::enabled = enabled; }

}  // namespace graticule
