// The inverse and forward calls of a binding for a projection whose
// coordinate record is an easting and a northing: one template instance per
// system, naming the record in the Coordinates union and the module's
// conversion.
#pragma once

#include <cstdint>

#include "engine/binding.h"

namespace graticule::engine {

using Point_Conversion = uint32_t (*)(double, double, double*, double*);

template <class Record, Record Coordinates::*member, Point_Conversion to_geodetic>
uint32_t Easting_Northing_Inverse(const Side& side, Geodetic_Point* point) {
  const Record& c = side.coords->*member;
  return to_geodetic(c.Easting, c.Northing, &point->latitude, &point->longitude);
}

template <class Record, Record Coordinates::*member, Point_Conversion from_geodetic>
uint32_t Easting_Northing_Forward(const Side&, const Geodetic_Point& point,
                                  Coordinates* coords) {
  Record& c = coords->*member;
  return from_geodetic(point.latitude, point.longitude, &c.Easting, &c.Northing);
}

}  // namespace graticule::engine
