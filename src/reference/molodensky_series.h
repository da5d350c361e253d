// The standard Molodensky formulas at one point, from the sines and cosines
// of its latitude and longitude: shared by the datum shifts and their array
// kernels, which take the sines and cosines of a whole tile at once. The
// formulas have internal linkage, as the kernels' translation units are
// built for other instruction sets (see common/sine_series.h).
#pragma once

#include <cmath>
#include <cstdint>

namespace graticule::reference {

struct Datum_Shift;

// One direction of a three-parameter shift: the source ellipsoid (a in
// metres, flattening f), the target's differences from it, and the
// translation (metres).
struct Molodensky_Parameters {
  double a, da, f, df, dx, dy, dz;
};

// The parameters of shift's Molodensky formulas towards WGS 84 or from it.
Molodensky_Parameters Molodensky_Of(const Datum_Shift& shift, bool to_wgs84);

// True when shift converts the point (radians, metres) by the Molodensky
// formulas, as its To_WGS84 and From_WGS84 do when every check passes and
// the point lies away from the poles.
bool Shifts_By_Molodensky(const Datum_Shift& shift, double latitude, double longitude,
                          double height);

// The shifted point from the point and the formulas' terms, with the bits
// of its checks; written only on 0.
uint32_t Molodensky_Result(double latitude, double longitude, double height, double dlat,
                           double dlon, double dh, double* shifted_latitude,
                           double* shifted_longitude, double* shifted_height);

namespace {

// The shifts of latitude, longitude and height at a point of the source
// ellipsoid.
inline void Molodensky_Terms(const Molodensky_Parameters& m, double sin_lat, double cos_lat,
                             double sin_lon, double cos_lon, double height, double* dlat,
                             double* dlon, double* dh) {
  const double a = m.a, da = m.da, f = m.f, df = m.df, dx = m.dx, dy = m.dy, dz = m.dz;
  const double e2 = 2.0 * f - f * f;
  const double ep2 = e2 / (1.0 - e2);
  const double sin2_lat = sin_lat * sin_lat;
  const double w = std::sqrt(1.0 - e2 * sin2_lat);
  const double rm = a * (1.0 - e2) / (w * w * w);
  const double rn = a / w;
  *dlat = (dz * cos_lat - dx * sin_lat * cos_lon - dy * sin_lat * sin_lon +
           da * e2 * sin_lat * cos_lat / w +
           df * sin_lat * cos_lat * (2.0 * rn + ep2 * rm * sin2_lat) * (1.0 - f)) /
          (rm + height);
  *dlon = (-dx * sin_lon + dy * cos_lon) / ((rn + height) * cos_lat);
  *dh = dx * cos_lat * cos_lon + dy * cos_lat * sin_lon + dz * sin_lat - da * w +
        df * (1.0 - f) * a * sin2_lat / w;
}

}  // namespace

}  // namespace graticule::reference
