// End-to-end runs of the graticule converter on a private copy of the data.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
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

using namespace graticule::cli_testing;
using Result = Run_Result;

// Every test works in a directory of its own: SetUp copies the data files into data/ and TearDown
// deletes the whole tree. Definitions added by one Run are therefore there for later Runs of the
// same test but not for other tests. Each Run overwrites in.txt, out.txt and err.txt in that
// directory; the text comes back in strings, so an earlier Result stays usable after the next Run.
class Cli : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = Make_Test_Directory("graticule-cli", true); }
  void TearDown() override { fs::remove_all(dir_); }

  // The input file is written before the command starts, because the shell opens it for the "<"
  // redirection. It is written even when `input` is empty, so the converter meets end of file
  // instead of waiting on the terminal.
  Result Run(const std::vector<std::string>& args, const std::string& input = "") {
    std::ofstream(dir_ / "in.txt", std::ios::binary) << input;
    return Run_Shell(Converter_Command((dir_ / "data").string(), args) + " < " +
                         Shell_Word((dir_ / "in.txt").string()),
                     dir_);
  }

  fs::path dir_;
};

// Help and version text must arrive on standard output with status 0, while a wrong command line
// gives status 2. Status 1 is what the tests below expect when the command line is sound but a
// point, file or definition fails.
TEST_F(Cli, HelpVersionAndUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* expected;
  } cases[] = {
      {{"--help"}, 0, "Usage:"},
      {{"convert", "--help"}, 0, "Examples:"},
      {{"list", "--help"}, 0, "Usage: graticule list"},
      {{"datum", "--help"}, 0, "datum add"},
      {{"ellipsoid", "--help"}, 0, "ellipsoid add"},
      {{"--version"}, 0, "graticule "},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0];
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.args[0];
  }
  const std::vector<std::string> usage_errors[] = {
      {},
      {"frobnicate"},
      {"convert", "--from", "geodetic"},
      {"convert", "--from", "nowhere", "--to", "utm"},
      {"convert", "--from", "geodetic", "--to", "utm", "--bogus"},
      {"convert", "--from", "geodetic", "--to", "lcc", "--to-param", "central_meridian"},
      {"convert", "--from", "geodetic", "--to", "lcc", "--to-param", "no_such=1"},
      {"convert", "--from", "geodetic", "--to", "utm", "--to-datum", "NOSUCH"},
      {"list", "planets"},
  };
  // The list with no arguments runs the bare program, and back() on an empty vector is undefined,
  // hence the test in the message.
  for (const auto& args : usage_errors) EXPECT_EQ(Run(args).status, 2) << (args.empty() ? "" : args.back());
}

TEST_F(Cli, GeodeticInputFormsAgree) {
  // The same point written in every accepted form converts to the same place.
  const std::string input =
      "40.4461111111 -79.9822222222\n"
      "40d26'46\"N 79d58'56\"W\n"
      "40:26:46N, 79:58:56W\n"
      "79:58:56W 40:26:46N\n"
      "40.4461111111,-79.9822222222,0\n";
  // 40d26'46" is 40 + 26/60 + 46/3600 = 40.44611111..., so the decimal lines differ from the
  // others by about 1e-11 degree, a micrometre on the ground. The tolerance of 2 mm is left for
  // rounding in the printed text. The fourth line has the longitude first and relies on its
  // hemisphere letters; the fifth adds a height of 0, which must equal giving none.
  const Result r = Run({"convert", "--from", "GD", "--to", "geocentric", "--quiet"}, input);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 5u);
  std::istringstream first(lines[0]);
  double x0, y0, z0;
  first >> x0 >> y0 >> z0;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    double x, y, z;
    in >> x >> y >> z;
    EXPECT_NEAR(x, x0, 0.002) << line;
    EXPECT_NEAR(y, y0, 0.002) << line;
    EXPECT_NEAR(z, z0, 0.002) << line;
  }
  // --lon-first swaps the order for both input and output.
  const Result swapped =
      Run({"convert", "--from", "geodetic", "--to", "geodetic", "--lon-first"}, "-79.5 40.25 10\n");
  // Compared as exact text, this also fixes the default decimals: nine for degrees and three for
  // the height.
  EXPECT_EQ(swapped.out, "-79.500000000 40.250000000 10.000\n");
}

// Reads "ZONE+HEMISPHERE EASTING NORTHING" lines.
struct Utm_Line {
  int zone;
  char hemisphere;
  double easting, northing;
};
// %d stops at the letter and %c takes the very next character, so "18N 583959.365 ..." gives zone
// 18 and hemisphere N. %c skips no blanks: zone and hemisphere must be joined, as the converter
// writes them. Fields that fail to parse stay zero.
Utm_Line Parse_Utm(const std::string& line) {
  Utm_Line u{};
  std::sscanf(line.c_str(), "%d%c %lf %lf", &u.zone, &u.hemisphere, &u.easting, &u.northing);
  return u;
}

TEST_F(Cli, UtmBothWaysAgreesWithProj) {
#ifndef GRATICULE_HAVE_PROJ
  GTEST_SKIP() << "PROJ not available";
#else
  const double points[][2] = {{40.7128, -74.0060}, {-33.8688, 151.2093}, {51.5074, -0.1278},
                              {-23.5505, -46.6333}, {64.1466, -21.9426}};
  std::string input;
  // std::to_string writes six decimals, enough to hold these four-decimal points without loss.
  for (const auto& p : points) input += std::to_string(p[0]) + " " + std::to_string(p[1]) + "\n";
  const Result r = Run({"convert", "--from", "geodetic", "--to", "utm"}, input);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), std::size(points));
  // Even points keep the zone as written, "18N"; odd ones have it split, so "56S" becomes "56 S".
  // The rest of the line follows from its first blank, so both forms carry the same easting and
  // northing.
  std::string back_input;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Utm_Line u = Parse_Utm(lines[i]);
    // PROJ gets the zone and hemisphere that the converter chose, so both use the same central
    // meridian and false northing.
    const std::string definition = "+proj=utm +ellps=WGS84 +zone=" + std::to_string(u.zone) +
                                   (u.hemisphere == 'S' ? " +south" : "");
    PJ* pj = proj_create(PJ_DEFAULT_CTX, definition.c_str());
    ASSERT_NE(pj, nullptr);
    const double deg = 3.14159265358979323846 / 180.0;
    // PROJ takes longitude before latitude and in radians, the reverse of the order in `points`.
    // The result is a plain value, so the projection can be destroyed before the comparison.
    const PJ_COORD peer =
        proj_trans(pj, PJ_FWD, proj_coord(points[i][1] * deg, points[i][0] * deg, 0, 0));
    proj_destroy(pj);
    EXPECT_NEAR(u.easting, peer.xy.x, 1.5e-3) << lines[i];  // output has 3 decimals
    EXPECT_NEAR(u.northing, peer.xy.y, 1.5e-3) << lines[i];
    // Back again, once with the zone and hemisphere apart.
    back_input += (i % 2 ? std::to_string(u.zone) + " " + u.hemisphere : lines[i].substr(0, lines[i].find(' '))) +
                  lines[i].substr(lines[i].find(' ')) + "\n";
  }
  const Result back = Run({"convert", "--from", "UT", "--to", "GD", "--precision", "7"}, back_input);
  ASSERT_EQ(back.status, 0) << back.err;
  const auto geodetic = Lines(back.out);
  ASSERT_EQ(geodetic.size(), std::size(points));
  for (size_t i = 0; i < geodetic.size(); ++i) {
    double lat = 0, lon = 0;
    std::sscanf(geodetic[i].c_str(), "%lf %lf", &lat, &lon);
    // 2e-7 degree is about 2 cm of latitude. It covers the rounding to seven decimals, at most
    // 5e-8 degree, and the millimetre rounding of the UTM text fed back.
    EXPECT_NEAR(lat, points[i][0], 2e-7) << geodetic[i];
    EXPECT_NEAR(lon, points[i][1], 2e-7) << geodetic[i];
  }
#endif
}

TEST_F(Cli, LambertParametersByNameAgreeWithProj) {
#ifndef GRATICULE_HAVE_PROJ
  GTEST_SKIP() << "PROJ not available";
#else
  // The angles come in three notations, plain decimals, "23d" and "29:30", which is 29 + 30/60 =
  // 29.5, the value PROJ is given below.
  const Result r = Run({"convert", "--from", "geodetic", "--to", "lcc", "--to-param",
                        "central_meridian=-96", "--to-param", "origin_latitude=23d",
                        "--to-param", "std_parallel_1=29:30", "--to-param", "std_parallel_2=45.5",
                        "--to-param", "false_easting=1000000"},
                       "35.25 -101.5\n");
  ASSERT_EQ(r.status, 0) << r.err;
  double e = 0, n = 0;
  std::sscanf(r.out.c_str(), "%lf %lf", &e, &n);
  PJ* pj = proj_create(PJ_DEFAULT_CTX,
                       "+proj=lcc +lat_0=23 +lon_0=-96 +lat_1=29.5 +lat_2=45.5 +x_0=1000000 "
                       "+ellps=WGS84");
  ASSERT_NE(pj, nullptr);
  const double deg = 3.14159265358979323846 / 180.0;
  const PJ_COORD peer = proj_trans(pj, PJ_FWD, proj_coord(-101.5 * deg, 35.25 * deg, 0, 0));
  proj_destroy(pj);
  EXPECT_NEAR(e, peer.xy.x, 1.5e-3);
  EXPECT_NEAR(n, peer.xy.y, 1.5e-3);
#endif
}

TEST_F(Cli, UpsAndDmsForms) {
  // Six decimals are needed for the exact text expected on the way back. At latitude 85 a second
  // of longitude is only about 2.7 m, so 0.0001" is about 0.27 mm; rounding to the millimetre
  // could change the last digit.
  const Result ups = Run({"convert", "--from", "geodetic", "--to", "ups", "--precision", "6"},
                         "85 45\n-87.5 -120\n");
  ASSERT_EQ(ups.status, 0) << ups.err;
  const auto lines = Lines(ups.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0][0], 'N');
  EXPECT_EQ(lines[1][0], 'S');
  const Result back = Run({"convert", "--from", "ups", "--to", "geodetic", "--dms"}, ups.out);
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(Lines(back.out)[0], "85d00'00.0000\"N 45d00'00.0000\"E 0.000");
  EXPECT_EQ(Lines(back.out)[1], "87d30'00.0000\"S 120d00'00.0000\"W 0.000");
  const Result bad = Run({"convert", "--from", "ups", "--to", "geodetic"}, "X 2000000 2000000\n");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "ERROR\n");
}

TEST_F(Cli, BadGoodAndWarningLinesStayAligned) {
  const std::string input =
      "# a comment passes through\n"
      "45 10\n"
      "\n"
      "not a point\n"
      "95 10\n"
      "45 10 100\n";
  const fs::path file = dir_ / "points.txt";
  std::ofstream(file) << input;
  const Result r = Run({"convert", "--from", "geodetic", "--to", "geocentric", file.string()});
  EXPECT_EQ(r.status, 1);
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "# a comment passes through");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "ERROR");
  EXPECT_EQ(lines[4], "ERROR");
  EXPECT_NE(lines[5], "ERROR");
  EXPECT_NE(r.err.find(file.string() + ":4: error: cannot read"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(file.string() +
                       ":5: error: Input Geodetic Coordinates: Latitude out of range"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find(":2:"), std::string::npos) << r.err;
}

TEST_F(Cli, DatumWarningIsReportedWithTheResult) {
  // The last four arguments limit the datum to 0 to 10 in both directions, so the point at 45 45
  // lies outside. Its shifts are zero on ellipsoid WE, so the coordinates must come back
  // unchanged. A warning alone leaves the status at 0.
  ASSERT_EQ(Run({"datum", "add", "TST-W", "Small test datum", "WE", "0", "0", "0", "1", "1", "1",
                 "0", "10", "0", "10"})
                .status,
            0);
  const Result r = Run({"convert", "--from", "geodetic", "--to", "geodetic", "--to-datum",
                        "TST-W", "--show-accuracy"},
                       "45 45 0\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("45.000000000 45.000000000 0.000 -1.00 -1.00 -1.00"), std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("<stdin>:1: warning: Output Geodetic Coordinates: Location is not within "
                       "valid domain for current datum"),
            std::string::npos)
      << r.err;
}

TEST_F(Cli, MissingFileIsAnError) {
  const Result r = Run({"convert", "--from", "geodetic", "--to", "geocentric",
                        (dir_ / "absent.txt").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot open"), std::string::npos);
  EXPECT_EQ(r.out, "");
}

TEST_F(Cli, ListsAreAlignedTables) {
  const Result systems = Run({"list", "systems"});
  EXPECT_EQ(systems.status, 0);
  // The count takes in every line of the listing, so it must be changed whenever a system is added
  // or removed.
  EXPECT_EQ(Lines(systems.out).size(), 33u);
  EXPECT_NE(systems.out.find("UT    Universal Transverse Mercator (UTM)"), std::string::npos)
      << systems.out;
  const Result datums = Run({"list", "datums"});
  EXPECT_EQ(datums.status, 0);
  EXPECT_NE(datums.out.find("WGE"), std::string::npos);
  EXPECT_NE(datums.out.find("WGS 72"), std::string::npos);
  const Result ellipsoids = Run({"list", "ellipsoids"});
  EXPECT_EQ(ellipsoids.status, 0);
  EXPECT_NE(ellipsoids.out.find("298.257223563"), std::string::npos) << ellipsoids.out;
}

TEST_F(Cli, DefinitionsPersistInTheDataCopy) {
  // The order matters: the datum refers to XQ, so the ellipsoid is added first and can be removed
  // only after the datum. Each Run is a new process, so a definition that shows up in a later
  // listing must have been read from the data files.
  EXPECT_EQ(Run({"ellipsoid", "add", "XQ", "Test ellipsoid", "6378100", "299.5"}).status, 0);
  EXPECT_NE(Run({"list", "ellipsoids"}).out.find("Test ellipsoid"), std::string::npos);
  const Result again = Run({"ellipsoid", "add", "XQ", "Again", "6378100", "299.5"});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("Specified code already in use"), std::string::npos) << again.err;
  EXPECT_EQ(Run({"datum", "add", "TST-P", "Persisted", "XQ", "1.5", "-2", "3", "1", "1", "1",
                 "-10", "10", "-20", "20"})
                .status,
            0);
  EXPECT_NE(Run({"list", "datums"}).out.find("TST-P*"), std::string::npos);
  EXPECT_EQ(Run({"ellipsoid", "remove", "XQ"}).status, 1);  // in use by TST-P
  EXPECT_EQ(Run({"datum", "remove", "TST-P"}).status, 0);
  EXPECT_EQ(Run({"ellipsoid", "remove", "XQ"}).status, 0);
  EXPECT_EQ(Run({"list", "datums"}).out.find("TST-P"), std::string::npos);
}

// A failed change or start says which file, what was done and why.
TEST_F(Cli, DataFileFailuresNameTheFileAndTheReason) {
  // Only the write bits are cleared; without perm_options::remove the call would replace the whole
  // mode with them. The file stays readable, so it is the change to it that has to be refused.
  fs::permissions(dir_ / "data" / "3_param.dat", fs::perms::owner_write | fs::perms::group_write |
                                                     fs::perms::others_write,
                  fs::perm_options::remove);
  const Result refused = Run({"datum", "add", "TST-W", "Unwritable", "WE", "1", "2", "3", "1",
                              "1", "1", "-10", "10", "-20", "20"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find((dir_ / "data" / "3_param.dat").string()), std::string::npos)
      << refused.err;

  // TST-W was never stored, yet the message must name the absent ellipsoid file and the system's
  // reason, not an unknown datum.
  fs::remove(dir_ / "data" / "ellips.dat");
  const Result missing = Run({"datum", "remove", "TST-W"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find((dir_ / "data" / "ellips.dat").string()), std::string::npos)
      << missing.err;
  EXPECT_NE(missing.err.find("No such file or directory"), std::string::npos) << missing.err;
}

}  // namespace
