// Datum shifts to and from WGS 84 (geocentric three- and seven-parameter
// shifts, the WGS 72 formulas, the Molodensky shift) and the accuracy
// estimate of a shifted point. Bits are those of the datum table.
#pragma once

#include <cstdint>

#include "common/angles.h"
#include "frames/geocentric.h"
#include "reference/datum_table.h"
#include "reference/snapshot.h"

namespace graticule {

namespace reference {

struct Ellipsoid {
  double a = 0.0;  // metres
  double f = 0.0;  // flattening
};

// Everything a shift of one datum needs, looked up once from one snapshot.
// Trivially copyable; the members hold what the tables gave, including the
// bits of the lookups that failed, so that each call fails as the legacy
// functions do.
struct Datum_Shift {
  int32_t index = 0;  // in the datum table it was made from
  int32_t type = DATUM_TYPE_WGS84;
  double dx = 0.0, dy = 0.0, dz = 0.0;  // translation, metres
  double rx = 0.0, ry = 0.0, rz = 0.0;  // rotations, radians; 0 but for seven-parameter
  double scale = 0.0;                   // scale difference; 0 but for seven-parameter
  double sigma_x = -1.0, sigma_y = -1.0, sigma_z = -1.0;  // metres, -1 when unknown
  double south = -PI_OVER_2, north = PI_OVER_2, west = -PI, east = PI;  // radians
  Ellipsoid datum_ellipsoid;
  uint32_t datum_ellipsoid_error = 0;  // DATUM_ELLIPSE_ERROR when not found or unusable
  Ellipsoid wgs84;
  Ellipsoid wgs72;
  uint32_t wgs_error = 0;  // DATUM_ELLIPSE_ERROR when either is not in the ellipsoid table
  // The geocentric frames of the geocentric route, with DATUM_ELLIPSE_ERROR
  // for an ellipsoid no frame can be made on.
  frames::Geocentric datum_frame;
  frames::Geocentric wgs84_frame;
  frames::Geocentric wgs72_frame;
  uint32_t datum_frame_error = 0;
  uint32_t wgs84_frame_error = 0;
  uint32_t wgs72_frame_error = 0;

  // Exactly Shift_Geodetic_To_WGS84(index, ...) and
  // Shift_Geodetic_From_WGS84(..., index, ...) on the snapshot made from.
  uint32_t To_WGS84(double latitude, double longitude, double height, double* latitude_wgs84,
                    double* longitude_wgs84, double* height_wgs84) const;
  uint32_t From_WGS84(double latitude_wgs84, double longitude_wgs84, double height_wgs84,
                      double* latitude, double* longitude, double* height) const;
  // Exactly Shift_Geocentric_To_WGS84(index, ...) and
  // Shift_Geocentric_From_WGS84(..., index, ...).
  uint32_t Geocentric_To_WGS84(double x, double y, double z, double* x_wgs84, double* y_wgs84,
                               double* z_wgs84) const;
  uint32_t Geocentric_From_WGS84(double x_wgs84, double y_wgs84, double z_wgs84, double* x,
                                 double* y, double* z) const;
  // Exactly Valid_Datum(index, latitude, longitude, &result) == 0 && result == 1.
  bool Contains(double latitude, double longitude) const;
};

// The shift of the datum at this index of the snapshot's datum table:
// DATUM_NOT_INITIALIZED_ERROR when the table is not loaded, else
// DATUM_INVALID_INDEX_ERROR for an index outside 1..count (the legacy shifts
// report it as DATUM_INVALID_SRC_INDEX_ERROR or DATUM_INVALID_DEST_INDEX_ERROR
// by direction). *shift is written only on 0.
uint32_t Make_Datum_Shift(const Snapshot& snapshot, int32_t index, Datum_Shift* shift);

// Exactly Datum_Shift_Error(input_index, output_index, ...) with the shifts
// made for those indices from one snapshot.
uint32_t Datum_Shift_Error(const Datum_Shift& input, const Datum_Shift& output, double latitude,
                           double longitude, double* ce90, double* le90, double* se90);

}  // namespace reference

uint32_t Molodensky_Shift(double a, double da, double f, double df, double dx, double dy,
                          double dz, double latitude, double longitude, double height,
                          double* shifted_latitude, double* shifted_longitude,
                          double* shifted_height);

// The one-caller-at-a-time interface, over the process-wide snapshot
// (reference/snapshot.h): each call makes the shift of its index.
uint32_t Shift_Geocentric_To_WGS84(int32_t index, double x, double y, double z, double* x_wgs84,
                                   double* y_wgs84, double* z_wgs84);
uint32_t Shift_Geocentric_From_WGS84(double x_wgs84, double y_wgs84, double z_wgs84, int32_t index,
                                     double* x, double* y, double* z);
uint32_t Shift_WGS72_To_WGS84(double latitude, double longitude, double height,
                              double* latitude_wgs84, double* longitude_wgs84,
                              double* height_wgs84);
uint32_t Shift_WGS84_To_WGS72(double latitude_wgs84, double longitude_wgs84, double height_wgs84,
                              double* latitude, double* longitude, double* height);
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
