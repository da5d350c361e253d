// What the projection tests share: a bare PROJ projection as the peer of a
// module under test (radians in, metres out, and back; without PROJ the peer
// reports itself unusable and the test skips), a comparison of two geodetic
// points by their distance on the ground, and the checks that every
// projection's forward and inverse (one signature for all) go through.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "common/angles.h"
#include "common/checks.h"
#include "common/sphere.h"

#ifdef GRATICULE_HAVE_PROJ
#include <proj.h>
#endif

namespace graticule::testing {

// A number written for a PROJ definition, to full precision.
inline std::string Number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

// Ellipsoids, central meridians and false origins for the projections whose
// only other parameters are these, and PROJ's definition of the Ra sphere of
// a setting.
struct Basic_Setting {
  const char* name;
  double a, inv_f, central_meridian, false_easting, false_northing;
};

constexpr Basic_Setting BASIC_SETTINGS[] = {
    {"wgs84", WGS84_A, 1.0 / WGS84_F, 0.0, 0.0, 0.0},
    {"clarke1866_east", 6378206.4, 294.9786982, 30.0 * DEG_TO_RAD, 500000.0, -2000000.0},
    {"international_west", 6378388.0, 297.0, -100.0 * DEG_TO_RAD, -300000.0, 100000.0},
};

inline std::string Sphere_Definition(const char* projection, const Basic_Setting& s,
                                     const std::string& more = "") {
  return std::string("+proj=") + projection +
         " +R=" + Number(Authalic_Sphere_Radius(s.a, 1.0 / s.inv_f)) +
         " +lon_0=" + Number(s.central_meridian * RAD_TO_DEG) + " +x_0=" + Number(s.false_easting) +
         " +y_0=" + Number(s.false_northing) + more;
}

class Proj_Peer {
 public:
  // The peer's projected coordinates are multiplied by x_scale and y_scale,
  // to bridge a difference of constants; with scales, keep the false origin
  // at 0.
  explicit Proj_Peer(const std::string& definition, double x_scale = 1.0, double y_scale = 1.0)
      : x_scale_(x_scale), y_scale_(y_scale) {
#ifdef GRATICULE_HAVE_PROJ
    pj_ = proj_create(PJ_DEFAULT_CTX, definition.c_str());
#else
    (void)definition;
#endif
  }
  ~Proj_Peer() {
#ifdef GRATICULE_HAVE_PROJ
    if (pj_) proj_destroy(pj_);
#endif
  }
  Proj_Peer(const Proj_Peer&) = delete;
  Proj_Peer& operator=(const Proj_Peer&) = delete;

  bool Usable() const {
#ifdef GRATICULE_HAVE_PROJ
    return pj_ != nullptr;
#else
    return false;
#endif
  }

  // Latitude and longitude in radians to easting and northing in metres.
  void Forward(double latitude, double longitude, double* easting, double* northing) const {
    Trans(true, longitude, latitude, easting, northing);
    *easting *= x_scale_;
    *northing *= y_scale_;
  }
  // Easting and northing in metres to latitude and longitude in radians.
  void Inverse(double easting, double northing, double* latitude, double* longitude) const {
    Trans(false, easting / x_scale_, northing / y_scale_, longitude, latitude);
  }

 private:
  void Trans(bool forward, double u, double v, double* out_u, double* out_v) const {
#ifdef GRATICULE_HAVE_PROJ
    const PJ_COORD c = proj_trans(pj_, forward ? PJ_FWD : PJ_INV, proj_coord(u, v, 0, 0));
    *out_u = c.xy.x;
    *out_v = c.xy.y;
#else
    (void)forward;
    *out_u = u;
    *out_v = v;
#endif
  }

  double x_scale_;
  double y_scale_;
#ifdef GRATICULE_HAVE_PROJ
  PJ* pj_ = nullptr;
#endif
};

// Expects two points (radians) to lie within `metres` of each other on a
// sphere of the earth's size, so that longitudes near a pole count little.
inline void Expect_Same_Point(double latitude, double longitude, double expected_latitude,
                              double expected_longitude, double metres, const std::string& where) {
  constexpr double EARTH_RADIUS = 6371000.0;
  const double dlon = std::remainder(longitude - expected_longitude, TWO_PI);
  EXPECT_LE(std::fabs(latitude - expected_latitude) * EARTH_RADIUS, metres) << where;
  EXPECT_LE(std::fabs(dlon * std::cos(expected_latitude)) * EARTH_RADIUS, metres) << where;
}

// A module's forward (latitude, longitude to easting, northing) or inverse.
using Point_Conversion = uint32_t (*)(double, double, double*, double*);

// A point that a conversion refuses, with the bits it reports.
struct Refusal {
  const char* name;
  double u, v;
  uint32_t bits;
};

// Each refusal reports its bits and leaves the outputs as they were.
inline void Expect_Refusals(Point_Conversion convert, std::initializer_list<Refusal> cases) {
  for (const Refusal& c : cases) {
    double x = 123.0, y = 456.0;
    EXPECT_EQ(convert(c.u, c.v, &x, &y), c.bits) << c.name;
    EXPECT_EQ(x, 123.0) << c.name;
    EXPECT_EQ(y, 456.0) << c.name;
  }
}

// The inverse accepts the edges of its window, offsets from the false origin
// (fe, fn), and refuses a metre beyond each.
inline void Expect_Window_Edges(Point_Conversion inverse, double fe, double fn,
                                const double (&easting)[2], const double (&northing)[2],
                                uint32_t easting_bit, uint32_t northing_bit) {
  double lat, lon;
  for (int i = 0; i < 2; ++i) {
    const double outward = i == 0 ? -1.0 : 1.0;
    EXPECT_EQ(inverse(fe + easting[i], fn, &lat, &lon), 0u) << easting[i];
    EXPECT_EQ(inverse(fe, fn + northing[i], &lat, &lon), 0u) << northing[i];
    Expect_Refusals(inverse,
                    {{"beyond an easting edge", fe + easting[i] + outward, fn, easting_bit},
                     {"beyond a northing edge", fe, fn + northing[i] + outward, northing_bit}});
  }
}

// Every latitude converts, those within a hair of a pole included, where a
// Newton solution for an auxiliary angle takes the most steps: the bound on
// its steps never refuses an accepted point.
inline void Expect_Every_Latitude_Converts(Point_Conversion forward) {
  double e, n;
  for (double lat = -90.0; lat <= 90.0; lat += 0.25) {
    EXPECT_EQ(forward(lat * DEG_TO_RAD, 3.0, &e, &n), 0u) << lat;
  }
  for (double eps = 1e-16; eps < 1e-2; eps *= 3.0) {
    for (double pole : {-PI_OVER_2, PI_OVER_2}) {
      const double lat = pole - std::copysign(eps, pole);
      EXPECT_EQ(forward(lat, -3.0, &e, &n), 0u) << lat;
      EXPECT_TRUE(Is_Finite(e) && Is_Finite(n)) << lat;
    }
  }
}

// Setter refusals: the ellipsoid and two parameters of the module's choice.
struct Setter_Refusal {
  const char* name;
  double a, f, p, q;
  uint32_t bits;
};

template <class Setter>
void Expect_Setter_Refusals(Setter set, std::initializer_list<Setter_Refusal> cases) {
  for (const Setter_Refusal& c : cases) EXPECT_EQ(set(c.a, c.f, c.p, c.q), c.bits) << c.name;
}

// The latitudes and longitude differences (degrees) of a test grid.
struct Grid {
  double lat_from, lat_to, lat_step;
  double dlon_from, dlon_to, dlon_step;
};

// Calls visit(latitude, longitude, where) for each point of a grid about the
// central meridian (radians), with a label for failure messages.
template <class Visit>
void For_Each_Grid_Point(const Grid& g, double central_meridian, Visit visit) {
  for (double lat = g.lat_from; lat <= g.lat_to; lat += g.lat_step) {
    for (double dlon = g.dlon_from; dlon <= g.dlon_to; dlon += g.dlon_step) {
      visit(lat * DEG_TO_RAD, Wrap_Longitude(central_meridian + dlon * DEG_TO_RAD),
            std::to_string(lat) + " " + std::to_string(dlon));
    }
  }
}

// Forward then inverse over a grid: both succeed and the point comes back
// within `metres`.
inline void Expect_Round_Trip(Point_Conversion forward, Point_Conversion inverse,
                              double central_meridian, const Grid& g, double metres) {
  For_Each_Grid_Point(g, central_meridian, [&](double phi, double lam, const std::string& where) {
    double e = 0, n = 0, rlat = 0, rlon = 0;
    ASSERT_EQ(forward(phi, lam, &e, &n), 0u) << where;
    ASSERT_EQ(inverse(e, n, &rlat, &rlon), 0u) << where;
    Expect_Same_Point(rlat, rlon, phi, lam, metres, where);
  });
}

// The module against its peer over a grid: the forwards agree within
// `metres`; so do the inverses of the peer's images on the ground, except at
// the poles, where the longitude is a convention.
inline void Expect_Matches_Peer(Point_Conversion forward, Point_Conversion inverse,
                                const Proj_Peer& peer, double central_meridian, const Grid& g,
                                double metres) {
  For_Each_Grid_Point(g, central_meridian, [&](double phi, double lam, const std::string& where) {
    double e = 0, n = 0, pe = 0, pn = 0;
    ASSERT_EQ(forward(phi, lam, &e, &n), 0u) << where;
    peer.Forward(phi, lam, &pe, &pn);
    EXPECT_NEAR(e, pe, metres) << where;
    EXPECT_NEAR(n, pn, metres) << where;
    if (std::fabs(phi) > PI_OVER_2 - 1e-12) return;
    double glat = 0, glon = 0, plat = 0, plon = 0;
    peer.Inverse(pe, pn, &plat, &plon);
    ASSERT_EQ(inverse(pe, pn, &glat, &glon), 0u) << where;
    Expect_Same_Point(glat, glon, plat, plon, metres, where);
  });
}

}  // namespace graticule::testing
