// Transverse Mercator over arrays of points, structure-of-arrays: point for
// point what Forward gives, the series run a tile at a time in vector code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/vector_math.h"
#include "grids/transverse_mercator.h"

namespace graticule::grids {

// Transverse_Mercator::Forward on n points at the vector level given (one
// that Detect_Vector_Level returned, or lower): bits[i] as Forward gives
// them, its distortion warning included; easting[i] and northing[i] within
// a few nanometres of its, and written only where Forward writes them (no
// bit but the warning).
void Forward_Many(const Transverse_Mercator& projection, Vector_Level level, std::size_t n,
                  const double* latitude, const double* longitude, double* easting,
                  double* northing, uint32_t* bits);

}  // namespace graticule::grids
