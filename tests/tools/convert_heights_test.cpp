// graticule convert carries a point's height through projected systems,
// held to PROJ: a NAD 1927 point with its height to UTM on WGS 84 gives the
// easting, northing and height of PROJ's three-dimensional Molodensky shift
// and projection, and the way back the geodetic point and its height; a UTM
// point's height crosses datums the same way; geocentric points give their
// height beside UTM; and a height above the geoid arrives above the
// ellipsoid, through PROJ's own EGM96 grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"

#ifdef GRATICULE_HAVE_PROJ
#include <proj.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifndef GRATICULE_HAVE_PROJ
TEST(Convert_Heights, NeedPeer) { GTEST_SKIP() << "PROJ is not available"; }
#else

using namespace graticule::cli_testing;

constexpr double DEGREE = 3.14159265358979323846 / 180.0;
// The results are written to the millimetre.
constexpr double MILLIMETRE = 0.001;

// NAD 1927 for the conterminous United States (NAS-C) as the shipped data
// defines it: Clarke 1866 and a three-parameter shift to WGS 84.
constexpr double CLARKE_A = 6378206.4, CLARKE_RF = 294.978698214;
constexpr double WGS84_A = 6378137.0, WGS84_RF = 298.257223563;
constexpr double NAD27_DX = -8.0, NAD27_DY = 160.0, NAD27_DZ = 176.0;

std::string Number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

std::string Ellipsoid(double a, double rf) { return " +a=" + Number(a) + " +rf=" + Number(rf); }
const std::string CLARKE = Ellipsoid(CLARKE_A, CLARKE_RF);
const std::string WGS84 = Ellipsoid(WGS84_A, WGS84_RF);

// PROJ's standard Molodensky shift from NAD 1927 to WGS 84, or back with
// every difference negated, as the engine shifts back.
std::string Molodensky(bool to_wgs84) {
  const double sign = to_wgs84 ? 1.0 : -1.0;
  return " +proj=molodensky" + (to_wgs84 ? CLARKE : WGS84) +
         " +da=" + Number(sign * (WGS84_A - CLARKE_A)) +
         " +df=" + Number(sign * (1.0 / WGS84_RF - 1.0 / CLARKE_RF)) +
         " +dx=" + Number(sign * NAD27_DX) + " +dy=" + Number(sign * NAD27_DY) +
         " +dz=" + Number(sign * NAD27_DZ);
}

std::string Utm(int zone, const std::string& ellipsoid) {
  return " +proj=utm +zone=" + std::to_string(zone) + ellipsoid;
}

// A PROJ pipeline of the given steps, angles in radians; null when PROJ
// cannot make it.
struct Peer {
  explicit Peer(const std::vector<std::string>& steps) {
    std::string definition = "+proj=pipeline";
    for (const std::string& step : steps) definition += " +step" + step;
    pj = proj_create(PJ_DEFAULT_CTX, definition.c_str());
  }
  ~Peer() { proj_destroy(pj); }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  // The three coordinates through the pipeline (NaN without one).
  std::vector<double> Forward(double x, double y, double z) const {
    if (!pj) return {NAN, NAN, NAN};
    const PJ_COORD c = proj_trans(pj, PJ_FWD, proj_coord(x, y, z, 0.0));
    return {c.xyz.x, c.xyz.y, c.xyz.z};
  }
  PJ* pj;
};

// The values of each output line, split at blanks.
std::vector<std::vector<std::string>> Values(const std::string& out) {
  std::vector<std::vector<std::string>> lines;
  for (const std::string& line : Lines(out)) {
    std::istringstream words(line);
    lines.emplace_back();
    for (std::string word; words >> word;) lines.back().push_back(word);
  }
  return lines;
}

// Points inside NAD 1927's area, on and off the ellipsoid, each well
// within its UTM zone.
struct Point {
  const char* name;
  double latitude, longitude, height;  // degrees, metres
  int zone;
};

const Point POINTS[] = {
    {"Pittsburgh, on a hill", 40.446, -79.982, 250.0, 17},
    {"Los Angeles, below the ellipsoid", 34.05, -118.25, -30.5, 11},
    {"Mount Rainier, high up", 46.853, -121.760, 4392.0, 10},
    {"Miami, on the ellipsoid", 25.8, -80.2, 0.0, 17},
    {"Denver, far from the central meridian", 39.74, -104.99, 1609.3, 13},
};

class Convert_Heights : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = Make_Test_Directory("graticule-heights", false); }
  void TearDown() override { fs::remove_all(dir_); }

  // The converter's values for each line of `input`; every line converts.
  std::vector<std::vector<std::string>> Convert(const std::vector<std::string>& args,
                                                const std::string& input) {
    std::ofstream(dir_ / "in.txt", std::ios::binary) << input;
    std::vector<std::string> command = {"convert", "--quiet"};
    command.insert(command.end(), args.begin(), args.end());
    const Run_Result r = Run_Shell(Converter_Command(GRATICULE_SOURCE_DATA_DIR, command) +
                                       " < " + Shell_Word((dir_ / "in.txt").string()),
                                   dir_);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return Values(r.out);
  }

  fs::path dir_;
};

// Expects "ZONE E N h" with PROJ's easting, northing and height.
void Expect_Utm(const std::vector<std::string>& values, const Point& p,
                const std::vector<double>& expected, double tolerance) {
  ASSERT_EQ(values.size(), 4u) << p.name;
  EXPECT_EQ(values[0], std::to_string(p.zone) + "N") << p.name;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(std::stod(values[i + 1]), expected[i], tolerance) << p.name << ", value " << i;
  }
}

std::string Line(double a, double b, double c) {
  char text[128];
  std::snprintf(text, sizeof text, "%.9f %.9f %.3f\n", a, b, c);
  return text;
}

TEST_F(Convert_Heights, GeodeticNad27PointsToWgs84UtmMatchProjAndComeBack) {
  std::string input;
  for (const Point& p : POINTS) input += Line(p.latitude, p.longitude, p.height);
  const auto utm = Convert({"--from", "geodetic", "--from-datum", "NAD27", "--to", "utm"}, input);
  ASSERT_EQ(utm.size(), std::size(POINTS));
  std::string utm_input;
  for (size_t i = 0; i < utm.size(); ++i) {
    const Point& p = POINTS[i];
    const Peer forward({Molodensky(true), Utm(p.zone, WGS84)});
    ASSERT_NE(forward.pj, nullptr);
    Expect_Utm(utm[i], p,
               forward.Forward(p.longitude * DEGREE, p.latitude * DEGREE, p.height),
               MILLIMETRE);
    for (const std::string& value : utm[i]) utm_input += value + " ";
    utm_input += "\n";
  }

  // Back to NAD 1927: PROJ's way back from the written values, and the point
  // it started from. The shift back reverses the signs of the shift there,
  // a first-order inverse: a round trip leaves millimetres.
  const auto geodetic = Convert({"--from", "utm", "--to", "geodetic", "--to-datum", "NAD27"},
                                utm_input);
  ASSERT_EQ(geodetic.size(), std::size(POINTS));
  for (size_t i = 0; i < geodetic.size(); ++i) {
    const Point& p = POINTS[i];
    ASSERT_EQ(geodetic[i].size(), 3u) << p.name;
    const Peer back({" +inv" + Utm(p.zone, WGS84), Molodensky(false)});
    const std::vector<double> expected = back.Forward(
        std::stod(utm[i][1]), std::stod(utm[i][2]), std::stod(utm[i][3]));
    const double latitude = std::stod(geodetic[i][0]);
    const double longitude = std::stod(geodetic[i][1]);
    const double height = std::stod(geodetic[i][2]);
    EXPECT_NEAR(latitude, expected[1] / DEGREE, 1e-8) << p.name;
    EXPECT_NEAR(longitude, expected[0] / DEGREE, 1e-8) << p.name;
    EXPECT_NEAR(height, expected[2], MILLIMETRE) << p.name;
    EXPECT_NEAR(latitude, p.latitude, 1e-7) << p.name;
    EXPECT_NEAR(longitude, p.longitude, 1e-7) << p.name;
    EXPECT_NEAR(height, p.height, 5 * MILLIMETRE) << p.name;
  }
}

TEST_F(Convert_Heights, UtmHeightsCrossDatumsAsInProj) {
  std::string input;
  for (const Point& p : POINTS) {
    const Peer nad27({Utm(p.zone, CLARKE)});
    ASSERT_NE(nad27.pj, nullptr);
    const std::vector<double> grid =
        nad27.Forward(p.longitude * DEGREE, p.latitude * DEGREE, 0.0);
    char line[128];
    std::snprintf(line, sizeof line, "%dN %.3f %.3f %.3f\n", p.zone, grid[0], grid[1], p.height);
    input += line;
  }
  const auto utm = Convert({"--from", "utm", "--from-datum", "NAD27", "--to", "utm"}, input);
  ASSERT_EQ(utm.size(), std::size(POINTS));
  const auto lines = Values(input);
  for (size_t i = 0; i < utm.size(); ++i) {
    const Point& p = POINTS[i];
    const Peer across({" +inv" + Utm(p.zone, CLARKE), Molodensky(true), Utm(p.zone, WGS84)});
    Expect_Utm(utm[i], p,
               across.Forward(std::stod(lines[i][1]), std::stod(lines[i][2]),
                            std::stod(lines[i][3])),
               MILLIMETRE);
  }
}

TEST_F(Convert_Heights, GeocentricPointsGiveTheirHeightBesideUtm) {
  const Peer cartesian({" +proj=cart" + WGS84});
  ASSERT_NE(cartesian.pj, nullptr);
  std::string input;
  for (const Point& p : POINTS) {
    const std::vector<double> xyz =
        cartesian.Forward(p.longitude * DEGREE, p.latitude * DEGREE, p.height);
    char line[128];
    std::snprintf(line, sizeof line, "%.4f %.4f %.4f\n", xyz[0], xyz[1], xyz[2]);
    input += line;
  }
  const auto utm = Convert({"--from", "geocentric", "--to", "utm"}, input);
  ASSERT_EQ(utm.size(), std::size(POINTS));
  const auto lines = Values(input);
  for (size_t i = 0; i < utm.size(); ++i) {
    const Point& p = POINTS[i];
    const Peer projected({" +inv +proj=cart" + WGS84, Utm(p.zone, WGS84)});
    // The geocentric module's closed-form inverse is good to a few
    // millimetres near the surface.
    Expect_Utm(utm[i], p,
               projected.Forward(std::stod(lines[i][0]), std::stod(lines[i][1]),
                               std::stod(lines[i][2])),
               0.01);
  }
}

TEST_F(Convert_Heights, GeoidHeightsArriveAboveTheEllipsoidAndGoBack) {
  const Peer geoid({" +proj=vgridshift +grids=egm96_15.gtx +multiplier=1"});
  if (geoid.pj == nullptr) GTEST_SKIP() << "PROJ has no egm96_15.gtx";
  std::string input;
  for (const Point& p : POINTS) input += Line(p.latitude, p.longitude, p.height);
  const auto utm = Convert({"--from", "geodetic", "--from-param", "height=geoid", "--to", "utm"},
                           input);
  ASSERT_EQ(utm.size(), std::size(POINTS));
  std::string utm_input;
  for (size_t i = 0; i < utm.size(); ++i) {
    const Point& p = POINTS[i];
    // PROJ adds the geoid's separation to the height; both interpolate the
    // same single-precision grid.
    const Peer forward({" +proj=vgridshift +grids=egm96_15.gtx +multiplier=1",
                        Utm(p.zone, WGS84)});
    Expect_Utm(utm[i], p,
               forward.Forward(p.longitude * DEGREE, p.latitude * DEGREE, p.height),
               MILLIMETRE + 1e-4);
    for (const std::string& value : utm[i]) utm_input += value + " ";
    utm_input += "\n";
  }
  const auto geodetic = Convert(
      {"--from", "utm", "--to", "geodetic", "--to-param", "height=geoid"}, utm_input);
  ASSERT_EQ(geodetic.size(), std::size(POINTS));
  for (size_t i = 0; i < geodetic.size(); ++i) {
    ASSERT_EQ(geodetic[i].size(), 3u) << POINTS[i].name;
    EXPECT_NEAR(std::stod(geodetic[i][2]), POINTS[i].height, 2 * MILLIMETRE) << POINTS[i].name;
  }
}

#endif  // GRATICULE_HAVE_PROJ

}  // namespace
