// graticule convert on tables and on points followed by text: every field
// or text beside the point passes through as it was, the results stand
// where the point was or after the last field, one line out per line in.
// The expected tables are written by hand; a {POINT} in them stands for the
// results the converter gives for POINT on a plain line (whose numbers the
// other tests hold to PROJ), as fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_run.h"

namespace fs = std::filesystem;

namespace {

using namespace graticule::cli_testing;

// Takes `args` by value, so the shared option lists below stay unchanged and calls can be nested.
// The added options always land after the existing ones, which keeps the subcommand first.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Holds the scratch directory and the template check shared by the tests. Each Run overwrites the
// same in.txt there, so the runs of one test must follow one another, and a result has to be taken
// before the next Run starts.
class Convert_Table : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = Make_Test_Directory("graticule-table", false); }
  void TearDown() override { fs::remove_all(dir_); }

  Run_Result Run(const std::vector<std::string>& args, const std::string& input) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // shell opens the file. Binary mode keeps tabs and line ends as the test gives them.
    std::ofstream(dir_ / "in.txt", std::ios::binary) << input;
    return Run_Shell(Converter_Command(GRATICULE_SOURCE_DATA_DIR, args) + " < " +
                         Shell_Word((dir_ / "in.txt").string()),
                     dir_);
  }

  // The template with each {POINT} replaced by the plain conversion of
  // POINT by `plain` (the options without the table's), its values joined
  // by `delimiter`.
  std::string Expand(const std::string& text, const std::vector<std::string>& plain,
                     char delimiter) {
    // `at` is the first character of the template not yet copied. For "x;{47.37 8.54};y\n", `open`
    // is 2 and `close` 13, so "x;" is copied, the ten characters between are converted, and `at`
    // becomes 14, leaving ";y\n" for the return. Braces can't be escaped, so a template uses them
    // in pairs for points only.
    std::string expanded;
    size_t at = 0;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', at)) {
      const size_t close = text.find('}', open);
      expanded += text.substr(at, open - at);
      const Run_Result point = Run(plain, text.substr(open + 1, close - open - 1) + "\n");
      // EXPECT rather than ASSERT, since an ASSERT returns without a value and can't be used in a
      // function that returns a string.
      EXPECT_EQ(point.status, 0) << point.err;
      std::string values = point.out.substr(0, point.out.find('\n'));
      // A plain line separates its values by spaces, a table by its delimiter, so each space
      // becomes a field boundary here. With ' ' as the delimiter the values stay as printed.
      for (char& c : values) {
        if (c == ' ') c = delimiter;
      }
      expanded += values;
      at = close + 1;
    }
    return expanded + text.substr(at);
  }

  // A table converted, against its template: `plain` the options of its
  // {POINT}s, `table` those it adds.
  struct Case {
    const char* name;
    std::vector<std::string> plain;
    // Left out when the {POINT}s are converted: these options would make the converter read the
    // bare point as a table record.
    std::vector<std::string> table;
    std::string input;
    // What separates the result fields in the expected output, which need not be what separated
    // the input: whitespace-separated input uses ' ' here.
    char delimiter;
    // The word ERROR anywhere in this text also makes Check expect exit status 1.
    std::string expected;
  };
  void Check(const Case& c) {
    // Runs the whole input in one go, while Expand runs each point alone. Equal output therefore
    // also shows that neighbouring records don't affect one another.
    const Run_Result r = Run(With(c.plain, c.table), c.input);
    // One unreadable record is enough for status 1, even though the other records are still
    // converted.
    const bool fails = c.expected.find("ERROR") != std::string::npos;
    EXPECT_EQ(r.status, fails ? 1 : 0) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, Expand(c.expected, c.plain, c.delimiter)) << c.name;
  }

  fs::path dir_;
};

const std::vector<std::string> TO_UTM = {"convert", "--from", "geodetic", "--to", "utm"};
const std::vector<std::string> TO_GEODETIC = {"convert", "--from", "utm", "--to", "geodetic"};

// One record for each awkward form: a delimiter and doubled quotes inside quoted fields, a
// latitude beyond 90, an empty line, and a last field that is empty.
const char* const SITES =
    "id,name,lat,lon,note\n"
    "1,\"Pittsburgh, PA\",40.446,-79.982,\"said \"\"hi\"\"\"\n"
    "2,Nowhere,91,10,beyond the pole\n"
    "\n"
    "3,Zurich,47.37,8.54,\n";

TEST_F(Convert_Table, FieldsPassThroughAndResultsTakeThePointsPlace) {
  // Errors fill as many fields as results would, so later columns stay aligned: site 2 gets three
  // ERRORs for zone, easting and northing. Names match in any case ("LAT,Lon"). Columns "3,2" read
  // 47.37 before 8.54 although the record holds them the other way round. Appending after Zurich's
  // empty note leaves two commas in a row. Runs of whitespace between fields come out as single
  // spaces.
  const Case cases[] = {
      {"a header, quotes, the point by name",
       TO_UTM, {"--header", "--columns", "lat,lon"}, SITES, ',',
       "id,name,zone,easting,northing,note\n"
       "1,\"Pittsburgh, PA\",{40.446 -79.982},\"said \"\"hi\"\"\"\n"
       "2,Nowhere,ERROR,ERROR,ERROR,beyond the pole\n"
       "\n"
       "3,Zurich,{47.37 8.54},\n"},
      {"results appended",
       TO_UTM, {"--header", "--columns", "LAT,Lon", "--append"}, SITES, ',',
       "id,name,lat,lon,note,zone,easting,northing\n"
       "1,\"Pittsburgh, PA\",40.446,-79.982,\"said \"\"hi\"\"\",{40.446 -79.982}\n"
       "2,Nowhere,91,10,beyond the pole,ERROR,ERROR,ERROR\n"
       "\n"
       "3,Zurich,47.37,8.54,,{47.37 8.54}\n"},
      {"fields by number, in reading order, with semicolons",
       TO_UTM, {"--delimiter", "semicolon", "--columns", "3,2"}, "x;8.54;47.37;y\n", ';',
       "x;{47.37 8.54};y\n"},
      {"the first fields when none are named",
       TO_UTM, {"--delimiter", "tab"}, "47.37\t8.54\tZurich\n", '\t', "{47.37 8.54}\tZurich\n"},
      {"a zone, easting and northing from tabs",
       TO_GEODETIC, {"--delimiter", "tab", "--columns", "2,3,4"},
       "a\t32N\t578815.303\t4983436.768\tb\n", '\t', "a\t{32N 578815.303 4983436.768}\tb\n"},
      {"whitespace-separated fields",
       TO_UTM, {"--delimiter", "whitespace", "--columns", "2,3"}, "Zurich  47.37\t8.54 more\n",
       ' ', "Zurich {47.37 8.54} more\n"},
      {"text after a plain point",
       TO_UTM, {}, "40.446 -79.982 0 Pittsburgh, PA\n47.37,8.54,Zurich\n45 10  \n", ' ',
       "{40.446 -79.982 0} Pittsburgh, PA\n{47.37 8.54},Zurich\n{45 10}\n"},
      {"text after a zone and hemisphere apart", TO_GEODETIC, {},
       "32 N 578815.303 4983436.768 # the same point\n", ' ',
       "{32N 578815.303 4983436.768} # the same point\n"},
  };
  for (const Case& c : cases) Check(c);
}

// A number after a point's coordinates is its height, written after
// projected results for the points that have one (tests/tools/
// convert_heights_test.cpp holds the values to PROJ); a point without one
// converts, within a block of points with heights, exactly as alone.
TEST_F(Convert_Table, HeightsFollowProjectedCoordinatesLineForLine) {
  const std::vector<std::string> nad27_to_utm = With(TO_UTM, {"--from-datum", "NAD27"});
  // Both ends are UTM, so the datum shift is all that changes the coordinates, and the extra
  // decimals let small differences between a point in a block and the same point alone show.
  const std::vector<std::string> utm_between_nad27s = {
      "convert", "--from", "utm", "--from-datum", "NAS-C", "--to", "utm",
      "--to-datum", "NAS-A", "--precision", "6"};
  // Where a height is to be dropped, the template's point leaves it out, so the expected text
  // comes from a point that never had one. In tables the height column stays for every record: B
  // ends in an empty field and C has four ERRORs. With accuracies, one {POINT} expands to seven
  // fields: zone, easting, northing, height and three accuracies.
  const Case cases[] = {
      {"geodetic points with and without heights, text after them",
       nad27_to_utm, {}, "40.446 -79.982 250 Pittsburgh\n40.446 -79.982\n40.446,-79.982,tall\n",
       ' ', "{40.446 -79.982 250} Pittsburgh\n{40.446 -79.982}\n{40.446 -79.982},tall\n"},
      {"UTM points in both zone forms, with and without heights, across datums",
       utm_between_nad27s, {},
       "17N 586309.934 4477770.440 250 a\n17N 586309.934 4477770.440\n"
       "17 N 586309.934 4477770.440 -3.5\n17 N 586309.934 4477770.440 # none\n",
       ' ',
       "{17N 586309.934 4477770.440 250} a\n{17N 586309.934 4477770.440}\n"
       "{17 N 586309.934 4477770.440 -3.5}\n{17 N 586309.934 4477770.440} # none\n"},
      {"no height with the geodetic height type none",
       With(nad27_to_utm, {"--from-param", "height=none"}), {}, "40.446 -79.982 250\n", ' ',
       "{40.446 -79.982}\n"},
      {"a reference string holds none: the height is dropped, as from geodetic points",
       {"convert", "--from", "utm", "--to", "mgrs"}, {}, "17N 586309.934 4477770.440 250 a\n",
       ' ', "{17N 586309.934 4477770.440} a\n"},
      {"tables: a height field, empty for a record without a height",
       nad27_to_utm, {"--header", "--columns", "lat,lon,h"},
       "name,lat,lon,h\nA,40.446,-79.982,250\nB,40.446,-79.982,\nC,91,10,5\n", ',',
       "name,zone,easting,northing,height\nA,{40.446 -79.982 250}\nB,{40.446 -79.982},\n"
       "C,ERROR,ERROR,ERROR,ERROR\n"},
      {"tables: heights appended, with the accuracy",
       With(nad27_to_utm, {"--show-accuracy", "--accuracy", "1,1,1"}),
       {"--header", "--columns", "lat,lon,h", "--append"}, "lat,lon,h\n40.446,-79.982,250\n",
       ',', "lat,lon,h,zone,easting,northing,height,ce90,le90,se90\n"
            "40.446,-79.982,250,{40.446 -79.982 250}\n"},
      {"tables: a UTM point's height read for geodetic results",
       TO_GEODETIC, {"--columns", "1,2,3,4"}, "17N,586309.934,4477770.440,250,x\n", ',',
       "{17N 586309.934 4477770.440 250},x\n"},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(Convert_Table, RecordsThatCannotBeReadAreErrorsInTheirPlace) {
  // Each record fails at a different stage: splitting into fields, finding a named field, reading
  // the numbers. The last one shows that conversion goes on after the failures.
  const std::string input =
      "name,lat,lon\n"
      "open,\"45,10\n"
      "short,45\n"
      "letters,north,east\n"
      "fine,45,10\n";
  const Run_Result r = Run(With(TO_UTM, {"--header", "--columns", "lat,lon"}), input);
  EXPECT_EQ(r.status, 1);
  // An unclosed quote leaves no fields to pass through, so that record becomes a single ERROR. The
  // other two were split, so they keep their name and get one ERROR per result column.
  EXPECT_EQ(r.out, Expand("name,zone,easting,northing\n"
                          "ERROR\n"
                          "short,ERROR,ERROR,ERROR\n"
                          "letters,ERROR,ERROR,ERROR\n"
                          "fine,{45 10}\n",
                          TO_UTM, ','));
  EXPECT_NE(r.err.find("<stdin>:2: error: a quoted field is not closed on its line"),
            std::string::npos)
      << r.err;
  // "lon" is the header's third field, and the record "short,45" has only two.
  EXPECT_NE(r.err.find("<stdin>:3: error: no field 3"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("<stdin>:4: error: cannot read a point of Geodetic"), std::string::npos)
      << r.err;
}

TEST_F(Convert_Table, FieldsNamedButNotThereEndTheRun) {
  struct Case {
    const char* name;
    std::vector<std::string> table;
    const char* message;
  } cases[] = {
      {"a name the header lacks", {"--header", "--columns", "latitude,lon"},
       "graticule: <stdin>: the header has no field \"latitude\""},
      {"names without a header", {"--columns", "lat,lon"}, "add --header"},
      {"a field number 0", {"--columns", "0,1"}, "from 1"},
      {"an empty name", {"--columns", "lat,"}, "--columns takes"},
  };
  for (const Case& c : cases) {
    for (const char* jobs : {"1", "2"}) {
      // SITES has a record that fails by itself, which would give status 1 and some output. Status
      // 2 with nothing written thus shows that the column options stopped the run before any
      // record, with one worker or two.
      const Run_Result r = Run(With(With(TO_UTM, {"--jobs", jobs}), c.table), SITES);
      EXPECT_EQ(r.status, 2) << c.name;
      EXPECT_EQ(r.out, "") << c.name;
      EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    }
  }
}

TEST_F(Convert_Table, WorkersGiveTheTableOfOneProcess) {
  // Many blocks, so that the workers beyond the first read the header too.
  std::string input = "id,note,lon,lat\n";
  // Longitudes run from -179.5 to 178.5 and latitudes from -79.5 to 82.5, all within UTM's range,
  // so no record fails. The cycles of 359 and 163 share no factor and repeat together only after
  // 58517 rows, so no two records hold the same point. The comma in each quoted note makes every
  // worker handle quoting.
  for (int i = 0; i < 30000; ++i) {
    input += std::to_string(i) + ",\"n, " + std::to_string(i % 7) + "\"," +
             std::to_string(-179.5 + i % 359) + "," + std::to_string(-79.5 + i % 163) + "\n";
  }
  const std::vector<std::string> args =
      With(TO_UTM, {"--quiet", "--header", "--columns", "lat,lon", "--append"});
  const Run_Result one = Run(args, input);
  // The single-process output is the reference for the rest, so a failed run ends the test here.
  ASSERT_EQ(one.status, 0) << one.err;
  for (const char* jobs : {"2", "5"}) {
    const Run_Result many = Run(With(args, {"--jobs", jobs}), input);
    EXPECT_EQ(many.status, 0) << jobs;
    // A plain truth check keeps a failure from printing both outputs of 30000 records.
    EXPECT_TRUE(many.out == one.out) << jobs << ": output differs";
    EXPECT_EQ(many.err, one.err) << jobs;
  }
  // Comparing the runs can't show a header that is wrong in all of them, so its text is checked
  // once here.
  EXPECT_EQ(Lines(one.out)[0], "id,note,lon,lat,zone,easting,northing");
}

}  // namespace
