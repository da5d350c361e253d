// Lambert Conformal Conic over arrays of points, structure-of-arrays: point
// for point what Forward and Inverse give, the cone's radii and angles and
// the inverse's latitude iteration a tile at a time in vector code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/vector_math.h"
#include "projections/lambert_conformal_conic.h"

namespace graticule::projections {

// Lambert_Conformal_Conic::Forward on n points at the vector level given
// (one that Detect_Vector_Level returned, or lower): bits[i] as Forward
// gives them; easting[i] and northing[i] within a few nanometres of its, and
// written only where bits[i] is 0.
void Forward_Many(const Lambert_Conformal_Conic& projection, Vector_Level level, std::size_t n,
                  const double* latitude, const double* longitude, double* easting,
                  double* northing, uint32_t* bits);

// Lambert_Conformal_Conic::Inverse on n points at the vector level given:
// bits[i] as Inverse gives them; latitude[i] and longitude[i] within 1e-15
// rad of its (the longitude along the parallel), and written only where
// bits[i] is 0.
void Inverse_Many(const Lambert_Conformal_Conic& projection, Vector_Level level, std::size_t n,
                  const double* easting, const double* northing, double* latitude,
                  double* longitude, uint32_t* bits);

}  // namespace graticule::projections
