// Stage pieces shared by the bindings of projections whose coordinates are an
// easting and a northing, and of those whose parameters are an origin
// latitude, a central meridian and a false origin. Each is instantiated with
// the system's member of the Parameters or Coordinates union and its module
// operation, so one binding file stays a few lines of data.
#pragma once

#include "engine/binding.h"

namespace graticule::engine {

// Input stage: Convert_<X>_To_Geodetic(Easting, Northing, out phi, out lambda).
template <auto member, auto convert>
uint32_t Easting_Northing_Inverse(const Side& side, Geodetic_Point* point) {
  const auto& c = side.coords->*member;
  point->height = 0.0;
  return convert(c.Easting, c.Northing, &point->latitude, &point->longitude);
}

// Output stage: Convert_Geodetic_To_<X>(phi, lambda, out Easting, out Northing).
template <auto member, auto convert>
uint32_t Easting_Northing_Forward(const Side&, const Geodetic_Point& point, Coordinates* coords) {
  auto& c = coords->*member;
  return convert(point.latitude, point.longitude, &c.Easting, &c.Northing);
}

// Set_<X>_Parameters(a, f, Origin_Latitude, Central_Meridian, False_Easting,
// False_Northing).
template <auto member, auto set>
uint32_t Origin_Set(Side& side) {
  const auto& p = side.params->*member;
  return set(side.a, side.f, p.Origin_Latitude, p.Central_Meridian, p.False_Easting,
             p.False_Northing);
}

// Defaults from Get_<X>_Parameters, without a and f.
template <auto member, auto get>
void Origin_Defaults(Parameters* params) {
  auto& p = params->*member;
  double a = 0.0;
  double f = 0.0;
  get(&a, &f, &p.Origin_Latitude, &p.Central_Meridian, &p.False_Easting, &p.False_Northing);
}

}  // namespace graticule::engine
