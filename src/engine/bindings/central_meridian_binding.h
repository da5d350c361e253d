// The setter and defaults of a binding for a projection whose parameters are
// a central meridian and a false origin only: one template instance per
// system, naming its member of the Parameters union and its module operation.
#pragma once

#include "engine/binding.h"

namespace graticule::engine {

// Set_<X>_Parameters(a, f, Central_Meridian, False_Easting, False_Northing).
template <auto member, auto set>
uint32_t Central_Meridian_Set(Side& side) {
  const auto& p = side.params->*member;
  return set(side.a, side.f, p.Central_Meridian, p.False_Easting, p.False_Northing);
}

// Defaults from Get_<X>_Parameters, without a and f.
template <auto member, auto get>
void Central_Meridian_Defaults(Parameters* params) {
  auto& p = params->*member;
  double a = 0.0;
  double f = 0.0;
  get(&a, &f, &p.Central_Meridian, &p.False_Easting, &p.False_Northing);
}

}  // namespace graticule::engine
