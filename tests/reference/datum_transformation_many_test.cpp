#include "reference/datum_transformation_many.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "reference/snapshot.h"
#include "support/formula_agreement.h"
#include "support/test_support.h"
#include "support/vector_levels.h"

namespace graticule {
namespace {

// Heights of the random points reach this; coordinates stay below it.
constexpr double LARGEST_HEIGHT = 1e5;

double Rad(double degrees) { return degrees * PI / 180.0; }

using testing::Geodetic_Points;

// The shipped datums of every route: three-parameter ones (Clarke 1866,
// Bessel with its large translation, International), a seven-parameter one
// and the two built in.
const char* const DATUMS[] = {"NAS-C", "CCD", "EUR-A", "CCD-7", "WGE", "WGC"};

class Datum_Shift_Many_Test : public ::testing::TestWithParam<Vector_Level> {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(testing::Initialize_Engine_On_Data_Copy(), 0u); }

  static reference::Datum_Shift Shift(const char* code) {
    const reference::Snapshot snapshot = reference::Current_Snapshot();
    int32_t index = 0;
    EXPECT_EQ(snapshot.datums->Index(code, &index), 0u) << code;
    reference::Datum_Shift shift;
    EXPECT_EQ(reference::Make_Datum_Shift(snapshot, index, &shift), 0u) << code;
    return shift;
  }
};

// Both directions of the shift at `level` on the first n points against the
// member functions: the same bits, the same point within 1e-15 rad (the
// longitude along the parallel) and the guard in metres, and outputs
// written only where the member functions write them.
void Expect_Members(const reference::Datum_Shift& shift, Vector_Level level,
                    const Geodetic_Points& points, std::size_t n, testing::Agreement& agreement) {
  for (bool to_wgs84 : {true, false}) {
    std::vector<double> lat(n, -1.0);
    std::vector<double> lon(n, -1.0);
    std::vector<double> h(n, -1.0);
    std::vector<uint32_t> bits(n, ~0u);
    const double* in_lat = n ? points.latitude.data() : nullptr;
    const double* in_lon = n ? points.longitude.data() : nullptr;
    const double* in_h = n ? points.height.data() : nullptr;
    if (to_wgs84) {
      reference::To_WGS84_Many(shift, level, n, in_lat, in_lon, in_h, lat.data(), lon.data(),
                               h.data(), bits.data());
    } else {
      reference::From_WGS84_Many(shift, level, n, in_lat, in_lon, in_h, lat.data(), lon.data(),
                                 h.data(), bits.data());
    }
    for (std::size_t i = 0; i < n; ++i) {
      double member[3] = {-1.0, -1.0, -1.0};
      const uint32_t member_bits =
          to_wgs84 ? shift.To_WGS84(points.latitude[i], points.longitude[i], points.height[i],
                                    &member[0], &member[1], &member[2])
                   : shift.From_WGS84(points.latitude[i], points.longitude[i], points.height[i],
                                      &member[0], &member[1], &member[2]);
      agreement.At(points.latitude[i], points.longitude[i]);
      agreement.Bits(member_bits, bits[i]);
      if (member_bits != 0) {
        EXPECT_TRUE(lat[i] == -1.0 && lon[i] == -1.0 && h[i] == -1.0)
            << agreement.Where("outputs written");
        continue;
      }
      agreement.Geodetic(member[0], member[1], lat[i], lon[i]);
      agreement.Metres(member[2], h[i], "height");
    }
  }
}

// Inputs each check must refuse or just let through, the poles and the
// latitude where the shift turns geocentric, the longitude's limits and its
// wrap, heights down to the centre of the earth.
Geodetic_Points Hostile_Points() {
  return testing::Hostile_Geodetic_Points(
      {PI_OVER_2, -PI_OVER_2, Rad(89.75), 1.5664330036649106, -1.5664330036649106, 0.0, 1e300},
      {-PI, PI, TWO_PI, 0.0, -1e300}, {-6.4e6, -6.3e6, -1e6, -1e5, 0.0, 8848.0, LARGEST_HEIGHT});
}

TEST_P(Datum_Shift_Many_Test, RandomBlocksWithHostileLanesMatchTheMembers) {
  const Geodetic_Points points = testing::Random_Block(Hostile_Points(), 2000, LARGEST_HEIGHT);
  testing::Agreement agreement("datum_random_" + testing::Level_Name(GetParam()),
                               WGS84_A + LARGEST_HEIGHT);
  for (const char* code : DATUMS) {
    SCOPED_TRACE(code);
    for (std::size_t n : testing::Block_Lengths(points.Size())) {
      Expect_Members(Shift(code), GetParam(), points, n, agreement);
    }
  }
}

TEST_P(Datum_Shift_Many_Test, HostilePointsInEveryLaneMatchTheMembers) {
  const Geodetic_Points points = Hostile_Points();
  const std::size_t n = points.Size();
  testing::Agreement agreement("datum_hostile_" + testing::Level_Name(GetParam()),
                               WGS84_A + LARGEST_HEIGHT);
  const reference::Datum_Shift shift = Shift("CCD");
  for (std::size_t turn = 0; turn < VECTOR_TILE; ++turn) {
    Expect_Members(shift, GetParam(), points.Rotated(turn), n, agreement);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, Datum_Shift_Many_Test,
                         ::testing::ValuesIn(testing::Supported_Levels()),
                         testing::Level_Test_Name);

}  // namespace
}  // namespace graticule
