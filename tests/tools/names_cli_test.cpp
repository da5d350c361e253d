// Names people know, end to end: datums by name and EPSG code, the datums
// grid systems default to, suggestions for misspelt names, and the lists
// that show names, areas and parameter defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"

namespace fs = std::filesystem;

namespace {

using namespace graticule::cli_testing;

// The fixture gives each test a directory of its own and runs the converter as a shell command, so
// a test sees only the exit status, standard output and standard error. Many checks compare two
// runs with each other rather than with fixed coordinates: they show that two ways of asking
// agree, not that the numbers are right.
class Names_Cli : public ::testing::Test {
 protected:
  // Nothing here defines a datum: the shipped data is read where it is.
  void SetUp() override { dir_ = Make_Test_Directory("graticule-names", false); }
  void TearDown() override { fs::remove_all(dir_); }

  // Standard input is redirected from a file even when `input` is empty, so a command that reads
  // it meets the end of the file at once instead of waiting on a terminal. Every call overwrites
  // the same in.txt, so a test must make its runs one after another.
  Run_Result Run(const std::vector<std::string>& args, const std::string& input = "") {
    // The unnamed stream closes at the end of this statement, which flushes the text before the
    // shell opens the file. A named stream would still be open, perhaps with its text unwritten,
    // while the converter reads.
    std::ofstream(dir_ / "in.txt", std::ios::binary) << input;
    return Run_Shell(Converter_Command(GRATICULE_SOURCE_DATA_DIR, args) + " < " +
                         Shell_Word((dir_ / "in.txt").string()),
                     dir_);
  }

  fs::path dir_;
};

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each name is tried on the source side and on the target side, with the other side left at its
// default, and must give the same bytes and status as the code.
TEST_F(Names_Cli, DatumNamesConvertAsTheirCodes) {
  struct Case {
    const char* name;
    const char* code;
  } cases[] = {
      {"WGS84", "WGE"},     {"WGS 84", "WGE"},     {"wgs-84", "WGE"},
      {"EPSG:4326", "WGE"}, {"epsg:4979", "WGE"},  {"WGS 72", "WGC"},
      {"NAD27", "NAS-C"},   {"North American Datum 1927", "NAS-C"},
      {"OSGB36", "OGB-7"},  {"EPSG:4277", "OGB-7"}, {"OSGB 1936", "OGB-7"},
      {"ED50", "EUR-M"},    {"NAD83", "NAR-A"},    {"ogb-m", "OGB-M"},
  };
  const std::string points = "51.5 -0.12 10\n40.7 -74.0 10\n";
  for (const Case& c : cases) {
    for (const char* side : {"--from-datum", "--to-datum"}) {
      const Run_Result by_name =
          Run({"convert", "--from", "geodetic", "--to", "geocentric", side, c.name}, points);
      const Run_Result by_code =
          Run({"convert", "--from", "geodetic", "--to", "geocentric", side, c.code}, points);
      EXPECT_EQ(by_name.status, by_code.status) << c.name << ": " << by_name.err;
      EXPECT_EQ(by_name.out, by_code.out) << c.name;
      // Two runs that both stop on a usage error would agree with empty output. One line for each
      // of the two points rules that out.
      EXPECT_EQ(Lines(by_name.out).size(), 2u) << c.name << ": " << by_name.err;
    }
  }
}

// A datum EPSG takes to WGS 84 unchanged converts as WGS 84, and says so
// once (not under --quiet).
TEST_F(Names_Cli, NullTransformationDatumsAreWgs84AndSaySo) {
  const std::string point = "52 13 0\n";
  // The reference run names no datum at all, so the equality below also relies on WGS 84 being the
  // default.
  const Run_Result wgs84 = Run({"convert", "--from", "geodetic", "--to", "utm"}, point);
  const Run_Result etrs89 =
      Run({"convert", "--from", "geodetic", "--to", "utm", "--to-datum", "ETRS89"}, point);
  EXPECT_EQ(etrs89.status, 0) << etrs89.err;
  EXPECT_EQ(etrs89.out, wgs84.out);
  EXPECT_TRUE(Contains(etrs89.err, "ETRS89 is taken as WGS 84 (WGE): EPSG:1149")) << etrs89.err;
  const Run_Result quiet = Run(
      {"convert", "--quiet", "--from", "geodetic", "--to", "utm", "--to-datum", "EPSG:4258"}, point);
  EXPECT_EQ(quiet.out, wgs84.out);
  // The whole of standard error must be empty, not just free of the note about the datum.
  EXPECT_EQ(quiet.err, "");
}

// A name shared by several regional codes is refused with status 2 before anything is converted,
// rather than settled by picking one. The open bracket after ADI-A and ADI-G checks that a
// description follows the code without fixing its wording.
TEST_F(Names_Cli, RegionalSolutionsAreListedToChooseFrom) {
  const Run_Result r = Run({"convert", "--from", "geodetic", "--to", "utm", "--to-datum", "Adindan"},
                           "10 35\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  for (const char* part : {"regional solutions", "ADI-A (", "ADI-D (Ethiopia)", "ADI-G ("}) {
    EXPECT_TRUE(Contains(r.err, part)) << part << ": " << r.err;
  }
}

// A grid on a datum of its own needs no --*-datum: British National Grid
// is on OSGB 1936, New Zealand Map Grid on NZGD49; WGS 84 named for them
// still fails on the ellipsoid.
TEST_F(Names_Cli, GridSidesTakeTheirGridsDatum) {
  struct Case {
    const char* system;
    const char* datum;
    const char* point;
    const char* ellipsoid_error;
  } cases[] = {
      {"bng", "OGB-7", "51.5 -0.12\n", "Ellipsoid must be Airy"},
      {"nzmg", "GEO-7", "-41.3 174.8\n", "Ellipsoid must be International"},
  };
  for (const Case& c : cases) {
    const Run_Result implied = Run({"convert", "--from", "geodetic", "--to", c.system}, c.point);
    const Run_Result named =
        Run({"convert", "--from", "geodetic", "--to", c.system, "--to-datum", c.datum}, c.point);
    EXPECT_EQ(implied.status, 0) << c.system << ": " << implied.err;
    EXPECT_EQ(implied.out, named.out) << c.system;
    // The grid text just written is the input of the way back, so no grid reference is spelt out
    // here and the converter must be able to read its own output.
    const Run_Result back = Run({"convert", "--from", c.system, "--to", "geodetic"}, implied.out);
    const Run_Result back_named =
        Run({"convert", "--from", c.system, "--from-datum", c.datum, "--to", "geodetic"}, implied.out);
    EXPECT_EQ(back.status, 0) << c.system << ": " << back.err;
    EXPECT_EQ(back.out, back_named.out) << c.system;
    const Run_Result wgs84 =
        Run({"convert", "--from", "geodetic", "--to", c.system, "--to-datum", "WGE"}, c.point);
    // This is a failure of the point, not of the command line: the output keeps a line for it,
    // ERROR, and the reason goes to standard error.
    EXPECT_EQ(wgs84.out, "ERROR\n") << c.system;
    EXPECT_TRUE(Contains(wgs84.err, c.ellipsoid_error)) << wgs84.err;
  }
}

// The cases cover a dropped letter (geodetc), swapped characters (OSBG36, NAD72), a bare beginning
// of a name (polar, lamber) and a beginning that several codes share (nas), where all of them are
// offered. Each is a usage error, status 2, for list as well as convert.
TEST_F(Names_Cli, MisspeltNamesSuggestTheNearest) {
  struct Case {
    std::vector<std::string> args;
    const char* hint;
  } cases[] = {
      {{"convert", "--from", "geodetc", "--to", "utm"}, "did you mean geodetic?"},
      {{"convert", "--from", "geodetic", "--to", "polar"}, "did you mean polar-stereographic?"},
      {{"convert", "--from", "geodetic", "--to", "tranverse-mercator"},
       "did you mean transverse-mercator?"},
      {{"convert", "--from", "geodetic", "--to", "utm", "--to-datum", "OSBG36"},
       "did you mean OSGB36?"},
      {{"convert", "--from", "geodetic", "--to", "utm", "--to-datum", "NAD72"},
       "did you mean NAD27?"},
      {{"convert", "--from", "geodetic", "--to", "utm", "--from-datum", "nas"},
       "did you mean NAS-A, NAS-B or NAS-C?"},
      {{"convert", "--from", "geodetic", "--to", "lcc", "--to-param", "centrl_meridian=3"},
       "did you mean central_meridian?"},
      {{"convert", "--from", "geodetic", "--to", "utm", "--to-param", "zome=3"},
       "(it takes zone, override); did you mean zone?"},
      {{"list", "sytems"}, "did you mean systems?"},
      {{"list", "parameters", "lamber"}, "did you mean lambert?"},
  };
  for (const Case& c : cases) {
    const Run_Result r = Run(c.args, "1 2\n");
    EXPECT_EQ(r.status, 2) << c.hint;
    EXPECT_TRUE(Contains(r.err, c.hint)) << c.hint << ": " << r.err;
  }
  // Nothing near: no guess.
  const Run_Result far = Run({"convert", "--from", "geodetic", "--to", "xyzzyq"});
  EXPECT_FALSE(Contains(far.err, "did you mean")) << far.err;
}

// The row of a datum found by --search, cut at its line end.
std::string Row(const std::string& listing, const std::string& code) {
  // The line break before and the space after make this match a whole code at the start of a row,
  // not a mention inside another row or a longer code. The listing's very first line has no break
  // before it, so it is never found.
  const size_t at = listing.find("\n" + code + " ");
  if (at == std::string::npos) return "";
  // For "H\nWGE x\n" the break is at 1 and the next at 7, so 7 - 1 - 1 = 5 characters, "WGE x",
  // are taken. Without a closing break the count becomes huge and substr stops at the end of the
  // text.
  return listing.substr(at + 1, listing.find('\n', at + 1) - at - 1);
}

TEST_F(Names_Cli, DatumSearchFindsCodesNamesAndAreas) {
  struct Case {
    const char* word;
    const char* code;      // a row that must be found
    const char* in_row;    // text of that row
    const char* excluded;  // a code that must not be
  } cases[] = {
      {"britain", "OGB-7", "UK - Great Britain onshore and nearshore; Isle of Man", "NAS-C"},
      {"nad 27", "NAS-C", "NAD27, North American Datum 1927, EPSG:4267", "OGB-7"},
      {"EPSG:4277", "OGB-7", "OSGB36", "OGB-M"},
      {"ogb", "OGB-D", "UK - Wales", "WGE"},
      {"etrs89", "EPSG:1149", "Europe - ETRF by country", "WGE"},
  };
  for (const Case& c : cases) {
    const Run_Result r = Run({"list", "datums", "--search", c.word});
    EXPECT_EQ(r.status, 0) << c.word << ": " << r.err;
    // A missing row comes back empty and cannot contain the expected text, so this checks presence
    // as well as content.
    EXPECT_TRUE(Contains(Row(r.out, c.code), c.in_row)) << c.word << ":\n" << r.out;
    EXPECT_EQ(Row(r.out, c.excluded), "") << c.word << ":\n" << r.out;
  }
  const Run_Result none = Run({"list", "datums", "--search", "zzyzx"});
  // A search without a match is status 1, apart from the 2 of a usage error, and prints nothing on
  // standard output.
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_TRUE(Contains(none.err, "zzyzx")) << none.err;
}

// Every default `list parameters` shows, typed back as a parameter in its
// unit, converts as the default itself does.
TEST_F(Names_Cli, ListedDefaultsAreTheDefaults) {
  struct Case {
    const char* system;
    const char* point;
  } cases[] = {
      {"geodetic", "45 10 100"},          {"utm", "45 10"},
      {"lcc", "35 -101"},                 {"transverse-mercator", "52 3"},
      {"oblique-mercator", "44 12"},      {"local-cartesian", "0.5 0.5 100"},
      {"polar-stereographic", "80 30"},
  };
  for (const Case& c : cases) {
    const Run_Result listed = Run({"list", "parameters", c.system});
    ASSERT_EQ(listed.status, 0) << listed.err;
    std::vector<std::string> args = {"convert", "--from", "geodetic", "--to", c.system};
    const std::vector<std::string> rows = Lines(listed.out);
    // With no rows below the heading, no parameter would be added and the two runs compared would
    // be the same command. The check also guards the use of rows[1] further down.
    ASSERT_GT(rows.size(), 1u) << c.system;
    // Row 0 is the heading. Of each later row only the first two words, name and value, are used;
    // all the defaults go into one command together.
    for (size_t i = 1; i < rows.size(); ++i) {
      std::istringstream row(rows[i]);
      std::string name, value;
      row >> name >> value;
      args.push_back("--to-param");
      args.push_back(name + "=" + value);
    }
    const Run_Result explicit_params = Run(args, std::string(c.point) + "\n");
    const Run_Result defaults = Run({"convert", "--from", "geodetic", "--to", c.system},
                                    std::string(c.point) + "\n");
    EXPECT_EQ(explicit_params.status, 0) << c.system << ": " << explicit_params.err;
    EXPECT_EQ(explicit_params.out, defaults.out) << c.system;
    // list systems shows the same defaults on the system's line.
    const Run_Result systems = Run({"list", "systems", "--search", c.system});
    // Only the first parameter is looked for in the systems listing, in its name=value form.
    std::istringstream first(rows[1]);
    std::string name, value;
    first >> name >> value;
    EXPECT_TRUE(Contains(systems.out, name + "=" + value)) << systems.out;
  }
}

}  // namespace
