#include "grids/utm_many.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "support/formula_agreement.h"
#include "support/vector_levels.h"

namespace graticule {
namespace {

constexpr double MIN_LAT = -1.4049900478554351;  // -80.5 degrees
constexpr double MAX_LAT = 1.4748032179352084;   // 84.5 degrees
// Northings reach 1e7 m: four units in its last place are the guard.
constexpr double LARGEST_COORDINATE = 1e7;

double Rad(double degrees) { return degrees * PI / 180.0; }

grids::UTM Make(double a, double f, int32_t override_zone) {
  grids::UTM utm;
  EXPECT_EQ(grids::Make_UTM(a, f, override_zone, &utm), 0u);
  return utm;
}

// Forward_Many at `level` on the first n points against Forward on each:
// the same bits, zone and hemisphere, eastings and northings within the
// guard, and every output Forward leaves alone left alone.
void Expect_Forward(const grids::UTM& utm, Vector_Level level, const std::vector<double>& lat,
                    const std::vector<double>& lon, std::size_t n, testing::Agreement& agreement) {
  std::vector<int32_t> zone(n, -1);
  std::vector<char> hemisphere(n, '?');
  std::vector<double> easting(n, -1.0);
  std::vector<double> northing(n, -1.0);
  std::vector<uint32_t> bits(n, ~0u);
  grids::Forward_Many(utm, level, n, n ? lat.data() : nullptr, n ? lon.data() : nullptr,
                      zone.data(), hemisphere.data(), easting.data(), northing.data(), bits.data());
  for (std::size_t i = 0; i < n; ++i) {
    int32_t scalar_zone = -1;
    char scalar_hemisphere = '?';
    double scalar_easting = -1.0;
    double scalar_northing = -1.0;
    const uint32_t scalar_bits = utm.Forward(lat[i], lon[i], &scalar_zone, &scalar_hemisphere,
                                             &scalar_easting, &scalar_northing);
    agreement.At(lat[i], lon[i]);
    agreement.Bits(scalar_bits, bits[i]);
    EXPECT_EQ(zone[i], scalar_zone) << agreement.Where("zone");
    EXPECT_EQ(hemisphere[i], scalar_hemisphere) << agreement.Where("hemisphere");
    agreement.Metres(scalar_easting, easting[i], "easting");
    agreement.Metres(scalar_northing, northing[i], "northing");
  }
}

// Every block length, from the empty block to the whole.
void Expect_Forward_Blocks(const grids::UTM& utm, Vector_Level level,
                           const std::vector<double>& lat, const std::vector<double>& lon,
                           testing::Agreement& agreement) {
  for (std::size_t n : testing::Block_Lengths(lat.size())) {
    Expect_Forward(utm, level, lat, lon, n, agreement);
  }
}

// Points each check must refuse or must just let through, and the corners
// of the zones and of the Norway and Svalbard exceptions with the doubles
// either side of them.
void Hostile_Points(std::vector<double>* lat, std::vector<double>* lon) {
  const auto add = [&](double latitude, double longitude) {
    lat->push_back(latitude);
    lon->push_back(longitude);
  };
  for (double bad : testing::Non_Finite_Values()) {
    add(bad, Rad(3.0));
    add(Rad(45.0), bad);
    add(bad, bad);
  }
  for (double edge : {MIN_LAT, MAX_LAT, PI_OVER_2, -PI_OVER_2, 0.0, -0.0, -1e-300, 1e300}) {
    for (double latitude : testing::Around(edge)) add(latitude, Rad(10.0));
  }
  for (double edge : {-PI, PI, TWO_PI, 0.0, 1e300, -1e300}) {
    for (double longitude : testing::Around(edge)) add(Rad(-30.0), longitude);
  }
  for (int boundary = -180; boundary <= 360; boundary += 6) {
    for (double longitude : testing::Around(Rad(boundary))) add(Rad(1.0), longitude);
  }
  for (double corner_lat : {56.0, 63.0, 64.0, 72.0, 84.0}) {
    for (double corner_lon : {0.0, 3.0, 9.0, 12.0, 21.0, 33.0, 42.0}) {
      for (double latitude : testing::Around(Rad(corner_lat))) {
        for (double longitude : testing::Around(Rad(corner_lon))) add(latitude, longitude);
      }
    }
  }
}

// Points whose easting lies a few units in the last place either side of the
// grid's edges at 100 and 900 km, found on the scalar path by halving: the
// kernels' nanometres must not move a point across.
void Window_Edge_Points(const grids::UTM& utm, std::vector<double>* lat, std::vector<double>* lon) {
  for (double latitude : {Rad(0.5), Rad(-0.5), Rad(40.0), Rad(-60.0), Rad(80.0)}) {
    for (double edge_easting : {100000.0, 900000.0}) {
      // Zone 31 forced on zone 32's points and 30's reaches past both edges.
      double inside = Rad(3.0);
      double outside = edge_easting > 500000.0 ? Rad(11.9) : Rad(-5.9);
      for (int halving = 0; halving < 80; ++halving) {
        const double middle = 0.5 * (inside + outside);
        int32_t zone = 0;
        char hemisphere = 0;
        double e = 0.0;
        double n = 0.0;
        const uint32_t bits = utm.Forward(latitude, middle, &zone, &hemisphere, &e, &n);
        (bits & UTM_EASTING_ERROR ? outside : inside) = middle;
      }
      double longitude = inside;
      for (int step = 0; step < 8; ++step) longitude = std::nextafter(longitude, -INFINITY);
      for (int step = 0; step < 16; ++step) {
        lat->push_back(latitude);
        lon->push_back(longitude);
        longitude = std::nextafter(longitude, INFINITY);
      }
    }
  }
}

class Utm_Many_Test : public ::testing::TestWithParam<Vector_Level> {};

TEST_P(Utm_Many_Test, RandomBlocksWithHostileLanesMatchForward) {
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> latitude(Rad(-82.0), Rad(86.0));
  std::uniform_real_distribution<double> longitude(Rad(-182.0), Rad(362.0));
  std::vector<double> hostile_lat;
  std::vector<double> hostile_lon;
  Hostile_Points(&hostile_lat, &hostile_lon);
  std::uniform_int_distribution<std::size_t> pick(0, hostile_lat.size() - 1);
  std::vector<double> lat;
  std::vector<double> lon;
  for (int i = 0; i < 3000; ++i) {
    // One lane in eight hostile, so that tiles mix valid and invalid lanes.
    if (random() % 8 == 0) {
      const std::size_t k = pick(random);
      lat.push_back(hostile_lat[k]);
      lon.push_back(hostile_lon[k]);
    } else {
      lat.push_back(latitude(random));
      lon.push_back(longitude(random));
    }
  }
  testing::Agreement agreement("utm_random_" + testing::Level_Name(GetParam()), LARGEST_COORDINATE);
  for (int32_t override_zone : {0, 31, 1, 60}) {
    Expect_Forward_Blocks(Make(WGS84_A, WGS84_F, override_zone), GetParam(), lat, lon, agreement);
  }
  Expect_Forward_Blocks(Make(6378206.4, 1.0 / 294.9786982, 0), GetParam(), lat, lon, agreement);
}

TEST_P(Utm_Many_Test, HostilePointsInEveryLaneMatchForward) {
  std::vector<double> lat;
  std::vector<double> lon;
  Hostile_Points(&lat, &lon);
  testing::Agreement agreement("utm_hostile_" + testing::Level_Name(GetParam()),
                               LARGEST_COORDINATE);
  for (int32_t override_zone : {0, 32, 1}) {
    const grids::UTM utm = Make(WGS84_A, WGS84_F, override_zone);
    // Rotating the block puts every point in every lane of a tile.
    for (std::size_t shift = 0; shift < VECTOR_TILE; ++shift) {
      std::vector<double> rotated_lat(lat.begin() + shift, lat.end());
      std::vector<double> rotated_lon(lon.begin() + shift, lon.end());
      rotated_lat.insert(rotated_lat.end(), lat.begin(), lat.begin() + shift);
      rotated_lon.insert(rotated_lon.end(), lon.begin(), lon.begin() + shift);
      Expect_Forward(utm, GetParam(), rotated_lat, rotated_lon, rotated_lat.size(), agreement);
    }
  }
}

TEST_P(Utm_Many_Test, PointsAtTheWindowEdgesGetForwardsBits) {
  const grids::UTM utm = Make(WGS84_A, WGS84_F, 31);
  std::vector<double> lat;
  std::vector<double> lon;
  Window_Edge_Points(utm, &lat, &lon);
  testing::Agreement agreement("utm_edges_" + testing::Level_Name(GetParam()), LARGEST_COORDINATE);
  Expect_Forward(utm, GetParam(), lat, lon, lat.size(), agreement);
}

TEST_P(Utm_Many_Test, OverrideBeyondTheZonesFailsEveryPoint) {
  grids::UTM utm = Make(WGS84_A, WGS84_F, 0);
  utm.override_zone = 61;
  const std::vector<double> lat(VECTOR_TILE + 3, Rad(10.0));
  const std::vector<double> lon(VECTOR_TILE + 3, Rad(10.0));
  testing::Agreement agreement("utm_override_" + testing::Level_Name(GetParam()),
                               LARGEST_COORDINATE);
  Expect_Forward(utm, GetParam(), lat, lon, lat.size(), agreement);
}

// Points of the inverse, structure-of-arrays.
struct Grid_Points {
  std::vector<int32_t> zone;
  std::vector<char> hemisphere;
  std::vector<double> easting, northing;
  void Add(int32_t z, char h, double e, double n) {
    zone.push_back(z);
    hemisphere.push_back(h);
    easting.push_back(e);
    northing.push_back(n);
  }
  std::size_t Size() const { return zone.size(); }
};

// Inverse_Many at `level` on the first n points against Inverse on each:
// the same bits and, where they are 0, the same point within 1e-15 rad.
void Expect_Inverse(const grids::UTM& utm, Vector_Level level, const Grid_Points& points,
                    std::size_t n, testing::Agreement& agreement) {
  std::vector<double> lat(n, -1.0);
  std::vector<double> lon(n, -1.0);
  std::vector<uint32_t> bits(n, ~0u);
  grids::Inverse_Many(utm, level, n, n ? points.zone.data() : nullptr,
                      n ? points.hemisphere.data() : nullptr, n ? points.easting.data() : nullptr,
                      n ? points.northing.data() : nullptr, lat.data(), lon.data(), bits.data());
  for (std::size_t i = 0; i < n; ++i) {
    double scalar_lat = -1.0;
    double scalar_lon = -1.0;
    const uint32_t scalar_bits =
        utm.Inverse(points.zone[i], points.hemisphere[i], points.easting[i], points.northing[i],
                    &scalar_lat, &scalar_lon);
    agreement.At(points.easting[i], points.northing[i]);
    agreement.Bits(scalar_bits, bits[i]);
    if (scalar_bits == 0) agreement.Geodetic(scalar_lat, scalar_lon, lat[i], lon[i]);
  }
}

using testing::Turning_Point;

// Inputs each check must refuse or just let through, and points a few ulps
// either side of where the scalar inverse's bits change (the distortion
// warning, the latitude limits) or its longitude wraps through 180 degrees.
Grid_Points Hostile_Grid_Points(const grids::UTM& utm) {
  Grid_Points points;
  for (int32_t zone : {-5, 0, 1, 30, 60, 61}) {
    for (char hemisphere : {'N', 'S', 'n', 'X', '\0'}) points.Add(zone, hemisphere, 6e5, 4e6);
  }
  for (double bad : testing::Non_Finite_Values()) {
    points.Add(31, 'N', bad, 4e6);
    points.Add(31, 'S', 6e5, bad);
  }
  for (double edge : {1e5, 9e5, 5e5, 5e5 + 1e-4, 5e5 - 1e-4}) {
    for (double e : testing::Around(edge)) points.Add(17, 'S', e, 5e6);
  }
  for (double edge : {0.0, 1e7, 9.999e6, 1e3}) {
    for (double n : testing::Around(edge)) {
      points.Add(44, 'N', 5.5e5, n);
      points.Add(44, 'S', 4.5e5, n);
    }
  }
  const auto bits = [&](int32_t zone, char hemisphere, double e, double n) {
    double lat = 0.0;
    double lon = 0.0;
    return utm.Inverse(zone, hemisphere, e, n, &lat, &lon);
  };
  const auto longitude = [&](int32_t zone, double e, double n) {
    double lat = 0.0;
    double lon = 0.0;
    utm.Inverse(zone, 'N', e, n, &lat, &lon);
    return lon;
  };
  const auto ulps_around = [&](int32_t zone, char hemisphere, double e, double n, bool along_e) {
    double& moving = along_e ? e : n;
    for (int step = 0; step < 8; ++step) moving = std::nextafter(moving, -INFINITY);
    for (int step = 0; step < 16; ++step) {
      points.Add(zone, hemisphere, e, n);
      moving = std::nextafter(moving, INFINITY);
    }
  };
  // The warning 9 degrees off the meridian, near 80 degrees north.
  ulps_around(31, 'N', Turning_Point(5e5, 9e5, [&](double e) { return bits(31, 'N', e, 8.9e6); }),
              8.9e6, true);
  // 84.5 degrees north and 80.5 south on the meridian.
  ulps_around(31, 'N', 5e5,
              Turning_Point(9e6, 1e7, [&](double n) { return bits(31, 'N', 5e5, n); }), false);
  ulps_around(31, 'S', 5e5,
              Turning_Point(5e6, 0.0, [&](double n) { return bits(31, 'S', 5e5, n); }), false);
  // 180 degrees east of zone 60's meridian and west of zone 1's.
  ulps_around(60, 'N',
              Turning_Point(5e5, 9e5, [&](double e) { return longitude(60, e, 1e6) < 0.0; }), 1e6,
              true);
  ulps_around(1, 'N', Turning_Point(5e5, 1e5, [&](double e) { return longitude(1, e, 1e6) > 0.0; }),
              1e6, true);
  return points;
}

TEST_P(Utm_Many_Test, InverseOfRandomBlocksWithHostileLanesMatchesInverse) {
  std::mt19937_64 random(17);
  std::uniform_int_distribution<int32_t> zone(1, 60);
  std::uniform_real_distribution<double> easting(5e4, 9.5e5);
  std::uniform_real_distribution<double> northing(-1e5, 1.01e7);
  const grids::UTM utm = Make(WGS84_A, WGS84_F, 0);
  const Grid_Points hostile = Hostile_Grid_Points(utm);
  std::uniform_int_distribution<std::size_t> pick(0, hostile.Size() - 1);
  Grid_Points points;
  for (int i = 0; i < 3000; ++i) {
    if (random() % 8 == 0) {
      const std::size_t k = pick(random);
      points.Add(hostile.zone[k], hostile.hemisphere[k], hostile.easting[k], hostile.northing[k]);
    } else {
      points.Add(zone(random), random() % 2 ? 'N' : 'S', easting(random), northing(random));
    }
  }
  testing::Agreement agreement("utm_inverse_random_" + testing::Level_Name(GetParam()),
                               LARGEST_COORDINATE);
  for (const grids::UTM& value : {utm, Make(6378206.4, 1.0 / 294.9786982, 0)}) {
    for (std::size_t n : testing::Block_Lengths(points.Size())) {
      Expect_Inverse(value, GetParam(), points, n, agreement);
    }
  }
}

TEST_P(Utm_Many_Test, InverseOfHostilePointsInEveryLaneMatchesInverse) {
  const grids::UTM utm = Make(WGS84_A, WGS84_F, 0);
  const Grid_Points points = Hostile_Grid_Points(utm);
  const std::size_t n = points.Size();
  testing::Agreement agreement("utm_inverse_hostile_" + testing::Level_Name(GetParam()),
                               LARGEST_COORDINATE);
  // Rotating the block puts every point in every lane of a tile.
  for (std::size_t shift = 0; shift < VECTOR_TILE; ++shift) {
    Grid_Points rotated;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t k = (i + shift) % n;
      rotated.Add(points.zone[k], points.hemisphere[k], points.easting[k], points.northing[k]);
    }
    Expect_Inverse(utm, GetParam(), rotated, n, agreement);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, Utm_Many_Test, ::testing::ValuesIn(testing::Supported_Levels()),
                         testing::Level_Test_Name);

}  // namespace
}  // namespace graticule
