// Transverse Mercator over arrays of points, structure-of-arrays: point for
// point what Forward and Inverse give, the series run a tile at a time in
// vector code.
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

// Transverse_Mercator::Inverse on n points at the vector level given:
// bits[i] as Inverse gives them, its distortion warning included;
// latitude[i] and longitude[i] within 1e-15 rad of its (the longitude along
// the parallel), and written only where Inverse writes them (no bit but the
// warning).
void Inverse_Many(const Transverse_Mercator& projection, Vector_Level level, std::size_t n,
                  const double* easting, const double* northing, double* latitude,
                  double* longitude, uint32_t* bits);

}  // namespace graticule::grids
