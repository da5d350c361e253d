// The grid modules as values: a value made on another value's ellipsoid has
// the bits of one made from the axes, UTM and UPS hold exactly the
// projections they used to set per point, values of one module do not
// interfere, and a failed Make leaves its value as it was.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "common/angles.h"
#include "grids/polar_stereographic.h"
#include "grids/transverse_mercator.h"
#include "grids/ups.h"
#include "grids/utm.h"

namespace graticule::grids {
namespace {

// Multiplies before dividing. The tests compare bits, and another order could change the last bit
// of an angle, such as the zone meridians that must match those made inside the UTM value.
double Rad(double degrees) { return degrees * PI / 180.0; }

struct Ellipsoid {
  const char* name;
  double a, inv_f;
};

const Ellipsoid ELLIPSOIDS[] = {
    {"WGS 84", WGS84_A, 298.257223563},
    {"Airy", 6377563.396, 299.3249646},
    {"International", 6378388.0, 297.0},
    {"Clarke 1866", 6378206.4, 294.9786982},
    {"Bessel", 6377397.155, 299.1528128},
};

// Compares the stored bytes, which is stricter than ==: zeros of opposite sign differ, and a NaN
// equals a copy of itself. For a struct this takes in all its fields and any padding.
template <typename T>
bool Same_Bits(const T& x, const T& y) {
  return std::memcmp(&x, &y, sizeof(T)) == 0;
}

// For two doubles this overload is preferred to the template, so the explicit argument is what
// reaches the template instead of calling this function again.
bool Same_Bits(double x, double y) { return Same_Bits<double>(x, y); }

// Latitudes -80 to 84 and longitudes -180 to 177 degrees, in radians.
std::vector<std::pair<double, double>> Grid_Points() {
  // The steps give 26 latitudes, the last 82.5 degrees, and 32 longitudes, the last 170.3, or 832
  // points in all.
  std::vector<std::pair<double, double>> points;
  for (double lat = -80.0; lat <= 84.0; lat += 6.5) {
    for (double lon = -180.0; lon < 180.0; lon += 11.3) points.emplace_back(Rad(lat), Rad(lon));
  }
  return points;
}

// The rows include meridians past 180 degrees, an origin close to the pole and scale factors from
// 0.3 to 3.0, so that the two ways of making a value are compared on unusual parameters as well as
// common ones.
struct Origin {
  double origin_latitude, central_meridian;  // degrees
  double false_easting, false_northing, scale_factor;
};

const Origin ORIGINS[] = {
    {0.0, 0.0, 0.0, 0.0, 1.0},           {49.0, -2.0, 400000.0, -100000.0, 0.9996012717},
    {-35.0, 300.0, 0.0, 0.0, 0.3},       {89.99, 183.0, 500000.0, 10000000.0, 3.0},
    {-12.5, -180.0, 1e6, -2e6, 0.9996},
};

TEST(TransverseMercatorValue, MadeOnAnEllipsoidHasTheBitsOfOneMadeFromItsAxes) {
  for (const Ellipsoid& e : ELLIPSOIDS) {
    // The donor has its own origin, false origin and scale factor, none of which matches a row
    // below. If Make_Transverse_Mercator_On took over more than the ellipsoid, the bits would
    // differ.
    Transverse_Mercator ellipsoid;
    ASSERT_EQ(Make_Transverse_Mercator(e.a, 1.0 / e.inv_f, Rad(10.0), Rad(20.0), 1.0, 2.0, 0.5,
                                       &ellipsoid),
              0u);
    for (const Origin& o : ORIGINS) {
      // For the origin at 89.99 degrees the radians are written out, so they do not depend on the
      // rounding in Rad. The exact comparison of doubles works because the row holds the same
      // literal.
      const double lat0 = o.origin_latitude == 89.99 ? 1.570621793869697 : Rad(o.origin_latitude);
      Transverse_Mercator from_axes, on;
      ASSERT_EQ(Make_Transverse_Mercator(e.a, 1.0 / e.inv_f, lat0, Rad(o.central_meridian),
                                         o.false_easting, o.false_northing, o.scale_factor,
                                         &from_axes),
                0u);
      ASSERT_EQ(Make_Transverse_Mercator_On(ellipsoid, lat0, Rad(o.central_meridian),
                                            o.false_easting, o.false_northing, o.scale_factor,
                                            &on),
                0u);
      // Compares the whole values, so constants that no conversion in this test uses are covered
      // too.
      EXPECT_TRUE(Same_Bits(from_axes, on)) << e.name << " " << o.origin_latitude;
      // A value made on one made so itself serves as well.
      Transverse_Mercator again;
      ASSERT_EQ(Make_Transverse_Mercator_On(on, lat0, Rad(o.central_meridian), o.false_easting,
                                            o.false_northing, o.scale_factor, &again),
                0u);
      EXPECT_TRUE(Same_Bits(from_axes, again)) << e.name << " " << o.origin_latitude;
    }
  }
}

// The zones are the projections UTM set per point before it held them: the
// constants have the bits of a projection made from the axes, and every
// point projects as the module setter and conversions gave it.
TEST(UTMValue, ZonesAreTheProjectionsOnceSetPerPoint) {
  const std::vector<std::pair<double, double>> points = Grid_Points();
  for (const Ellipsoid& e : ELLIPSOIDS) {
    const double f = 1.0 / e.inv_f;
    UTM utm;
    ASSERT_EQ(Make_UTM(e.a, f, 0, &utm), 0u);
    for (int32_t zone = 1; zone <= 60; ++zone) {
      // Meridians run from 0 to 360 degrees: zone 31 gives 3 and zone 60 gives 177, while zone 1
      // gives 183 instead of -177 and zone 30 gives 357. Using the negative form would name the
      // same meridian but store other bits.
      const double meridian = Rad(zone >= 31 ? 6 * zone - 183 : 6 * zone + 177);
      for (int south = 0; south < 2; ++south) {
        Transverse_Mercator made;
        ASSERT_EQ(Make_Transverse_Mercator(e.a, f, 0.0, meridian, 500000.0, south ? 1e7 : 0.0,
                                           0.9996, &made),
                  0u);
        // Zones are numbered from 1 but stored from index 0; the second index is 0 for north and 1
        // for south, where the false northing is 10,000,000 m.
        EXPECT_TRUE(Same_Bits(made, utm.zones[zone - 1][south])) << e.name << " " << zone;
      }
    }
    for (const auto& [lat, lon] : points) {
      int32_t zone = 0;
      char hemisphere = 0;
      double easting = 0, northing = 0;
      utm.Forward(lat, lon, &zone, &hemisphere, &easting, &northing);
      // The zone picks the meridian for the reference projection, so the test stops here if
      // Forward left it at 0.
      ASSERT_GE(zone, 1);
      const double meridian = Rad(zone >= 31 ? 6 * zone - 183 : 6 * zone + 177);
      // The module functions hold one projection at a time. It is set from the zone and hemisphere
      // that Forward chose, and it serves both the forward and the inverse conversion below, so no
      // other setter call may come between them.
      ASSERT_EQ(Set_Transverse_Mercator_Parameters(e.a, f, 0.0, meridian, 500000.0,
                                                   hemisphere == 'S' ? 1e7 : 0.0, 0.9996),
                0u);
      double x = 0, y = 0;
      Convert_Geodetic_To_Transverse_Mercator(lat, lon, &x, &y);
      EXPECT_TRUE(Same_Bits(easting, x) && Same_Bits(northing, y)) << e.name << " " << lat;

      double back_lat = 0, back_lon = 0, tm_lat = 0, tm_lon = 0;
      // Both inverses get equal input, since easting and northing were just found to have the bits
      // of x and y. A difference here therefore comes from the inverse itself.
      utm.Inverse(zone, hemisphere, easting, northing, &back_lat, &back_lon);
      Convert_Transverse_Mercator_To_Geodetic(x, y, &tm_lat, &tm_lon);
      EXPECT_TRUE(Same_Bits(back_lat, tm_lat) && Same_Bits(back_lon, tm_lon))
          << e.name << " " << lat;
    }
  }
}

// Each cap is the projection with the grid's false origin; its forward has
// the bits of the projection about a zero origin with the false origin
// added after, as the grid once computed it.
TEST(UPSValue, CapsAreTheProjectionsOnceSetPerPoint) {
  constexpr double TRUE_SCALE = 1.4157155848011311;  // 81.114528 degrees
  for (const Ellipsoid& e : ELLIPSOIDS) {
    const double f = 1.0 / e.inv_f;
    UPS ups;
    ASSERT_EQ(Make_UPS(e.a, f, &ups), 0u);
    for (double lat = 83.75; lat <= 90.0; lat += 0.25) {
      for (double lon = -180.0; lon <= 180.0; lon += 7.7) {
        // Runs the same latitudes at both poles; the sign is also applied to the latitude of true
        // scale, which selects the pole of the module's projection.
        for (const double sign : {1.0, -1.0}) {
          const double phi = sign * Rad(lat);
          char hemisphere = 0;
          double easting = 0, northing = 0;
          ASSERT_EQ(ups.Forward(phi, Rad(lon), &hemisphere, &easting, &northing), 0u);
          // The false origin is left at zero here and added in the comparison, because adding
          // 2,000,000 as a separate last step fixes the rounding that the grid must reproduce.
          ASSERT_EQ(Set_Polar_Stereo_Parameters(e.a, f, sign * TRUE_SCALE, 0.0, 0.0, 0.0), 0u);
          double x = 0, y = 0;
          ASSERT_EQ(Convert_Geodetic_To_Polar_Stereo(phi, Rad(lon), &x, &y), 0u);
          EXPECT_TRUE(Same_Bits(easting, x + 2000000.0) && Same_Bits(northing, y + 2000000.0))
              << e.name << " " << phi << " " << lon;

          // The inverse reads grid coordinates that include the false origin, so the module has to
          // be set again with 2,000,000 m on both axes. This must follow the forward check, as it
          // replaces the parameters used there.
          ASSERT_EQ(Set_Polar_Stereo_Parameters(e.a, f, sign * TRUE_SCALE, 0.0, 2e6, 2e6), 0u);
          double back_lat = 0, back_lon = 0, ps_lat = 0, ps_lon = 0;
          ups.Inverse(hemisphere, easting, northing, &back_lat, &back_lon);
          Convert_Polar_Stereo_To_Geodetic(easting, northing, &ps_lat, &ps_lon);
          EXPECT_TRUE(Same_Bits(back_lat, ps_lat) && Same_Bits(back_lon, ps_lon))
              << e.name << " " << phi << " " << lon;
        }
      }
    }
  }
}

// Two values of a module with other parameters, used alternately, give what
// the module setter and conversions give for each.
TEST(GridValues, TwoValuesUsedAlternatelyDoNotInterfere) {
  constexpr double AIRY_A = 6377563.396;
  const double airy_f = 1.0 / 299.3249646;
  // The paired rows differ in ellipsoid and in their other parameters, so a constant shared
  // between two values would show up in the results of one of them.
  const struct {
    double a, f, origin_latitude, central_meridian, false_easting, false_northing, scale_factor;
  } tm_rows[2] = {{WGS84_A, WGS84_F, 0.0, Rad(9.0), 5e5, 0.0, 0.9996},
                  {AIRY_A, airy_f, Rad(49.0), Rad(-2.0), 4e5, -1e5, 0.9996012717}};
  const struct {
    double a, f, latitude_of_true_scale, longitude_down_from_pole, false_easting, false_northing;
  } ps_rows[2] = {{WGS84_A, WGS84_F, Rad(71.0), Rad(30.0), 1e5, 2e5},
                  {AIRY_A, airy_f, Rad(-90.0), Rad(-45.0), 0.0, 0.0}};
  // Override 0 lets the point choose its zone; the second row forces zone 31 for every longitude,
  // which brings refusals into the comparison.
  const struct {
    double a, f;
    int32_t override_zone;
  } utm_rows[2] = {{WGS84_A, WGS84_F, 0}, {AIRY_A, airy_f, 31}};

  Transverse_Mercator tm[2];
  Polar_Stereo ps[2];
  UTM utm[2];
  UPS ups[2];
  // Both values of each kind are made before any conversion, so that making the second one has the
  // chance to disturb the first.
  for (int i = 0; i < 2; ++i) {
    const auto& t = tm_rows[i];
    ASSERT_EQ(Make_Transverse_Mercator(t.a, t.f, t.origin_latitude, t.central_meridian,
                                       t.false_easting, t.false_northing, t.scale_factor, &tm[i]),
              0u);
    const auto& p = ps_rows[i];
    ASSERT_EQ(Make_Polar_Stereo(p.a, p.f, p.latitude_of_true_scale, p.longitude_down_from_pole,
                                p.false_easting, p.false_northing, &ps[i]),
              0u);
    ASSERT_EQ(Make_UTM(utm_rows[i].a, utm_rows[i].f, utm_rows[i].override_zone, &utm[i]), 0u);
    ASSERT_EQ(Make_UPS(utm_rows[i].a, utm_rows[i].f, &ups[i]), 0u);
  }

  // Outputs start equal on both sides, so that one left unwritten on an
  // error compares equal too.
  struct Result {
    uint32_t bits = 0;
    int32_t zone = 0;
    char hemisphere = 0;
    double x = 0.0, y = 0.0;
    // Error bits are compared along with the outputs, so the two sides must refuse the same
    // points. The coordinates are compared by their bits, not by ==.
    bool operator==(const Result& r) const {
      return bits == r.bits && zone == r.zone && hemisphere == r.hemisphere &&
             Same_Bits(x, r.x) && Same_Bits(y, r.y);
    }
  };
  for (const auto& [lat, lon] : Grid_Points()) {
    // Alternating inside the point loop switches values on every step. The module holds a single
    // set of parameters per projection, so it must be set anew each time, while the values are
    // left alone.
    for (int i = 0; i < 2; ++i) {
      const auto& t = tm_rows[i];
      Set_Transverse_Mercator_Parameters(t.a, t.f, t.origin_latitude, t.central_meridian,
                                         t.false_easting, t.false_northing, t.scale_factor);
      const auto& p = ps_rows[i];
      Set_Polar_Stereo_Parameters(p.a, p.f, p.latitude_of_true_scale, p.longitude_down_from_pole,
                                  p.false_easting, p.false_northing);
      Set_UTM_Parameters(utm_rows[i].a, utm_rows[i].f, utm_rows[i].override_zone);
      Set_UPS_Parameters(utm_rows[i].a, utm_rows[i].f);

      Result value, legacy;
      value.bits = tm[i].Forward(lat, lon, &value.x, &value.y);
      legacy.bits = Convert_Geodetic_To_Transverse_Mercator(lat, lon, &legacy.x, &legacy.y);
      EXPECT_TRUE(value == legacy) << "tm " << i << " " << lat << " " << lon;
      // Saved before the results are reset, because the reset clears the coordinates that the
      // inverse needs as input.
      const double easting = legacy.x, northing = legacy.y;
      value = legacy = Result();
      // For an inverse, x receives the latitude and y the longitude.
      value.bits = tm[i].Inverse(easting, northing, &value.x, &value.y);
      legacy.bits = Convert_Transverse_Mercator_To_Geodetic(easting, northing, &legacy.x, &legacy.y);
      EXPECT_TRUE(value == legacy) << "tm inverse " << i << " " << lat << " " << lon;

      // Moves the latitude into the hemisphere of the projection's pole: 4.5 degrees stays as it
      // is for the row with true scale at 71 north and becomes -4.5 for the one at 90 south.
      const double polar_lat = ps[i].southern ? -std::fabs(lat) : std::fabs(lat);
      value = legacy = Result();
      value.bits = ps[i].Forward(polar_lat, lon, &value.x, &value.y);
      legacy.bits = Convert_Geodetic_To_Polar_Stereo(polar_lat, lon, &legacy.x, &legacy.y);
      EXPECT_TRUE(value == legacy) << "ps " << i << " " << lat << " " << lon;

      value = legacy = Result();
      value.bits = utm[i].Forward(lat, lon, &value.zone, &value.hemisphere, &value.x, &value.y);
      legacy.bits =
          Convert_Geodetic_To_UTM(lat, lon, &legacy.zone, &legacy.hemisphere, &legacy.x, &legacy.y);
      EXPECT_TRUE(value == legacy) << "utm " << i << " " << lat << " " << lon;

      // Squeezes the grid's latitudes into the polar caps. Latitude -80 becomes -82 and 82.5
      // becomes 85.875 degrees, with those near the equator landing near a pole.
      const double cap_lat = lat < 0.0 ? -PI_OVER_2 - lat / 10.0 : PI_OVER_2 - lat / 20.0;
      value = legacy = Result();
      value.bits = ups[i].Forward(cap_lat, lon, &value.hemisphere, &value.x, &value.y);
      legacy.bits = Convert_Geodetic_To_UPS(cap_lat, lon, &legacy.hemisphere, &legacy.x, &legacy.y);
      // Success is required as well as agreement, since the latitudes were chosen to lie in the
      // caps; the other comparisons accept matching errors.
      EXPECT_TRUE(value == legacy && value.bits == 0) << "ups " << i << " " << cap_lat;
    }
  }
}

// Forcing a zone per call is forcing it in the value.
TEST(UTMValue, ForwardInZoneIsTheForwardOfAValueWithThatOverride) {
  UTM plain;
  ASSERT_EQ(Make_UTM(WGS84_A, WGS84_F, 0, &plain), 0u);
  // Override 0 is included: it means no forced zone, and both forms must then choose the zone from
  // the point.
  for (int32_t override_zone = 0; override_zone <= 60; ++override_zone) {
    UTM forced;
    ASSERT_EQ(Make_UTM(WGS84_A, WGS84_F, override_zone, &forced), 0u);
    for (double lon = -180.0; lon <= 180.0; lon += 2.9) {
      // Latitude follows longitude from -60 to 60 degrees, so one loop covers both hemispheres.
      const double lat = Rad(lon / 3.0);
      int32_t zone[2] = {0, 0};
      char hemisphere[2] = {0, 0};
      double x[2] = {0, 0}, y[2] = {0, 0};
      // Many points lie far from the forced zone, so the returned bits are part of the comparison.
      // The outputs start at zero on both sides, and any left unwritten still compare equal.
      const uint32_t bits = forced.Forward(lat, Rad(lon), &zone[0], &hemisphere[0], &x[0], &y[0]);
      EXPECT_EQ(plain.Forward_In_Zone(override_zone, lat, Rad(lon), &zone[1], &hemisphere[1],
                                      &x[1], &y[1]),
                bits)
          << override_zone << " " << lon;
      EXPECT_TRUE(zone[0] == zone[1] && Same_Bits(x[0], x[1]) && Same_Bits(y[0], y[1]))
          << override_zone << " " << lon;
    }
  }
  int32_t zone = 0;
  char hemisphere = 0;
  double x = 0, y = 0;
  // The range of the zone, 0 to 60, is also checked per call, where no Make has vetted the number.
  EXPECT_EQ(plain.Forward_In_Zone(61, 0.1, 0.1, &zone, &hemisphere, &x, &y),
            UTM_ZONE_OVERRIDE_ERROR);
  EXPECT_EQ(plain.Forward_In_Zone(-1, 0.1, 0.1, &zone, &hemisphere, &x, &y),
            UTM_ZONE_OVERRIDE_ERROR);
}

// The bits a failed Make returns, with the value it was given checked to be
// byte for byte what it held before.
template <typename Value, typename Make>
uint32_t Bits_Leaving_The_Value(Value* value, Make make) {
  // Keeps a raw byte copy, so that a change to any field, or to padding, is noticed. The check
  // does not stop the test, and the caller still gets the bits to compare.
  unsigned char before[sizeof(Value)];
  std::memcpy(before, value, sizeof(Value));
  const uint32_t bits = make(value);
  EXPECT_EQ(std::memcmp(before, value, sizeof(Value)), 0);
  return bits;
}

TEST(GridValues, FailedMakeLeavesTheValue) {
  // The four values are made valid first, with parameters unlike those of the failing calls below,
  // so that a partial write would change their bytes.
  Transverse_Mercator tm;
  ASSERT_EQ(Make_Transverse_Mercator(WGS84_A, WGS84_F, 0.1, 0.2, 3.0, 4.0, 0.9, &tm), 0u);
  Polar_Stereo ps;
  ASSERT_EQ(Make_Polar_Stereo(WGS84_A, WGS84_F, -1.2, 0.3, 5.0, 6.0, &ps), 0u);
  UTM utm;
  ASSERT_EQ(Make_UTM(6378388.0, 1.0 / 297.0, 17, &utm), 0u);
  UPS ups;
  ASSERT_EQ(Make_UPS(6378388.0, 1.0 / 297.0, &ups), 0u);

  struct Case {
    const char* name;
    // The bits come from calls made while this table is being filled, so the check that the value
    // is unchanged runs then; the loop at the end compares the returned bits.
    uint32_t bits, expected;
  } cases[] = {
      {"tm, all NaN",
       Bits_Leaving_The_Value(&tm,
                              [](Transverse_Mercator* v) {
                                // NaN goes to the parameters that are range checked, and the false
                                // easting and northing are plain zeros.
                                return Make_Transverse_Mercator(NAN, NAN, NAN, NAN, 0, 0, NAN, v);
                              }),
       0x01F0},
      {"tm on an ellipsoid, bad origin",
       Bits_Leaving_The_Value(&tm,
                              [&tm](Transverse_Mercator* v) {
                                // The value is both the source of the ellipsoid and the target, so
                                // a failure must not damage its own input. It is still valid here
                                // because the row before left it unchanged. The meridian 6.3 is
                                // just over a full turn of about 6.283, and 0.29 is just under the
                                // scale factor 0.3 accepted in the origins table.
                                return Make_Transverse_Mercator_On(tm, NAN, 6.3, 0, 0, 0.29, v);
                              }),
       TRANMERC_ORIGIN_LAT_ERROR | TRANMERC_CENT_MER_ERROR | TRANMERC_SCALE_FACTOR_ERROR},
      {"ps, all NaN",
       Bits_Leaving_The_Value(
           &ps, [](Polar_Stereo* v) { return Make_Polar_Stereo(NAN, NAN, NAN, NAN, 0, 0, v); }),
       0x00CC},
      {"utm, override 61",
       Bits_Leaving_The_Value(&utm, [](UTM* v) { return Make_UTM(WGS84_A, WGS84_F, 61, v); }),
       UTM_ZONE_OVERRIDE_ERROR},
      {"utm, flattening",
       Bits_Leaving_The_Value(&utm, [](UTM* v) { return Make_UTM(WGS84_A, 1.0 / 249.0, 0, v); }),
       UTM_INV_F_ERROR},
      {"ups, a and NaN f",
       Bits_Leaving_The_Value(&ups, [](UPS* v) { return Make_UPS(-1.0, NAN, v); }),
       UPS_A_ERROR | UPS_INV_F_ERROR},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bits, c.expected) << c.name;
}

}  // namespace
}  // namespace graticule::grids
