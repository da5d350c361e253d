// What the tests of the array kernels share: the vector levels this machine
// runs, named for the test names, the block lengths that put a tile's edges
// everywhere, and blocks of geodetic points.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "common/angles.h"
#include "common/vector_math.h"
#include "support/formula_agreement.h"

namespace graticule::testing {

// Scalar, and every level up to the one the processor offers.
inline std::vector<Vector_Level> Supported_Levels() {
  std::vector<Vector_Level> levels = {Vector_Level::Scalar};
  const Vector_Level best = Detect_Vector_Level();
  if (best == Vector_Level::SSE2 || best == Vector_Level::AVX2)
    levels.push_back(Vector_Level::SSE2);
  if (best == Vector_Level::AVX2) levels.push_back(Vector_Level::AVX2);
  return levels;
}

inline std::string Level_Name(Vector_Level level) {
  switch (level) {
    case Vector_Level::Scalar:
      return "Scalar";
    case Vector_Level::SSE2:
      return "SSE2";
    case Vector_Level::AVX2:
      return "AVX2";
  }
  return "Unknown";
}

// The name of a parameterised test's level.
inline std::string Level_Test_Name(const ::testing::TestParamInfo<Vector_Level>& info) {
  return Level_Name(info.param);
}

// Empty, one point, a tile short, whole, one over, and several with a tail.
inline std::vector<std::size_t> Block_Lengths(std::size_t largest) {
  std::vector<std::size_t> lengths;
  for (std::size_t n : {std::size_t{0}, std::size_t{1}, VECTOR_TILE - 1, VECTOR_TILE,
                        VECTOR_TILE + 1, 3 * VECTOR_TILE + 5, largest}) {
    if (n <= largest) lengths.push_back(n);
  }
  return lengths;
}

// Inputs every check must refuse, whatever it bounds.
inline std::vector<double> Non_Finite_Values() { return {NAN, -NAN, INFINITY, -INFINITY}; }

// Geodetic points (radians, metres), structure-of-arrays.
struct Geodetic_Points {
  std::vector<double> latitude, longitude, height;

  void Add(double lat, double lon, double h) {
    latitude.push_back(lat);
    longitude.push_back(lon);
    height.push_back(h);
  }
  std::size_t Size() const { return latitude.size(); }
  // The block turned by `turn` places: over VECTOR_TILE turns every point
  // passes through every lane of a tile.
  Geodetic_Points Rotated(std::size_t turn) const {
    Geodetic_Points rotated;
    for (std::size_t i = 0; i < Size(); ++i) {
      const std::size_t k = (i + turn) % Size();
      rotated.Add(latitude[k], longitude[k], height[k]);
    }
    return rotated;
  }
};

// x and the doubles either side of it.
inline std::vector<double> Around(double x) {
  return {std::nextafter(x, -INFINITY), x, std::nextafter(x, INFINITY)};
}

// Points every geodetic check must refuse (a non-finite latitude,
// longitude, height or all three), and the doubles either side of each of
// the latitudes, longitudes and heights given, the other two ordinary.
inline Geodetic_Points Hostile_Geodetic_Points(std::initializer_list<double> latitudes,
                                               std::initializer_list<double> longitudes,
                                               std::initializer_list<double> heights) {
  Geodetic_Points points;
  for (double bad : Non_Finite_Values()) {
    points.Add(bad, 3.0 * DEG_TO_RAD, 0.0);
    points.Add(45.0 * DEG_TO_RAD, bad, 0.0);
    points.Add(45.0 * DEG_TO_RAD, 3.0 * DEG_TO_RAD, bad);
    points.Add(bad, bad, bad);
  }
  for (double edge : latitudes) {
    for (double latitude : Around(edge)) points.Add(latitude, 10.0 * DEG_TO_RAD, 100.0);
  }
  for (double edge : longitudes) {
    for (double longitude : Around(edge)) points.Add(-30.0 * DEG_TO_RAD, longitude, -100.0);
  }
  for (double edge : heights) {
    for (double height : Around(edge)) points.Add(52.0 * DEG_TO_RAD, -1.5 * DEG_TO_RAD, height);
  }
  return points;
}

// count random points a little beyond every range (latitudes past the
// poles, longitudes past -180 and 360 degrees) with heights from -10 km to
// largest_height, one lane in eight drawn from `hostile` instead, so that
// tiles mix valid and invalid lanes.
inline Geodetic_Points Random_Block(const Geodetic_Points& hostile, int count,
                                    double largest_height) {
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> latitude(-91.0 * DEG_TO_RAD, 91.0 * DEG_TO_RAD);
  std::uniform_real_distribution<double> longitude(-181.0 * DEG_TO_RAD, 361.0 * DEG_TO_RAD);
  std::uniform_real_distribution<double> height(-1e4, largest_height);
  std::uniform_int_distribution<std::size_t> pick(0, hostile.Size() - 1);
  Geodetic_Points points;
  for (int i = 0; i < count; ++i) {
    if (random() % 8 == 0) {
      const std::size_t k = pick(random);
      points.Add(hostile.latitude[k], hostile.longitude[k], hostile.height[k]);
    } else {
      points.Add(latitude(random), longitude(random), height(random));
    }
  }
  return points;
}

// A projection's array forward, many(n, latitude, longitude, easting,
// northing, bits), against its Forward on every block length of `points`:
// the same bits, and where Forward projects (no bit but those of
// `warnings`), the same point within 1e-9 m or four ulps of the magnitude
// of the coordinates the conversion works with at that point,
// scale(easting, northing). The largest difference in metres and in those
// ulps are recorded as the test's properties.
template <class Projection, class Scale, class Many>
void Expect_Forward_Blocks(const std::string& name, const Projection& projection, uint32_t warnings,
                           const Geodetic_Points& points, Scale scale, Many many) {
  const std::size_t size = points.Size();
  std::vector<double> scalar_e(size, -1.0);
  std::vector<double> scalar_n(size, -1.0);
  std::vector<uint32_t> scalar_bits(size);
  for (std::size_t i = 0; i < size; ++i) {
    scalar_bits[i] =
        projection.Forward(points.latitude[i], points.longitude[i], &scalar_e[i], &scalar_n[i]);
  }
  double largest_metres = 0.0;
  double largest_ulps = 0.0;
  for (std::size_t n : Block_Lengths(size)) {
    std::vector<double> e(n, -1.0);
    std::vector<double> nn(n, -1.0);
    std::vector<uint32_t> bits(n, ~0u);
    many(n, n ? points.latitude.data() : nullptr, n ? points.longitude.data() : nullptr, e.data(),
         nn.data(), bits.data());
    for (std::size_t i = 0; i < n; ++i) {
      const std::string where = name + " at (" + std::to_string(points.latitude[i]) + ", " +
                                std::to_string(points.longitude[i]) + ")";
      EXPECT_EQ(bits[i], scalar_bits[i]) << where;
      if (scalar_bits[i] & ~warnings) {
        EXPECT_TRUE(e[i] == -1.0 && nn[i] == -1.0) << where << ": outputs written";
        continue;
      }
      const double place = Last_Place(scale(scalar_e[i], scalar_n[i]));
      const double tolerance = std::max(METRES_TOLERANCE, 4.0 * place);
      for (const double difference :
           {std::fabs(e[i] - scalar_e[i]), std::fabs(nn[i] - scalar_n[i])}) {
        EXPECT_LE(difference, tolerance) << where;
        largest_metres = std::max(largest_metres, difference);
        largest_ulps = std::max(largest_ulps, difference / place);
      }
    }
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.3g", largest_metres);
  ::testing::Test::RecordProperty(name + "_largest_metres", text);
  std::snprintf(text, sizeof text, "%.3g", largest_ulps);
  ::testing::Test::RecordProperty(name + "_largest_ulps", text);
}

// Eastings and northings (metres), structure-of-arrays.
struct Projected_Points {
  std::vector<double> easting, northing;

  void Add(double e, double n) {
    easting.push_back(e);
    northing.push_back(n);
  }
  std::size_t Size() const { return easting.size(); }
  // As Geodetic_Points::Rotated.
  Projected_Points Rotated(std::size_t turn) const {
    Projected_Points rotated;
    for (std::size_t i = 0; i < Size(); ++i) {
      const std::size_t k = (i + turn) % Size();
      rotated.Add(easting[k], northing[k]);
    }
    return rotated;
  }
};

// The value where `changes` (false at lo, true at hi) turns, to the last
// bit, by halving.
template <class Changes>
double Turning_Point(double lo, double hi, Changes changes) {
  for (int halving = 0; halving < 80; ++halving) {
    const double middle = 0.5 * (lo + hi);
    (changes(middle) ? hi : lo) = middle;
  }
  return hi;
}

// x and the eight doubles either side of it.
inline std::vector<double> Ulps_Around(double x) {
  double below = x;
  for (int step = 0; step < 8; ++step) below = std::nextafter(below, -INFINITY);
  std::vector<double> values;
  for (int step = 0; step <= 16; ++step, below = std::nextafter(below, INFINITY)) {
    values.push_back(below);
  }
  return values;
}

// Points every inverse's window must refuse (a non-finite easting,
// northing or both, about the false origin (fe, fn)), and the doubles either
// side of each of the eastings given (at northing fn) and of the northings
// given (at easting fe).
inline Projected_Points Hostile_Projected_Points(double fe, double fn,
                                                 const std::vector<double>& eastings,
                                                 const std::vector<double>& northings) {
  Projected_Points points;
  for (double bad : Non_Finite_Values()) {
    points.Add(bad, fn);
    points.Add(fe, bad);
    points.Add(bad, bad);
  }
  for (double edge : eastings) {
    for (double e : Around(edge)) points.Add(e, fn);
  }
  for (double edge : northings) {
    for (double n : Around(edge)) points.Add(fe, n);
  }
  return points;
}

// count random points over the window of half-widths half_e and half_n
// about (fe, fn) and a twentieth beyond it each way, one lane in eight drawn
// from `hostile` instead, so that tiles mix valid and invalid lanes.
inline Projected_Points Random_Projected_Block(const Projected_Points& hostile, int count,
                                               double fe, double fn, double half_e,
                                               double half_n) {
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> easting(fe - 1.05 * half_e, fe + 1.05 * half_e);
  std::uniform_real_distribution<double> northing(fn - 1.05 * half_n, fn + 1.05 * half_n);
  std::uniform_int_distribution<std::size_t> pick(0, hostile.Size() - 1);
  Projected_Points points;
  for (int i = 0; i < count; ++i) {
    if (random() % 8 == 0) {
      const std::size_t k = pick(random);
      points.Add(hostile.easting[k], hostile.northing[k]);
    } else {
      points.Add(easting(random), northing(random));
    }
  }
  return points;
}

// A projection's array inverse, many(n, easting, northing, latitude,
// longitude, bits), against its Inverse on every block length of `points`:
// the same bits; where Inverse writes its outputs (no bit but those of
// `warnings`) the same point within 1e-15 rad, the longitude along the
// parallel; elsewhere the outputs left as they were. The largest
// differences are recorded as the test's properties.
template <class Projection, class Many>
void Expect_Inverse_Blocks(Agreement& agreement, const Projection& projection, uint32_t warnings,
                           const Projected_Points& points, Many many) {
  const std::size_t size = points.Size();
  std::vector<double> scalar_lat(size, -1.0);
  std::vector<double> scalar_lon(size, -1.0);
  std::vector<uint32_t> scalar_bits(size);
  for (std::size_t i = 0; i < size; ++i) {
    scalar_bits[i] =
        projection.Inverse(points.easting[i], points.northing[i], &scalar_lat[i], &scalar_lon[i]);
  }
  for (std::size_t n : Block_Lengths(size)) {
    std::vector<double> lat(n, -1.0);
    std::vector<double> lon(n, -1.0);
    std::vector<uint32_t> bits(n, ~0u);
    many(n, n ? points.easting.data() : nullptr, n ? points.northing.data() : nullptr, lat.data(),
         lon.data(), bits.data());
    for (std::size_t i = 0; i < n; ++i) {
      agreement.At(points.easting[i], points.northing[i]);
      agreement.Bits(scalar_bits[i], bits[i]);
      if (scalar_bits[i] & ~warnings) {
        EXPECT_TRUE(lat[i] == -1.0 && lon[i] == -1.0) << agreement.Where("outputs written");
        continue;
      }
      agreement.Geodetic(scalar_lat[i], scalar_lon[i], lat[i], lon[i]);
    }
  }
}

}  // namespace graticule::testing

namespace graticule {

// A parameterised test prints its level by name.
inline void PrintTo(Vector_Level level, std::ostream* out) { *out << testing::Level_Name(level); }

}  // namespace graticule
