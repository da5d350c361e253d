// The inverse shared by the azimuthal projections of the Ra sphere
// (stereographic, azimuthal equidistant, orthographic, gnomonic): the point
// at angular distance c from the centre in the direction of (dx, dy).
#pragma once

#include "common/angles.h"
#include "common/projection_origin.h"

namespace graticule {

// Which pole the projection centre sits on, if any; the polar aspect takes
// the longitude from the grid direction alone.
enum class Polar_Aspect { None, North, South };

// The centre of an azimuthal projection of the Ra sphere with its false
// origin, as a setter stores it; initially that of WGS 84 at (0, 0).
struct Spherical_Centre {
  Projection_Origin origin;
  double Ra = 6371007.18108243;
  double sin_lat0 = 0.0;
  double cos_lat0 = 1.0;
  // A centre within 1e-10 of a pole is that pole.
  Polar_Aspect polar = Polar_Aspect::None;
};

Spherical_Centre Make_Spherical_Centre(double a, double f, double origin_latitude,
                                       double central_meridian, double false_easting,
                                       double false_northing);

// dx, dy: grid offsets from the centre, rho = hypot(dx, dy) > 0; sin c and
// cos c of the angular distance; the centre's latitude sine and cosine.
// Writes the latitude and the longitude difference from the centre. Near a
// pole the latitude is the angle of its sine and cosine, which also keeps
// the pole's own image, whose sine round-off can push just past 1, from NaN.
void Azimuthal_Point_At(double dx, double dy, double rho, double sin_c, double cos_c,
                        double sin_lat0, double cos_lat0, Polar_Aspect polar, double* latitude,
                        double* delta_longitude);

// The meridian 1 degree short of the antipode of the central meridian, kept
// within [-pi, pi]; the setters size their easting windows on it.
inline double Meridian_Short_Of_Antipode(double central_meridian) {
  return central_meridian >= ONE_DEGREE ? central_meridian - PI - ONE_DEGREE
                                        : central_meridian + PI - ONE_DEGREE;
}

}  // namespace graticule
