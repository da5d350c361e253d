// PROJ as the independent peer of the projection tests: one bare projection
// built from a PROJ string, radians in and metres out.
#pragma once

#ifdef GRATICULE_HAVE_PROJ

#include <cmath>
#include <cstdio>
#include <string>

#include <proj.h>

namespace graticule::testing {

class Projection_Peer {
 public:
  explicit Projection_Peer(const std::string& definition)
      : pj_(proj_create(PJ_DEFAULT_CTX, definition.c_str())) {}
  ~Projection_Peer() { proj_destroy(pj_); }
  Projection_Peer(const Projection_Peer&) = delete;
  Projection_Peer& operator=(const Projection_Peer&) = delete;

  bool ok() const { return pj_ != nullptr; }

  // Latitude and longitude in radians to easting and northing; false when
  // the peer cannot project the point.
  bool Forward(double latitude, double longitude, double* easting, double* northing) const {
    const PJ_COORD out = proj_trans(pj_, PJ_FWD, proj_coord(longitude, latitude, 0, 0));
    *easting = out.xy.x;
    *northing = out.xy.y;
    return out.xy.x != HUGE_VAL;
  }

  bool Inverse(double easting, double northing, double* latitude, double* longitude) const {
    const PJ_COORD out = proj_trans(pj_, PJ_INV, proj_coord(easting, northing, 0, 0));
    *longitude = out.lp.lam;
    *latitude = out.lp.phi;
    return out.lp.lam != HUGE_VAL;
  }

 private:
  PJ* pj_;
};

// Angles for PROJ strings, in degrees with all the digits of the radians.
inline std::string Degrees(double radians) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", radians * 180.0 / 3.14159265358979323846);
  return text;
}

// The WGS 84 ellipsoid, and the Ra sphere of the spherical projections.
constexpr const char* WGS84_ELLIPSOID = " +a=6378137 +rf=298.257223563";
constexpr const char* RA_SPHERE = " +R=6371007.1810824";

}  // namespace graticule::testing

#endif
