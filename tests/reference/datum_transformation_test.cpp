#include "reference/datum_transformation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <cstdio>
#include <string>

#include "common/angles.h"
#include "common/checks.h"
#include "frames/geocentric.h"
#include "reference/datum_table.h"
#include "reference/ellipsoid_table.h"
#include "support/test_support.h"

#ifdef GRATICULE_HAVE_PROJ
#include <proj.h>
#endif

namespace graticule {
namespace {

constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
constexpr double ARC_SECOND = PI / (180.0 * 3600.0);
// The geocentric module's closed-form inverse is good to a few millimetres
// near the surface; the geocentric routes inherit that.
constexpr double GEOCENTRIC_TOLERANCE = 0.01;
constexpr double GEOCENTRIC_ANGLE_TOLERANCE = GEOCENTRIC_TOLERANCE / WGS84_A;

// The ellipsoids of the fixture tables, with inverse flattening.
struct Ellipsoid_Row {
  const char* name;
  const char* code;
  double a;
  double rf;
};

const Ellipsoid_Row ELLIPSOIDS[] = {
    {"WGS 84", "WE", 6378137.0, 298.257223563},
    {"WGS 72", "WD", 6378135.0, 298.26},
    {"Clarke 1866", "CC", 6378206.4, 294.978698214},
    {"International 1924", "IN", 6378388.0, 297.0},
    {"Bessel 1841", "BR", 6377397.155, 299.1528128},
};

const Ellipsoid_Row& Ellipsoid(const char* code) {
  for (const Ellipsoid_Row& e : ELLIPSOIDS) {
    if (std::string(e.code) == code) return e;
  }
  return ELLIPSOIDS[0];
}

// Seven-parameter datums: translations in metres, rotations in arc-seconds,
// scale as a difference from 1.
struct Seven_Row {
  const char* code;
  const char* ellipsoid;
  double dx, dy, dz, rx, ry, rz, scale;
};

const Seven_Row SEVEN_PARAM[] = {
    {"EUR7", "IN", -102.0, -102.0, -129.0, 0.413, -0.184, 0.385, 2.4664e-6},
    {"BES7", "BR", 598.1, 73.7, 418.2, 0.202, 0.045, -2.455, 6.7e-6},
};

// Three-parameter datums, standard errors in metres (-1 unknown).
struct Three_Row {
  const char* code;
  const char* ellipsoid;
  double dx, sx, dy, sy, dz, sz;
};

const Three_Row THREE_PARAM[] = {
    {"CLK", "CC", -8.0, 3.0, 160.0, 3.0, 176.0, 3.0},
    {"UNK", "IN", -87.0, -1.0, -98.0, -1.0, -121.0, -1.0},
    {"ANI", "BR", 653.0, 5.0, -212.0, 10.0, 449.0, 4.0},
    // Its ellipsoid is not in the table: listed, but it cannot shift.
    {"NOE", "ZZ", 10.0, 5.0, 10.0, 5.0, 10.0, 5.0},
};

// Writes the three table files in their record formats into a temporary
// directory and loads both tables from it.
class DatumShift : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string ellipsoids, seven, three;
    char line[160];
    for (const Ellipsoid_Row& e : ELLIPSOIDS) {
      std::snprintf(line, sizeof line, "%-29s  %-2s %11.3f %12.4f %13.9f \n", e.name, e.code, e.a,
                    e.a * (1.0 - 1.0 / e.rf), e.rf);
      ellipsoids += line;
    }
    for (const Seven_Row& d : SEVEN_PARAM) {
      std::snprintf(line, sizeof line, "%s \"Seven %s\" %s %.4f %.4f %.4f %.4f %.4f %.4f %.10f\n",
                    d.code, d.code, d.ellipsoid, d.dx, d.dy, d.dz, d.rx, d.ry, d.rz, d.scale);
      seven += line;
    }
    for (const Three_Row& d : THREE_PARAM) {
      std::snprintf(line, sizeof line,
                    "%s \"Three %s\" %s %.1f %.1f %.1f %.1f %.1f %.1f -90 90 -180 180\n", d.code,
                    d.code, d.ellipsoid, d.dx, d.sx, d.dy, d.sy, d.dz, d.sz);
      three += line;
    }
    testing::Write_File(dir_.file("ellips.dat"), ellipsoids);
    testing::Write_File(dir_.file("7_param.dat"), seven);
    testing::Write_File(dir_.file("3_param.dat"), three);
    testing::Use_Data_Directory(dir_.path());
    ASSERT_EQ(Initialize_Ellipsoids(), 0u);
    ASSERT_EQ(Initialize_Datums(), 0u);
  }

  static int32_t Index(const char* code) {
    int32_t index = 0;
    EXPECT_EQ(Datum_Index(code, &index), 0u) << code;
    return index;
  }

  static int32_t Count() {
    int32_t count = 0;
    Datum_Count(&count);
    return count;
  }

 private:
  testing::Temp_Dir dir_;
};

#ifdef GRATICULE_HAVE_PROJ

struct Proj {
  explicit Proj(const std::string& definition)
      : pj(proj_create(PJ_DEFAULT_CTX, definition.c_str())) {}
  ~Proj() { proj_destroy(pj); }
  PJ_COORD Trans(PJ_DIRECTION direction, double a, double b, double c) const {
    return proj_trans(pj, direction, proj_coord(a, b, c, 0));
  }
  PJ* pj;
};

std::string Format(const char* format, double a, double b, double c = 0.0, double d = 0.0,
                   double e = 0.0, double f = 0.0, double g = 0.0) {
  char text[320];
  std::snprintf(text, sizeof text, format, a, b, c, d, e, f, g);
  return text;
}

std::string Ellipsoid_Arguments(const Ellipsoid_Row& e) {
  return Format(" +a=%.17g +rf=%.17g", e.a, e.rf);
}

const Ellipsoid_Row& WGS84 = ELLIPSOIDS[0];

// Longitudes compared across the wrap: PROJ returns them within [-pi, pi],
// this system keeps the caller's side of pi.
double Longitude_Difference(double a, double b) { return Wrap_Longitude(a - b); }

// Geodetic points for the shifts, radians and metres.
struct Point {
  const char* name;
  double latitude;
  double longitude;
  double height;
};

const Point POINTS[] = {
    {"equator", 0.0, 0.0, 0.0},
    {"mid_north_east", 0.8, 0.2, 250.0},
    {"south_west", -0.6, -2.0, -30.0},
    {"longitude_above_pi", 0.3, 4.5, 1200.0},
    {"near_antimeridian", -0.2, PI, 10.0},
    {"high_latitude", 1.5, -0.7, 0.0},
};

// The standard Molodensky formulas are PROJ's "molodensky" operation
// (without +abridged): source ellipsoid a and 1/f, da and df the target's
// minus the source's, and the translation. The shift back to the datum is
// the same operation from WGS 84 with the translation negated.
TEST_F(DatumShift, ThreeParameterShiftsMatchProjMolodensky) {
  for (const Three_Row& d : THREE_PARAM) {
    if (std::string(d.code) == "NOE") continue;
    const Ellipsoid_Row& e = Ellipsoid(d.ellipsoid);
    const int32_t index = Index(d.code);
    const double da = WGS84.a - e.a;
    const double df = 1.0 / WGS84.rf - 1.0 / e.rf;
    Proj to(Format("+proj=molodensky +a=%.17g +rf=%.17g +da=%.17g +df=%.17g +dx=%.17g "
                   "+dy=%.17g +dz=%.17g",
                   e.a, e.rf, da, df, d.dx, d.dy, d.dz));
    Proj from(Format("+proj=molodensky +a=%.17g +rf=%.17g +da=%.17g +df=%.17g +dx=%.17g "
                     "+dy=%.17g +dz=%.17g",
                     WGS84.a, WGS84.rf, -da, -df, -d.dx, -d.dy, -d.dz));
    ASSERT_NE(to.pj, nullptr);
    ASSERT_NE(from.pj, nullptr);
    for (const Point& p : POINTS) {
      SCOPED_TRACE(std::string(d.code) + " " + p.name);
      const double lon = Wrap_Longitude(p.longitude);
      double lat = 0.0, out_lon = 0.0, h = 0.0;
      ASSERT_EQ(Shift_Geodetic_To_WGS84(index, p.latitude, p.longitude, p.height, &lat, &out_lon,
                                        &h),
                0u);
      PJ_COORD expected = to.Trans(PJ_FWD, lon, p.latitude, p.height);
      EXPECT_NEAR(lat, expected.lpz.phi, 1e-12);
      EXPECT_NEAR(Longitude_Difference(out_lon, expected.lpz.lam), 0.0, 1e-12);
      EXPECT_NEAR(h, expected.lpz.z, 1e-6);

      ASSERT_EQ(Shift_Geodetic_From_WGS84(p.latitude, p.longitude, p.height, index, &lat,
                                          &out_lon, &h),
                0u);
      expected = from.Trans(PJ_FWD, lon, p.latitude, p.height);
      EXPECT_NEAR(lat, expected.lpz.phi, 1e-12);
      EXPECT_NEAR(Longitude_Difference(out_lon, expected.lpz.lam), 0.0, 1e-12);
      EXPECT_NEAR(h, expected.lpz.z, 1e-6);
    }
  }
}

// This system's rotation terms (X' = X + dx + Y rz - Z ry + X s, ...) are
// the coordinate-frame convention of PROJ's helmert; the position-vector
// convention would need every rotation negated. PROJ applies the scale as
// (1 + s) times the rotated vector, which differs from the sum here only by
// products of scale and rotation (well under a millimetre). Rotations go to
// PROJ in arc-seconds, the scale in parts per million.
std::string Helmert(const Seven_Row& d) {
  return Format(" +proj=helmert +x=%.17g +y=%.17g +z=%.17g +rx=%.17g +ry=%.17g +rz=%.17g",
                d.dx, d.dy, d.dz, d.rx, d.ry, d.rz) +
         Format(" +s=%.17g +convention=coordinate_frame", d.scale * 1e6, 0.0);
}

const double GEOCENTRIC_POINTS[][3] = {
    {4000000.0, 300000.0, 4900000.0}, {-2500000.0, -4700000.0, -3400000.0},
    {6378000.0, 0.0, 0.0},           {0.0, 0.0, 6357000.0}};

TEST_F(DatumShift, SevenParameterGeocentricShiftsMatchProjHelmert) {
  for (const Seven_Row& d : SEVEN_PARAM) {
    const int32_t index = Index(d.code);
    Proj helmert(Helmert(d));
    ASSERT_NE(helmert.pj, nullptr);
    for (const auto& p : GEOCENTRIC_POINTS) {
      SCOPED_TRACE(d.code);
      double x = 0.0, y = 0.0, z = 0.0;
      ASSERT_EQ(Shift_Geocentric_To_WGS84(index, p[0], p[1], p[2], &x, &y, &z), 0u);
      const PJ_COORD forward = helmert.Trans(PJ_FWD, p[0], p[1], p[2]);
      EXPECT_NEAR(x, forward.xyz.x, 1e-3);
      EXPECT_NEAR(y, forward.xyz.y, 1e-3);
      EXPECT_NEAR(z, forward.xyz.z, 1e-3);

      // The way back only reverses the signs, a first-order inverse: against
      // PROJ's exact inverse, and on a round trip, it leaves second-order
      // residuals (rotation times translation: centimetres at most here).
      ASSERT_EQ(Shift_Geocentric_From_WGS84(p[0], p[1], p[2], index, &x, &y, &z), 0u);
      const PJ_COORD inverse = helmert.Trans(PJ_INV, p[0], p[1], p[2]);
      EXPECT_NEAR(x, inverse.xyz.x, 0.02);
      EXPECT_NEAR(y, inverse.xyz.y, 0.02);
      EXPECT_NEAR(z, inverse.xyz.z, 0.02);
      double bx = 0.0, by = 0.0, bz = 0.0;
      ASSERT_EQ(Shift_Geocentric_To_WGS84(index, x, y, z, &bx, &by, &bz), 0u);
      const double residual = std::sqrt((bx - p[0]) * (bx - p[0]) + (by - p[1]) * (by - p[1]) +
                                        (bz - p[2]) * (bz - p[2]));
      EXPECT_GT(residual, 0.0);
      EXPECT_LT(residual, 0.02);
    }
  }
}

TEST_F(DatumShift, SevenParameterGeodeticShiftsMatchProjPipeline) {
  for (const Seven_Row& d : SEVEN_PARAM) {
    const Ellipsoid_Row& e = Ellipsoid(d.ellipsoid);
    const int32_t index = Index(d.code);
    Proj pipeline("+proj=pipeline +step +proj=cart" + Ellipsoid_Arguments(e) + " +step" +
                  Helmert(d) + " +step +inv +proj=cart" + Ellipsoid_Arguments(WGS84));
    ASSERT_NE(pipeline.pj, nullptr);
    for (const Point& p : POINTS) {
      SCOPED_TRACE(std::string(d.code) + " " + p.name);
      double lat = 0.0, lon = 0.0, h = 0.0;
      ASSERT_EQ(Shift_Geodetic_To_WGS84(index, p.latitude, p.longitude, p.height, &lat, &lon, &h),
                0u);
      const PJ_COORD expected = pipeline.Trans(PJ_FWD, p.longitude, p.latitude, p.height);
      EXPECT_NEAR(lat, expected.lpz.phi, GEOCENTRIC_ANGLE_TOLERANCE);
      EXPECT_NEAR(Longitude_Difference(lon, expected.lpz.lam), 0.0, GEOCENTRIC_ANGLE_TOLERANCE);
      EXPECT_NEAR(h, expected.lpz.z, GEOCENTRIC_TOLERANCE);
    }
  }
}

// Beyond 89.75 degrees the three-parameter shift goes through geocentric
// coordinates, and stays finite up to the pole; the result is compared as
// a geocentric position, since longitude means little there.
TEST_F(DatumShift, PolarThreeParameterShiftsGoThroughGeocentric) {
  const Three_Row& d = THREE_PARAM[0];
  const Ellipsoid_Row& e = Ellipsoid(d.ellipsoid);
  const int32_t index = Index(d.code);
  Proj to_wgs84("+proj=pipeline +step +proj=cart" + Ellipsoid_Arguments(e) +
                Format(" +step +proj=helmert +x=%.17g +y=%.17g +z=%.17g", d.dx, d.dy, d.dz) +
                " +step +inv +proj=cart" + Ellipsoid_Arguments(WGS84));
  Proj cart("+proj=cart" + Ellipsoid_Arguments(WGS84));
  ASSERT_NE(to_wgs84.pj, nullptr);
  const double latitudes[] = {1.5664330036649106 + 1e-9, 1.568, PI_OVER_2, -1.567, -PI_OVER_2};
  for (const double latitude : latitudes) {
    SCOPED_TRACE(latitude);
    double lat = 0.0, lon = 0.0, h = 0.0;
    ASSERT_EQ(Shift_Geodetic_To_WGS84(index, latitude, 0.4, 100.0, &lat, &lon, &h), 0u);
    ASSERT_TRUE(Is_Finite(lat) && Is_Finite(lon) && Is_Finite(h));
    const PJ_COORD expected = to_wgs84.Trans(PJ_FWD, 0.4, latitude, 100.0);
    const PJ_COORD want = cart.Trans(PJ_FWD, expected.lpz.lam, expected.lpz.phi, expected.lpz.z);
    const PJ_COORD got = cart.Trans(PJ_FWD, lon, lat, h);
    EXPECT_NEAR(got.xyz.x, want.xyz.x, GEOCENTRIC_TOLERANCE);
    EXPECT_NEAR(got.xyz.y, want.xyz.y, GEOCENTRIC_TOLERANCE);
    EXPECT_NEAR(got.xyz.z, want.xyz.z, GEOCENTRIC_TOLERANCE);
  }
}

// At the limit itself the Molodensky formulas still apply, to PROJ's
// precision; the geocentric route would differ from them by millimetres.
TEST_F(DatumShift, MolodenskyAppliesAtThePolarLimit) {
  const Three_Row& d = THREE_PARAM[2];
  const Ellipsoid_Row& e = Ellipsoid(d.ellipsoid);
  const int32_t index = Index(d.code);
  Proj to(Format("+proj=molodensky +a=%.17g +rf=%.17g +da=%.17g +df=%.17g +dx=%.17g "
                 "+dy=%.17g +dz=%.17g",
                 e.a, e.rf, WGS84.a - e.a, 1.0 / WGS84.rf - 1.0 / e.rf, d.dx, d.dy, d.dz));
  for (const double latitude : {1.5664330036649106, -1.5664330036649106}) {
    double lat = 0.0, lon = 0.0, h = 0.0;
    ASSERT_EQ(Shift_Geodetic_To_WGS84(index, latitude, 1.0, 0.0, &lat, &lon, &h), 0u);
    const PJ_COORD expected = to.Trans(PJ_FWD, 1.0, latitude, 0.0);
    EXPECT_NEAR(lat, expected.lpz.phi, 1e-13);
    EXPECT_NEAR(lon, expected.lpz.lam, 1e-12);
    EXPECT_NEAR(h, expected.lpz.z, 1e-6);
  }
}

#else

TEST(DatumTransformation, ProjComparisons) { GTEST_SKIP() << "PROJ not available"; }

#endif

TEST_F(DatumShift, ThreeParameterGeocentricShiftTranslates) {
  const int32_t index = Index("CLK");
  double x = 0.0, y = 0.0, z = 0.0;
  ASSERT_EQ(Shift_Geocentric_To_WGS84(index, 1000.0, 2000.0, 3000.0, &x, &y, &z), 0u);
  EXPECT_EQ(x, 1000.0 - 8.0);
  EXPECT_EQ(y, 2000.0 + 160.0);
  EXPECT_EQ(z, 3000.0 + 176.0);
  ASSERT_EQ(Shift_Geocentric_From_WGS84(1000.0, 2000.0, 3000.0, index, &x, &y, &z), 0u);
  EXPECT_EQ(x, 1000.0 + 8.0);
  EXPECT_EQ(y, 2000.0 - 160.0);
  EXPECT_EQ(z, 3000.0 - 176.0);
}

TEST_F(DatumShift, WGS84PointsComeBackUnchanged) {
  const int32_t index = Index("WGE");
  const double lat = 0.7, lon = 4.0, h = 55.0;
  double out[3] = {0.0, 0.0, 0.0};
  ASSERT_EQ(Shift_Geodetic_To_WGS84(index, lat, lon, h, &out[0], &out[1], &out[2]), 0u);
  EXPECT_EQ(out[0], lat);
  EXPECT_EQ(out[1], lon);
  EXPECT_EQ(out[2], h);
  ASSERT_EQ(Shift_Geodetic_From_WGS84(lat, lon, h, index, &out[0], &out[1], &out[2]), 0u);
  EXPECT_EQ(out[0], lat);
  EXPECT_EQ(out[1], lon);
  EXPECT_EQ(out[2], h);
  ASSERT_EQ(Shift_Geocentric_To_WGS84(index, 1.0, 2.0, 3.0, &out[0], &out[1], &out[2]), 0u);
  EXPECT_EQ(out[0], 1.0);
  EXPECT_EQ(out[1], 2.0);
  EXPECT_EQ(out[2], 3.0);
}

// The WGS 72 formulas at latitudes where they reduce to their constant
// terms: at the equator the latitude moves by 4.5 m over the WGS 72 radius
// and the height by the axis difference and 1.4 m; at a pole only the
// height moves.
TEST_F(DatumShift, WGS72FormulasByTheirDefiningTerms) {
  const double a72 = 6378135.0, f72 = 1.0 / 298.26;
  const double a84 = WGS84_A, f84 = WGS84_F;
  struct Case {
    const char* name;
    double latitude;
    double dlat;
    double dh;
  };
  const Case cases[] = {
      {"equator", 0.0, 4.5 / a72, -(a84 - a72) + 1.4},
      {"north_pole", PI_OVER_2, 0.0, 4.5 + a72 * (f84 - f72) - (a84 - a72) + 1.4},
      {"south_pole", -PI_OVER_2, 0.0, -4.5 + a72 * (f84 - f72) - (a84 - a72) + 1.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double lat = 0.0, lon = 0.0, h = 0.0;
    ASSERT_EQ(Shift_WGS72_To_WGS84(c.latitude, 1.0, 10.0, &lat, &lon, &h), 0u);
    EXPECT_NEAR(lat - c.latitude, c.dlat, 1e-15);
    // 0.554 arc-seconds east.
    EXPECT_NEAR((lon - 1.0) / ARC_SECOND, 0.554, 1e-9);
    EXPECT_NEAR(h - 10.0, c.dh, 1e-9);
  }
  // Back again: the reverse formulas use the WGS 84 radius and opposite
  // constant terms.
  double lat = 0.0, lon = 0.0, h = 0.0;
  ASSERT_EQ(Shift_WGS84_To_WGS72(0.0, 1.0, 10.0, &lat, &lon, &h), 0u);
  EXPECT_NEAR(lat, -4.5 / a84, 1e-15);
  EXPECT_NEAR((lon - 1.0) / ARC_SECOND, -0.554, 1e-9);
  EXPECT_NEAR(h - 10.0, -(a72 - a84) - 1.4, 1e-9);
}

// A point at -180 degrees sent to WGS 72 used to come out below -pi and be
// refused by every output system; both WGS 72 formulas now wrap as the
// Molodensky shift does.
TEST_F(DatumShift, WGS72ShiftsWrapTheLongitude) {
  const int32_t wgs72 = Index("WGC");
  struct Case {
    const char* name;
    bool to_wgs84;
    double longitude;
    double expected;
  };
  const double shift = 0.554 * ARC_SECOND;
  const Case cases[] = {
      {"west_edge_to_wgs72", false, -PI, PI - shift},
      {"east_edge_to_wgs84", true, TWO_PI, shift},
      {"inside_stays", true, 3.0, 3.0 + shift},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double lat = 0.0, lon = 0.0, h = 0.0;
    const uint32_t bits =
        c.to_wgs84 ? Shift_Geodetic_To_WGS84(wgs72, 0.3, c.longitude, 0.0, &lat, &lon, &h)
                   : Shift_Geodetic_From_WGS84(0.3, c.longitude, 0.0, wgs72, &lat, &lon, &h);
    ASSERT_EQ(bits, 0u);
    EXPECT_TRUE(Valid_Longitude(lon));
    EXPECT_NEAR(lon, c.expected, 1e-12);
  }
}

TEST_F(DatumShift, WGS72GeocentricShiftRoundTrips) {
  const int32_t wgs72 = Index("WGC");
  for (const auto& p : {std::array<double, 3>{-4000000.0, 3000000.0, -3800000.0},
                        std::array<double, 3>{-6378000.0, -1.0, 10000.0}}) {
    double x = 0.0, y = 0.0, z = 0.0, bx = 0.0, by = 0.0, bz = 0.0;
    ASSERT_EQ(Shift_Geocentric_To_WGS84(wgs72, p[0], p[1], p[2], &x, &y, &z), 0u);
    // The longitude shift alone moves a point on the equator by about 17 m.
    EXPECT_GT(std::hypot(x - p[0], y - p[1]), 10.0);
    ASSERT_EQ(Shift_Geocentric_From_WGS84(x, y, z, wgs72, &bx, &by, &bz), 0u);
    // The reverse formulas are evaluated at the shifted point and on the
    // other radius, so they are not an exact inverse: centimetres remain.
    EXPECT_NEAR(bx, p[0], 0.05);
    EXPECT_NEAR(by, p[1], 0.05);
    EXPECT_NEAR(bz, p[2], 0.05);
  }
}

TEST(DatumTransformation, MolodenskyWithoutDeltasChangesNothing) {
  struct Case {
    const char* name;
    double latitude, longitude, height;
  };
  const Case cases[] = {
      {"origin", 0.0, 0.0, 0.0},           {"west_edge", 0.4, -PI, 10.0},
      {"beyond_pi", -0.4, 1.5 * PI, 5.0},  {"east_edge", 1.2, TWO_PI, -3.0},
      {"north_pole", PI_OVER_2, 2.0, 0.0}, {"south_pole", -PI_OVER_2, -1.0, 9.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double lat = 0.0, lon = 0.0, h = 0.0;
    ASSERT_EQ(Molodensky_Shift(WGS84_A, 0.0, WGS84_F, 0.0, 0.0, 0.0, 0.0, c.latitude, c.longitude,
                               c.height, &lat, &lon, &h),
              0u);
    EXPECT_EQ(lat, c.latitude);
    EXPECT_EQ(lon, c.longitude);
    EXPECT_EQ(h, c.height);
  }
}

// WGS 84's radius of curvature in the meridian at a latitude.
double Meridian_Radius(double latitude) {
  const double e2 = WGS84_F * (2.0 - WGS84_F);
  const double w = std::sqrt(1.0 - e2 * std::sin(latitude) * std::sin(latitude));
  return WGS84_A * (1.0 - e2) / (w * w * w);
}

// At the pole the Molodensky longitude term divides by cos(pi/2), which is
// not quite zero in floating point: a huge longitude used to be returned
// as a success. It is refused with the longitude bit. Next to the centre of
// meridian curvature the latitude term divides by Rm + h, near zero: a
// latitude of thousands of radians used to be returned as a success.
TEST(DatumTransformation, MolodenskyRefusesWhatItCannotShift) {
  struct Case {
    const char* name;
    double dx, latitude, longitude, height;
    uint32_t bits;
  };
  const Case cases[] = {
      {"pole", 100.0, PI_OVER_2, 0.5, 0.0, DATUM_LON_ERROR},
      {"centre_of_curvature", 100.0, 0.5, 0.5, 1e-3 - Meridian_Radius(0.5), DATUM_LAT_ERROR},
      {"past_the_south_pole", 100.0, 0.5, 0.5, 10.0 - Meridian_Radius(0.5), DATUM_LAT_ERROR},
      {"nan_latitude", 100.0, NAN_VALUE, 0.5, 0.0, DATUM_LAT_ERROR | DATUM_LON_ERROR},
      {"infinite_height", 100.0, 0.5, 0.5, INFINITY, DATUM_LAT_ERROR},
      {"nan_parameter", NAN_VALUE, 0.5, 0.5, 0.0, DATUM_LAT_ERROR | DATUM_LON_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double lat = 7.0, lon = 7.0, h = 7.0;
    EXPECT_EQ(Molodensky_Shift(WGS84_A, 10.0, WGS84_F, 1e-6, c.dx, 0.0, 0.0, c.latitude,
                               c.longitude, c.height, &lat, &lon, &h),
              c.bits);
    EXPECT_EQ(lat, 7.0);
    EXPECT_EQ(lon, 7.0);
    EXPECT_EQ(h, 7.0);
  }
}

// Before the datum table is loaded every shift reports it; the geodetic
// shifts used to return success without writing anything.
TEST(DatumTransformation, EveryOperationReportsAnUnloadedTable) {
  double x = 7.0, y = 7.0, z = 7.0, ce = 1.0, le = 1.0, se = 1.0;
  EXPECT_EQ(Shift_Geodetic_To_WGS84(1, 0.1, 0.1, 0.0, &x, &y, &z), DATUM_NOT_INITIALIZED_ERROR);
  EXPECT_EQ(Shift_Geodetic_From_WGS84(0.1, 0.1, 0.0, 1, &x, &y, &z), DATUM_NOT_INITIALIZED_ERROR);
  EXPECT_EQ(Shift_Geocentric_To_WGS84(1, 1.0, 1.0, 1.0, &x, &y, &z), DATUM_NOT_INITIALIZED_ERROR);
  EXPECT_EQ(Shift_Geocentric_From_WGS84(1.0, 1.0, 1.0, 1, &x, &y, &z),
            DATUM_NOT_INITIALIZED_ERROR);
  EXPECT_EQ(Datum_Shift_Error(1, 2, 0.0, 0.0, &ce, &le, &se), DATUM_NOT_INITIALIZED_ERROR);
  EXPECT_EQ(x, 7.0);
  EXPECT_EQ(y, 7.0);
  EXPECT_EQ(z, 7.0);
  EXPECT_EQ(ce, 1.0);
}

struct Refusal {
  const char* name;
  const char* datum;  // nullptr: an index past the end of the table
  double latitude, longitude, height;
  uint32_t to_bits;    // Shift_Geodetic_To_WGS84
  uint32_t from_bits;  // Shift_Geodetic_From_WGS84
};

const Refusal REFUSALS[] = {
    {"index_past_end", nullptr, 0.1, 0.1, 0.0, DATUM_INVALID_SRC_INDEX_ERROR,
     DATUM_INVALID_DEST_INDEX_ERROR},
    {"latitude", "CLK", 1.6, 0.1, 0.0, DATUM_LAT_ERROR, DATUM_LAT_ERROR},
    {"longitude", "EUR7", 0.1, -3.2, 0.0, DATUM_LON_ERROR, DATUM_LON_ERROR},
    {"index_and_range", nullptr, -1.6, 6.3, 0.0, 0x1900, 0x1A00},
    {"nan_latitude", "WGE", NAN_VALUE, 0.1, 0.0, DATUM_LAT_ERROR, DATUM_LAT_ERROR},
    {"infinite_longitude", "WGC", 0.1, INFINITY, 0.0, DATUM_LON_ERROR, DATUM_LON_ERROR},
    {"nan_height", "CLK", 0.1, 0.1, NAN_VALUE, DATUM_LAT_ERROR, DATUM_LAT_ERROR},
    // Used to shift every point to latitude 0, longitude 0 with success.
    {"missing_ellipsoid", "NOE", 0.1, 0.1, 0.0, DATUM_ELLIPSE_ERROR, DATUM_ELLIPSE_ERROR},
    {"missing_ellipsoid_polar", "NOE", 1.57, 0.1, 0.0, DATUM_ELLIPSE_ERROR, DATUM_ELLIPSE_ERROR},
};

TEST_F(DatumShift, GeodeticShiftsRefuseAndWriteNothing) {
  for (const Refusal& c : REFUSALS) {
    SCOPED_TRACE(c.name);
    const int32_t index = c.datum ? Index(c.datum) : Count() + 1;
    double lat = 7.0, lon = 7.0, h = 7.0;
    EXPECT_EQ(Shift_Geodetic_To_WGS84(index, c.latitude, c.longitude, c.height, &lat, &lon, &h),
              c.to_bits);
    EXPECT_EQ(
        Shift_Geodetic_From_WGS84(c.latitude, c.longitude, c.height, index, &lat, &lon, &h),
        c.from_bits);
    EXPECT_EQ(lat, 7.0);
    EXPECT_EQ(lon, 7.0);
    EXPECT_EQ(h, 7.0);
  }
  double lat = 7.0, lon = 7.0, h = 7.0;
  EXPECT_EQ(Shift_Geodetic_To_WGS84(0, 0.1, 0.1, 0.0, &lat, &lon, &h),
            DATUM_INVALID_SRC_INDEX_ERROR);
}

TEST_F(DatumShift, GeocentricShiftsRefuseAndWriteNothing) {
  const int32_t past_end = Count() + 1;
  const uint32_t range = DATUM_LAT_ERROR | DATUM_LON_ERROR;
  double x = 7.0, y = 7.0, z = 7.0;
  EXPECT_EQ(Shift_Geocentric_To_WGS84(past_end, 1.0, 1.0, 1.0, &x, &y, &z),
            DATUM_INVALID_SRC_INDEX_ERROR);
  EXPECT_EQ(Shift_Geocentric_From_WGS84(1.0, 1.0, 1.0, 0, &x, &y, &z),
            DATUM_INVALID_DEST_INDEX_ERROR);
  EXPECT_EQ(Shift_Geocentric_To_WGS84(Index("EUR7"), NAN_VALUE, 1.0, 1.0, &x, &y, &z), range);
  EXPECT_EQ(Shift_Geocentric_From_WGS84(1.0, 1.0, -INFINITY, Index("CLK"), &x, &y, &z), range);
  EXPECT_EQ(x, 7.0);
  EXPECT_EQ(y, 7.0);
  EXPECT_EQ(z, 7.0);
}

struct Accuracy_Case {
  const char* name;
  const char* input;
  const char* output;
  double latitude, longitude;
  double in[3];
  double out[3];
};

// sigma = (3, 3, 3) at latitude 0, longitude 0: sigma N = E = U = 3, so the
// datum contributes ce = 6.438, le = 4.9347, se = 7.5009.
const Accuracy_Case ACCURACY_CASES[] = {
    {"seven_to_seven_floor", "EUR7", "BES7", 0.3, 0.3, {0.5, 0.5, 0.5}, {1.0, 1.0, 1.0}},
    {"equal_indices_unchanged", "CLK", "CLK", 0.0, 0.0, {0.5, -1.0, 2.0}, {0.5, -1.0, 2.0}},
    {"three_sigma_example", "CLK", "WGE", 0.0, 0.0, {0.0, 0.0, 0.0}, {6.438, 4.9347, 7.5009}},
    {"three_sigma_output_side", "WGC", "CLK", 0.0, 0.0, {0.0, 0.0, 0.0},
     {6.438, 4.9347, 7.5009}},
    {"root_sum_square", "CLK", "EUR7", 0.0, 0.0, {2.0, 3.0, 4.0},
     {std::sqrt(4.0 + 6.438 * 6.438), std::sqrt(9.0 + 4.9347 * 4.9347),
      std::sqrt(16.0 + 7.5009 * 7.5009)}},
    {"unknown_sigma_input", "UNK", "WGE", 0.4, 0.4, {1.0, 1.0, 1.0}, {-1.0, -1.0, -1.0}},
    {"unknown_sigma_output", "EUR7", "UNK", 0.4, 0.4, {1.0, 1.0, 1.0}, {-1.0, -1.0, -1.0}},
    {"unknown_ce90", "CLK", "WGE", 0.0, 0.0, {-1.0, 2.0, 2.0}, {-1.0, -1.0, -1.0}},
    {"unknown_le90", "CLK", "WGE", 0.0, 0.0, {0.0, -1.0, 2.0}, {6.438, -1.0, -1.0}},
    {"unknown_se90", "CLK", "WGE", 0.0, 0.0, {0.0, 0.0, -1.0}, {6.438, 4.9347, -1.0}},
    {"nan_ce90_is_unknown", "CLK", "WGE", 0.0, 0.0, {NAN_VALUE, 1.0, 1.0}, {-1.0, -1.0, -1.0}},
};

TEST_F(DatumShift, DatumShiftErrorCombinesBothDatums) {
  for (const Accuracy_Case& c : ACCURACY_CASES) {
    SCOPED_TRACE(c.name);
    double ce = c.in[0], le = c.in[1], se = c.in[2];
    ASSERT_EQ(Datum_Shift_Error(Index(c.input), Index(c.output), c.latitude, c.longitude, &ce,
                                &le, &se),
              0u);
    EXPECT_NEAR(ce, c.out[0], 1e-9);
    EXPECT_NEAR(le, c.out[1], 1e-9);
    EXPECT_NEAR(se, c.out[2], 1e-9);
  }
}

// The north and east errors follow the axes of the standard errors: at
// latitude 90 degrees, longitude 90 degrees, north lies along -Y and east
// along -X, so unequal sigmas show where each goes.
TEST_F(DatumShift, DatumShiftErrorFollowsTheLocalAxes) {
  double ce = 0.0, le = 0.0, se = 0.0;
  ASSERT_EQ(Datum_Shift_Error(Index("ANI"), Index("WGE"), PI_OVER_2, PI_OVER_2, &ce, &le, &se), 0u);
  // sigma (5, 10, 4): sigma N = 10, sigma E = 5, sigma U = 4.
  EXPECT_NEAR(ce, (10.0 + 5.0) * 2.146 / 2.0, 1e-9);
  EXPECT_NEAR(le, 4.0 * 1.6449, 1e-9);
  EXPECT_NEAR(se, 19.0 * 2.5003 / 3.0, 1e-9);
}

TEST_F(DatumShift, DatumShiftErrorRefusesAndKeepsValues) {
  struct Case {
    const char* name;
    int32_t input_offset, output_offset;  // past the end when 1
    double latitude, longitude;
    uint32_t bits;
  };
  const Case cases[] = {
      {"input_index", 1, 0, 0.0, 0.0, DATUM_INVALID_SRC_INDEX_ERROR},
      {"output_index", 0, 1, 0.0, 0.0, DATUM_INVALID_DEST_INDEX_ERROR},
      {"latitude", 0, 0, NAN_VALUE, 0.0, DATUM_LAT_ERROR},
      {"everything", 1, 1, 2.0, -4.0, 0x1B00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t past_end = Count() + 1;
    double ce = 3.0, le = 4.0, se = 5.0;
    EXPECT_EQ(Datum_Shift_Error(c.input_offset ? past_end : Index("CLK"),
                                c.output_offset ? past_end : Index("WGE"), c.latitude,
                                c.longitude, &ce, &le, &se),
              c.bits);
    EXPECT_EQ(ce, 3.0);
    EXPECT_EQ(le, 4.0);
    EXPECT_EQ(se, 5.0);
  }
}

}  // namespace
}  // namespace graticule
