// UTM over arrays of points, structure-of-arrays: point for point what the
// member functions give, the Transverse Mercator series run a tile at a time
// in vector code, forward and inverse.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/vector_math.h"
#include "grids/utm.h"

namespace graticule::grids {

// UTM::Forward on n points at the vector level given (one that
// Detect_Vector_Level returned, or lower): bits[i], zone[i] and
// hemisphere[i] as Forward gives them, easting[i] and northing[i] within a
// few nanometres of its. Outputs of a point whose checks fail are left as
// they were, as Forward leaves them.
void Forward_Many(const UTM& utm, Vector_Level level, std::size_t n, const double* latitude,
                  const double* longitude, int32_t* zone, char* hemisphere, double* easting,
                  double* northing, uint32_t* bits);

// The same at the level this processor offers, asked on every call: a caller
// converting many blocks keeps Detect_Vector_Level's answer instead.
void Forward_Many(const UTM& utm, std::size_t n, const double* latitude,
                  const double* longitude, int32_t* zone, char* hemisphere, double* easting,
                  double* northing, uint32_t* bits);

// UTM::Inverse on n points at the vector level given: bits[i] as Inverse
// gives them; where they are 0, latitude[i] and longitude[i] within 1e-15
// rad of its (the longitude along the parallel). Outputs of a point with
// bits are unspecified.
void Inverse_Many(const UTM& utm, Vector_Level level, std::size_t n, const int32_t* zone,
                  const char* hemisphere, const double* easting, const double* northing,
                  double* latitude, double* longitude, uint32_t* bits);

// The same at the level this processor offers, asked on every call.
void Inverse_Many(const UTM& utm, std::size_t n, const int32_t* zone, const char* hemisphere,
                  const double* easting, const double* northing, double* latitude,
                  double* longitude, uint32_t* bits);

}  // namespace graticule::grids
