// Geocentric over arrays of points, structure-of-arrays: point for point
// what the member functions give, the formula run a tile at a time in vector
// code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/vector_math.h"
#include "frames/geocentric.h"

namespace graticule::frames {

// Geocentric::Forward on n points at the vector level given (one that
// Detect_Vector_Level returned, or lower): bits[i] as Forward gives them,
// x[i], y[i], z[i] within a few nanometres of its, and written only where
// bits[i] is 0.
void Forward_Many(const Geocentric& frame, Vector_Level level, std::size_t n,
                  const double* latitude, const double* longitude, const double* height,
                  double* x, double* y, double* z, uint32_t* bits);

// Geocentric::Inverse on n points at the vector level given: latitude[i],
// longitude[i] within 1e-15 rad and height[i] within a few nanometres of
// its. A point whose angle lands within vector::ANGLE_MARGIN of the
// latitude limits or of the longitude's, off the closed form (the polar
// axis, deep inside, not finite) takes the member function's results
// exactly, so that a later range check sees what the scalar code gives.
void Inverse_Many(const Geocentric& frame, Vector_Level level, std::size_t n, const double* x,
                  const double* y, const double* z, double* latitude, double* longitude,
                  double* height);

// The same at the level this processor offers, asked on every call: a caller
// converting many blocks keeps Detect_Vector_Level's answer instead.
void Forward_Many(const Geocentric& frame, std::size_t n, const double* latitude,
                  const double* longitude, const double* height, double* x, double* y,
                  double* z, uint32_t* bits);

}  // namespace graticule::frames
