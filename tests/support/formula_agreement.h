// What the tests of the faster formulations share: a record of how far a
// conversion evaluated by its fast form strays from its literal form, point
// by point, and dense grids of inputs that hold their end points and the
// neighbours of those.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/angles.h"

namespace graticule::testing {

// The two forms agree within 1e-9 m and 1e-15 rad. Metres are also allowed
// four units in the last place of the largest coordinate the conversion
// works with (its `scale`): beyond 2^23 m neighbouring doubles lie 1.9e-9 m
// apart, and the literal form's own sums round by that much at every step.
// Longitudes are compared along the parallel (times cos latitude), where a
// longitude next to a pole holds fewer digits than the ground needs.
constexpr double METRES_TOLERANCE = 1e-9;
constexpr double RADIANS_TOLERANCE = 1e-15;

inline double Last_Place(double x) {
  const double magnitude = std::fabs(x);
  return std::nextafter(magnitude, INFINITY) - magnitude;
}

class Agreement {
 public:
  Agreement(std::string name, double scale)
      : name_(std::move(name)),
        metres_tolerance_(std::max(METRES_TOLERANCE, 4.0 * Last_Place(scale))) {}
  // The largest differences, for the test's report.
  ~Agreement() {
    ::testing::Test::RecordProperty(name_ + "_points", std::to_string(points_));
    ::testing::Test::RecordProperty(name_ + "_largest_metres", Text(largest_metres_));
    ::testing::Test::RecordProperty(name_ + "_largest_radians", Text(largest_radians_));
  }

  // The input point that a failure names, set before its comparisons.
  void At(double x, double y) {
    x_ = x;
    y_ = y;
  }
  // The status bits of the point.
  void Bits(uint32_t literal, uint32_t fast) {
    ++points_;
    EXPECT_EQ(fast, literal) << Where("bits");
  }
  void Metres(double literal, double fast, const char* what) {
    Compare(literal, fast, metres_tolerance_, &largest_metres_, what);
  }
  void Radians(double literal, double fast, const char* what) {
    Compare(literal, fast, RADIANS_TOLERANCE, &largest_radians_, what);
  }
  void Geodetic(double literal_latitude, double literal_longitude, double fast_latitude,
                double fast_longitude) {
    Radians(literal_latitude, fast_latitude, "latitude");
    const double along_parallel =
        Wrap_Longitude(fast_longitude - literal_longitude) * std::cos(literal_latitude);
    Radians(0.0, along_parallel, "longitude along the parallel");
  }
  std::string Where(const char* what) const {
    char text[128];
    std::snprintf(text, sizeof text, " at (%.17g, %.17g) ", x_, y_);
    return name_ + text + what;
  }

 private:
  static std::string Text(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", x);
    return text;
  }
  void Compare(double literal, double fast, double tolerance, double* largest,
               const char* what) {
    if (std::isnan(literal) || std::isnan(fast)) {
      EXPECT_EQ(std::isnan(fast), std::isnan(literal)) << Where(what);
      return;
    }
    const double difference = std::fabs(fast - literal);
    *largest = std::max(*largest, difference);
    if (!(difference <= tolerance)) {
      ADD_FAILURE() << Where(what) << ": literal " << literal << ", fast " << fast
                    << ", tolerance " << tolerance;
    }
  }

  std::string name_;
  double metres_tolerance_;
  double x_ = 0.0;
  double y_ = 0.0;
  long points_ = 0;
  double largest_metres_ = 0.0;
  double largest_radians_ = 0.0;
};

// An inverse's window checks as the modules write them: the easting within
// false_easting +- half_width_e and the northing within false_northing +-
// half_width_n, each failure its bit.
inline uint32_t Window_Bits(double easting, double northing, double false_easting,
                            double false_northing, double half_width_e, double half_width_n,
                            uint32_t easting_bit, uint32_t northing_bit) {
  uint32_t bits = 0;
  if (!(false_easting - half_width_e <= easting && easting <= false_easting + half_width_e)) {
    bits |= easting_bit;
  }
  if (!(false_northing - half_width_n <= northing && northing <= false_northing + half_width_n)) {
    bits |= northing_bit;
  }
  return bits;
}

// Both forms of a conversion over every point of xs x ys but those `skip`
// names: the same bits, and wherever the bits let outputs be written (no
// bit but those of `warnings`), `outputs(x, y, literal, fast)` compares the
// two pairs of outputs.
template <class Literal, class Fast, class Skip, class Outputs>
void Sweep(Agreement& agreement, const std::vector<double>& xs, const std::vector<double>& ys,
           uint32_t warnings, Literal literal, Fast fast, Skip skip, Outputs outputs) {
  for (double x : xs) {
    for (double y : ys) {
      if (skip(x, y)) continue;
      double literal_out[2] = {0.0, 0.0};
      double fast_out[2] = {0.0, 0.0};
      const uint32_t literal_bits = literal(x, y, &literal_out[0], &literal_out[1]);
      const uint32_t fast_bits = fast(x, y, &fast_out[0], &fast_out[1]);
      agreement.At(x, y);
      agreement.Bits(literal_bits, fast_bits);
      if (!(literal_bits & ~warnings)) outputs(x, y, literal_out, fast_out);
    }
  }
}

// A forward conversion over latitudes x longitudes: the literal form as a
// function of its value, `literal_form(literal, latitude, longitude, &easting,
// &northing)`, against the fast value's Forward.
template <class Literal_Form, class Value>
void Sweep_Forward(Agreement& agreement, const std::vector<double>& latitudes,
                   const std::vector<double>& longitudes, uint32_t warnings,
                   Literal_Form literal_form, const Value& literal, const Value& fast) {
  Sweep(
      agreement, latitudes, longitudes, warnings,
      [&](double lat, double lon, double* e, double* n) {
        return literal_form(literal, lat, lon, e, n);
      },
      [&](double lat, double lon, double* e, double* n) { return fast.Forward(lat, lon, e, n); },
      [](double, double) { return false; },
      [&](double, double, const double* literal_out, const double* fast_out) {
        agreement.Metres(literal_out[0], fast_out[0], "easting");
        agreement.Metres(literal_out[1], fast_out[1], "northing");
      });
}

// An inverse over eastings x northings, the same way. Where `trusted` (given
// the point and the literal outputs) says the literal form is no inverse
// there, the fast form's outputs need only lie in range. Returns how many
// points had their outputs compared.
template <class Literal_Form, class Value, class Skip, class Trusted>
long Sweep_Inverse(Agreement& agreement, const std::vector<double>& eastings,
                   const std::vector<double>& northings, uint32_t warnings,
                   Literal_Form literal_form, const Value& literal, const Value& fast, Skip skip,
                   Trusted trusted) {
  long compared = 0;
  Sweep(
      agreement, eastings, northings, warnings,
      [&](double e, double n, double* lat, double* lon) {
        return literal_form(literal, e, n, lat, lon);
      },
      [&](double e, double n, double* lat, double* lon) { return fast.Inverse(e, n, lat, lon); },
      skip,
      [&](double e, double n, const double* literal_out, const double* fast_out) {
        if (trusted(e, n, literal_out[0], literal_out[1])) {
          ++compared;
          agreement.Geodetic(literal_out[0], literal_out[1], fast_out[0], fast_out[1]);
        } else {
          EXPECT_TRUE(std::fabs(fast_out[0]) <= PI_OVER_2 && std::fabs(fast_out[1]) <= PI)
              << agreement.Where("outputs out of range");
        }
      });
  return compared;
}

// An inverse's literal form trusted at every point.
inline bool Everywhere(double, double, double, double) { return true; }

// count + 1 values from lo to hi, both included, and the neighbours of each
// end on both sides.
inline std::vector<double> Dense(double lo, double hi, int count) {
  std::vector<double> values;
  for (int i = 0; i <= count; ++i) values.push_back(lo + (hi - lo) * i / count);
  values.back() = hi;
  for (double end : {lo, hi}) {
    values.push_back(std::nextafter(end, -INFINITY));
    values.push_back(std::nextafter(end, INFINITY));
  }
  return values;
}

}  // namespace graticule::testing
