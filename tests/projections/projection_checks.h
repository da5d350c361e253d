// Point-by-point checks of the projection tests, to a tolerance in radians,
// beside the grid checks of projection_test_support.h: a forward-inverse
// round trip and the comparison with the PROJ peer, with the grid of points
// about the centre of an azimuthal projection and PROJ strings.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "projections/projection_test_support.h"

namespace graticule::testing {

constexpr double TEST_PI = 3.14159265358979323846;

// Longitudes compared modulo 2 pi.
inline double Longitude_Difference(double a, double b) {
  return std::remainder(a - b, 2 * TEST_PI);
}

// A label for a failing point: the setup's name and the point in degrees.
inline std::string Point_Label(const char* name, double latitude, double longitude) {
  return std::string(name) + " at " + std::to_string(latitude * 180 / TEST_PI) + ", " +
         std::to_string(longitude * 180 / TEST_PI);
}

// The forward of (latitude, longitude) succeeds, and its inverse returns the
// point to within `radians`.
inline void Expect_Point_Round_Trip(Point_Conversion forward, Point_Conversion inverse,
                                    double latitude, double longitude, double radians,
                                    const std::string& label) {
  double e = 0, n = 0, lat = 0, lon = 0;
  ASSERT_EQ(forward(latitude, longitude, &e, &n), 0u) << label;
  ASSERT_EQ(inverse(e, n, &lat, &lon), 0u) << label;
  EXPECT_NEAR(lat, latitude, radians) << label;
  EXPECT_NEAR(Longitude_Difference(lon, longitude), 0, radians) << label;
}

// Calls check(latitude, longitude) on a 10 by 15 degree grid of points off
// the poles (whose longitude is arbitrary) within max_distance of the
// centre (lat0, lon0) of an azimuthal projection.
template <typename Check>
void For_Points_Near(double lat0, double lon0, double max_distance, Check check) {
  const double d = TEST_PI / 180;
  for (double lat = -85; lat <= 85; lat += 10) {
    for (double lon = -175; lon <= 180; lon += 15) {
      const double cos_c = std::sin(lat0) * std::sin(lat * d) +
                           std::cos(lat0) * std::cos(lat * d) * std::cos(lon * d - lon0);
      if (cos_c >= std::cos(max_distance)) check(lat * d, lon * d);
    }
  }
}

// Forward then inverse of points a hair from a pole (1e-6 down to 3e-9 rad)
// on meridians all round it: each comes back within a millimetre on the
// ground, where an arcsine of the latitude's sine would lose centimetres.
// Each setup (name, lat0) is set by set(setup); the poles within 80 degrees
// of its centre are tried.
template <typename Setups, typename Set>
void Expect_Near_Pole_Round_Trips(const Setups& setups, Set set, Point_Conversion forward,
                                  Point_Conversion inverse) {
  for (const auto& s : setups) {
    ASSERT_EQ(set(s), 0u) << s.name;
    for (double pole : {TEST_PI / 2, -TEST_PI / 2}) {
      if (std::fabs(pole - s.lat0) > 80 * TEST_PI / 180) continue;
      for (double distance : {1e-6, 3e-7, 1e-7, 3e-8, 1e-8, 3e-9}) {
        for (double lon = -175; lon <= 180; lon += 25) {
          const double latitude = pole - std::copysign(distance, pole);
          const double longitude = lon * TEST_PI / 180;
          double e = 0, n = 0, lat = 0, rlon = 0;
          const std::string where = std::string(s.name) + " " + std::to_string(pole) + " " +
                                    std::to_string(distance) + " " + std::to_string(lon);
          ASSERT_EQ(forward(latitude, longitude, &e, &n), 0u) << where;
          ASSERT_EQ(inverse(e, n, &lat, &rlon), 0u) << where;
          Expect_Same_Point(lat, rlon, latitude, longitude, 1e-3, where);
        }
      }
    }
  }
}

// The centre and false origin of an azimuthal projection under test.
struct Origin_Setup {
  const char* name;
  double lat0, lon0, fe, fn;
};

// The module's inverse of the peer's images of points `distances` (radians)
// from either pole and `dlons` (degrees) from the central meridian: each
// comes back within a millimetre on the ground.
inline void Expect_Inverts_Peer_Near_Poles(const Proj_Peer& peer, Point_Conversion inverse,
                                           double central_meridian,
                                           std::initializer_list<double> distances,
                                           std::initializer_list<double> dlons, const char* name) {
  for (double pole : {TEST_PI / 2, -TEST_PI / 2}) {
    for (double distance : distances) {
      for (double dlon : dlons) {
        const double lat = pole - std::copysign(distance, pole);
        const double lon = Wrap_Longitude(central_meridian + dlon * TEST_PI / 180);
        const std::string where = Point_Label(name, lat, lon);
        double e = 0, n = 0, rlat = 0, rlon = 0;
        peer.Forward(lat, lon, &e, &n);
        ASSERT_EQ(inverse(e, n, &rlat, &rlon), 0u) << where;
        Expect_Same_Point(rlat, rlon, lat, lon, 1e-3, where);
      }
    }
  }
}

// Angles for PROJ strings, in degrees with all the digits of the radians.
inline std::string Degrees(double radians) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", radians * 180 / TEST_PI);
  return text;
}

// The WGS 84 ellipsoid, and the Ra sphere of the spherical projections.
constexpr const char* WGS84_ELLIPSOID = " +a=6378137 +rf=298.257223563";
constexpr const char* RA_SPHERE = " +R=6371007.1810824";

// A PROJ string for a projection centred on (lat0, lon0) with a false origin.
inline std::string Origin_Definition(const char* projection, double lat0, double lon0,
                                     double false_easting, double false_northing,
                                     const char* surface) {
  return std::string("+proj=") + projection + " +lat_0=" + Degrees(lat0) +
         " +lon_0=" + Degrees(lon0) + " +x_0=" + std::to_string(false_easting) +
         " +y_0=" + std::to_string(false_northing) + surface;
}

// The forward of (latitude, longitude) succeeds and lies within `metres` of
// the peer's; the inverse of that grid point lies within `radians` of the
// peer's inverse.
inline void Expect_Matches_Peer(const Proj_Peer& peer, Point_Conversion forward,
                                Point_Conversion inverse, double latitude, double longitude,
                                double metres, double radians, const std::string& label) {
  double e = 0, n = 0, pe = 0, pn = 0, lat = 0, lon = 0, plat = 0, plon = 0;
  ASSERT_EQ(forward(latitude, longitude, &e, &n), 0u) << label;
  peer.Forward(latitude, longitude, &pe, &pn);
  EXPECT_NEAR(e, pe, metres) << label;
  EXPECT_NEAR(n, pn, metres) << label;
  ASSERT_EQ(inverse(e, n, &lat, &lon), 0u) << label;
  peer.Inverse(e, n, &plat, &plon);
  EXPECT_NEAR(lat, plat, radians) << label;
  EXPECT_NEAR(Longitude_Difference(lon, plon), 0, radians) << label;
}

// Each setup, set by set(setup), against the PROJ projection of that name on
// the Ra sphere at the points within max_distance (radians) of its centre:
// images within `metres`, inverses within `radians` of the peer's.
template <typename Setups, typename Set>
void Expect_Matches_Peer_Near_Centre(const Setups& setups, Set set, const char* projection,
                                     Point_Conversion forward, Point_Conversion inverse,
                                     double max_distance, double metres, double radians) {
  for (const auto& s : setups) {
    ASSERT_EQ(set(s), 0u) << s.name;
    Proj_Peer peer(Origin_Definition(projection, s.lat0, s.lon0, s.fe, s.fn, RA_SPHERE));
    ASSERT_TRUE(peer.Usable());
    For_Points_Near(s.lat0, s.lon0, max_distance, [&](double lat, double lon) {
      Expect_Matches_Peer(peer, forward, inverse, lat, lon, metres, radians,
                          Point_Label(s.name, lat, lon));
    });
  }
}

// Each setup, set by set(setup): the points within max_distance (radians) of
// its centre come back within `radians`.
template <typename Setups, typename Set>
void Expect_Round_Trips_Near_Centre(const Setups& setups, Set set, Point_Conversion forward,
                                    Point_Conversion inverse, double max_distance,
                                    double radians) {
  for (const auto& s : setups) {
    ASSERT_EQ(set(s), 0u) << s.name;
    For_Points_Near(s.lat0, s.lon0, max_distance, [&](double lat, double lon) {
      Expect_Point_Round_Trip(forward, inverse, lat, lon, radians, Point_Label(s.name, lat, lon));
    });
  }
}

}  // namespace graticule::testing
