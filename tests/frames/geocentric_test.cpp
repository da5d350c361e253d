#include "frames/geocentric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/angles.h"

#ifdef GRATICULE_HAVE_GEOGRAPHICLIB
#include <GeographicLib/Geocentric.hpp>
#endif

namespace graticule {
namespace {

constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();

// The forward refuses what it cannot convert and then writes nothing; a
// non-finite height used to give non-finite X, Y, Z with success.
TEST(Geocentric, ForwardRangeErrorsWriteNothing) {
  struct Refusal {
    const char* name;
    double latitude, longitude, height;
    uint32_t bits;
  };
  const Refusal refusals[] = {
      {"latitude", -1.6, 0.0, 0.0, GEOCENT_LAT_ERROR},
      {"longitude", 0.0, -3.2, 0.0, GEOCENT_LON_ERROR},
      {"nan_latitude_and_longitude", NAN_VALUE, NAN_VALUE, 0.0,
       GEOCENT_LAT_ERROR | GEOCENT_LON_ERROR},
      {"nan_height", 0.3, 0.2, NAN_VALUE, GEOCENT_LAT_ERROR},
      {"infinite_height", 0.3, 0.2, INFINITY, GEOCENT_LAT_ERROR},
  };
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.name);
    double xyz[3] = {11.0, 12.0, 13.0};
    EXPECT_EQ(Convert_Geodetic_To_Geocentric(c.latitude, c.longitude, c.height, &xyz[0], &xyz[1],
                                             &xyz[2]),
              c.bits);
    EXPECT_TRUE(xyz[0] == 11.0 && xyz[1] == 12.0 && xyz[2] == 13.0) << "written on a refusal";
  }
}

#ifdef GRATICULE_HAVE_GEOGRAPHICLIB

struct Case {
  const char* name;
  double x, y, z;
};

// Points far below the surface. Inside the evolute near the centre a point
// has several normals to the ellipsoid; the nearest foot gives its latitude
// and height, as in GeographicLib's exact inverse. PROJ's cart does not
// serve here: its inverse puts such points on the pole, kilometres from
// where they are.
const Case DEEP_POINTS[] = {
    {"a metre from the centre on the equatorial plane", 1.0, 0.0, 0.0},
    {"next to the centre off the axes", 1000.0, 1000.0, 1000.0},
    {"on the equatorial plane inside the evolute", 40000.0, 0.0, 0.0},
    {"on the y axis inside the evolute", 0.0, -1000.0, 0.0},
    {"southern, inside the evolute", 20000.0, 0.0, -3000.0},
    {"a tiny distance from the centre", 1e-300, 0.0, 0.0},
    {"a tiny distance up the axis", 0.0, 0.0, 1e-300},
    {"some 6200 km deep", 1e5, 0.0, 1e5},
    {"some 4950 km deep", 1e6, 0.0, 1e6},
    {"some 1170 km deep", 3e6, 3e6, 3e6},
    {"some 710 km deep", 4e6, 0.0, 4e6},
    {"some 120 km deep at 51 degrees", 3936000.0, 500000.0, 4848000.0},
    {"deep on the axis", 0.0, 0.0, -2e6},
};

TEST(Geocentric, DeepPointsTakeTheNearestFootPoint) {
  const GeographicLib::Geocentric peer(WGS84_A, WGS84_F);
  ASSERT_EQ(Set_Geocentric_Parameters(WGS84_A, WGS84_F), 0u);
  for (const Case& c : DEEP_POINTS) {
    SCOPED_TRACE(c.name);
    double latitude = 0.0, longitude = 0.0, height = 0.0;
    Convert_Geocentric_To_Geodetic(c.x, c.y, c.z, &latitude, &longitude, &height);
    double peer_latitude = 0.0, peer_longitude = 0.0, peer_height = 0.0;
    peer.Reverse(c.x, c.y, c.z, peer_latitude, peer_longitude, peer_height);
    EXPECT_NEAR(latitude, peer_latitude * DEG_TO_RAD, 1e-12);
    EXPECT_NEAR(height, peer_height, 1e-6);

    // And the point comes back where it was.
    double x = 0.0, y = 0.0, z = 0.0;
    EXPECT_EQ(Convert_Geodetic_To_Geocentric(latitude, longitude, height, &x, &y, &z), 0u);
    EXPECT_NEAR(x, c.x, 1e-6);
    EXPECT_NEAR(y, c.y, 1e-6);
    EXPECT_NEAR(z, c.z, 1e-6);
  }
}

#else

TEST(Geocentric, DeepPointsTakeTheNearestFootPoint) {
  GTEST_SKIP() << "GeographicLib not available";
}

#endif

}  // namespace
}  // namespace graticule
