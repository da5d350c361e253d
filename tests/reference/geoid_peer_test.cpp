// The shipped egm96.grd against PROJ's own EGM96 grid (egm96_15.gtx): the
// separations that Geoid_Separation interpolates from the reordered grid must
// be the ones PROJ's vgridshift interpolates from the original.
#include <gtest/gtest.h>

#include <cmath>

#include "reference/geoid_grid.h"
#include "support/test_support.h"

#ifdef GRATICULE_HAVE_PROJ
#include <proj.h>
#endif

namespace graticule {
namespace {

constexpr double DEGREE = 3.14159265358979323846 / 180.0;

struct Case {
  const char* name;
  double latitude_degrees;
  double longitude_degrees;
};

// Longitudes in the engine's range [-180, 360]; PROJ gets them wrapped into
// [-180, 180], which names the same meridian.
const Case cases[] = {
    {"grid node", 45.0, 10.0},
    {"between nodes", 51.4778, -0.0014},
    {"largest separation, New Guinea", -6.3, 147.1},
    {"deepest separation, Indian Ocean", 4.7, 78.8},
    {"just west of Greenwich", -0.1, -0.1},
    {"east of 180 given above 180", -33.86, 208.73},
    {"the same point given below -180 in PROJ", -33.86, -151.27},
    {"just east of the antimeridian", 20.13, -179.9},
    {"near the north pole", 89.9, 123.4},
    {"near the south pole", -89.9, -45.6},
    {"Himalaya", 27.9881, 86.925},
    {"Andes", -32.65, -70.01},
};

TEST(GeoidPeer, SeparationsMatchProjVgridshift) {
#ifndef GRATICULE_HAVE_PROJ
  GTEST_SKIP() << "PROJ is not available";
#else
  PJ* peer = proj_create(PJ_DEFAULT_CTX, "+proj=vgridshift +grids=egm96_15.gtx +multiplier=1");
  if (peer == nullptr) GTEST_SKIP() << "PROJ has no egm96_15.gtx";

  testing::Data_Copy data;
  ASSERT_EQ(Initialize_Geoid(), 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double latitude = c.latitude_degrees * DEGREE;
    double longitude = c.longitude_degrees * DEGREE;
    double separation = 0.0;
    ASSERT_EQ(Geoid_Separation(latitude, longitude, &separation), 0u);

    // With multiplier 1 the forward step adds N to the height: from 0, N.
    double wrapped = std::remainder(c.longitude_degrees, 360.0) * DEGREE;
    PJ_COORD out = proj_trans(peer, PJ_FWD, proj_coord(wrapped, latitude, 0.0, 0.0));
    ASSERT_TRUE(std::isfinite(out.xyz.z)) << "PROJ could not read its grid";
    // Both interpolate bilinearly in the same single-precision values.
    EXPECT_NEAR(separation, out.xyz.z, 1e-4);
  }
  proj_destroy(peer);
#endif
}

}  // namespace
}  // namespace graticule
