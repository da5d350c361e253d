// Mercator over arrays of points, structure-of-arrays: point for point what
// Forward and Inverse give, the northings and latitudes a tile at a time in
// vector code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/vector_math.h"
#include "projections/mercator.h"

namespace graticule::projections {

// Mercator::Forward on n points at the vector level given (one that
// Detect_Vector_Level returned, or lower): bits[i] and easting[i] as Forward
// gives them, northing[i] within a few nanometres of its, both written only
// where bits[i] is 0.
void Forward_Many(const Mercator& projection, Vector_Level level, std::size_t n,
                  const double* latitude, const double* longitude, double* easting,
                  double* northing, uint32_t* bits);

// Mercator::Inverse on n points at the vector level given: bits[i] and
// longitude[i] as Inverse gives them, latitude[i] within 1e-15 rad of its,
// both written only where bits[i] is 0.
void Inverse_Many(const Mercator& projection, Vector_Level level, std::size_t n,
                  const double* easting, const double* northing, double* latitude,
                  double* longitude, uint32_t* bits);

}  // namespace graticule::projections
