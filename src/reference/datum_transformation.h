// Datum shifts to and from WGS 84 (geocentric three- and seven-parameter
// shifts, the WGS 72 formulas, the Molodensky shift) and the accuracy
// estimate of a shifted point. Bits are those of the datum table.
#pragma once

#include <cstdint>

namespace graticule {

uint32_t Shift_Geocentric_To_WGS84(int32_t index, double x, double y, double z, double* x_wgs84,
                                   double* y_wgs84, double* z_wgs84);
uint32_t Shift_Geocentric_From_WGS84(double x_wgs84, double y_wgs84, double z_wgs84, int32_t index,
                                     double* x, double* y, double* z);
uint32_t Shift_WGS72_To_WGS84(double latitude, double longitude, double height,
                              double* latitude_wgs84, double* longitude_wgs84,
                              double* height_wgs84);
uint32_t Shift_WGS84_To_WGS72(double latitude_wgs84, double longitude_wgs84, double height_wgs84,
                              double* latitude, double* longitude, double* height);
uint32_t Molodensky_Shift(double a, double da, double f, double df, double dx, double dy,
                          double dz, double latitude, double longitude, double height,
                          double* shifted_latitude, double* shifted_longitude,
                          double* shifted_height);
uint32_t Shift_Geodetic_To_WGS84(int32_t index, double latitude, double longitude, double height,
                                 double* latitude_wgs84, double* longitude_wgs84,
                                 double* height_wgs84);
uint32_t Shift_Geodetic_From_WGS84(double latitude_wgs84, double longitude_wgs84,
                                   double height_wgs84, int32_t index, double* latitude,
                                   double* longitude, double* height);
// Combines the input point's 90 % errors (in-out, metres, -1 unknown) with
// the errors of both datums' shifts at the WGS 84 position.
uint32_t Datum_Shift_Error(int32_t input_index, int32_t output_index, double latitude,
                           double longitude, double* ce90, double* le90, double* se90);

}  // namespace graticule
