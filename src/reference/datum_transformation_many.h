// Datum shifts over arrays of points, structure-of-arrays: point for point
// what Datum_Shift's member functions give, the Molodensky formulas of
// three-parameter datums run a tile at a time in vector code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/vector_math.h"
#include "reference/datum_transformation.h"

namespace graticule::reference {

// Datum_Shift::To_WGS84 on n points at the vector level given (one that
// Detect_Vector_Level returned, or lower): bits[i] as To_WGS84 gives them;
// the shifted point within 1e-15 rad and 1e-9 m of its, and written only
// where bits[i] is 0.
void To_WGS84_Many(const Datum_Shift& shift, Vector_Level level, std::size_t n,
                   const double* latitude, const double* longitude, const double* height,
                   double* latitude_wgs84, double* longitude_wgs84, double* height_wgs84,
                   uint32_t* bits);

// Datum_Shift::From_WGS84 on n points, the same way.
void From_WGS84_Many(const Datum_Shift& shift, Vector_Level level, std::size_t n,
                     const double* latitude_wgs84, const double* longitude_wgs84,
                     const double* height_wgs84, double* latitude, double* longitude,
                     double* height, uint32_t* bits);

}  // namespace graticule::reference
