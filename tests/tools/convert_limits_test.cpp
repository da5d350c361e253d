// graticule convert at the edges of its input and output: output that cannot
// be written, values of any finite size, lines beyond the length limit,
// carriage returns alone as line breaks, and bytes messages must not show raw.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_run.h"

namespace fs = std::filesystem;

namespace {

using namespace graticule::cli_testing;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool ADDRESS_SANITIZER = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool ADDRESS_SANITIZER = true;
#else
constexpr bool ADDRESS_SANITIZER = false;
#endif
#else
constexpr bool ADDRESS_SANITIZER = false;
#endif

// printf's fixed-point text, the reference for every number written.
std::string Printf_Fixed(double value, int decimals) {
  std::vector<char> text(400);
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  return text.data();
}

class Convert_Limits : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = Make_Test_Directory("graticule-limits", true); }
  void TearDown() override { fs::remove_all(dir_); }

  // The converter with `args`: `input` as its standard input unless
  // `source` gives a command whose output it reads instead, `output` where
  // its standard output goes ("" for a file read back), `limits` commands run
  // before it.
  Run_Result Run(const std::vector<std::string>& args, const std::string& input,
                 const std::string& output = "", const std::string& source = "",
                 const std::string& limits = "") {
    std::ofstream(dir_ / "in.txt", std::ios::binary) << input;
    std::string command = limits + (limits.empty() ? "" : "; ");
    command += source.empty() ? "" : "{ " + source + "; } | ";
    command += Converter_Command((dir_ / "data").string(), args);
    if (source.empty()) command += " < " + Shell_Word((dir_ / "in.txt").string());
    return Run_Shell(command, dir_, output);
  }

  fs::path dir_;
};

std::string Points(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += std::to_string(i % 80) + " " + std::to_string(i % 170) + "\n";
  return text;
}

TEST_F(Convert_Limits, OutputThatCannotBeWrittenEndsTheRunWithStatus2) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* output;
  } cases[] = {
      {"a full device", {"convert", "--from", "geodetic", "--to", "utm"}, "> /dev/full"},
      {"a full device, 4 jobs", {"convert", "--jobs", "4", "--from", "geodetic", "--to", "utm"},
       "> /dev/full"},
      {"standard output closed", {"convert", "--from", "geodetic", "--to", "utm"}, ">&-"},
      {"standard output closed, 4 jobs",
       {"convert", "--jobs", "4", "--from", "geodetic", "--to", "utm"}, ">&-"},
      {"a list", {"list", "datums"}, "> /dev/full"},
      {"the help", {"convert", "--help"}, "> /dev/full"},
  };
  const std::string input = Points(50000);
  for (const Case& c : cases) {
    const Run_Result r = Run(c.args, input, c.output);
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_NE(r.err.find("graticule: cannot write the output: "), std::string::npos)
        << c.name << ": " << r.err;
    // One report, however many writes failed.
    EXPECT_EQ(r.err.find("cannot write", r.err.find("cannot write") + 1), std::string::npos)
        << c.name << ": " << r.err;
  }
}

TEST_F(Convert_Limits, ValuesOfAnyFiniteSizeAreWrittenAsPrintfWritesThem) {
  const Run_Result height =
      Run({"convert", "--from", "geodetic", "--to", "geodetic"}, "45 10 1e61\n");
  EXPECT_EQ(height.status, 0) << height.err;
  EXPECT_EQ(height.out, "45.000000000 10.000000000 " + Printf_Fixed(1e61, 3) + "\n");

  // A false easting so large that the projected offset is lost in it.
  const Run_Result easting = Run({"convert", "--from", "geodetic", "--to", "lcc", "--to-param",
                               "false_easting=1e200"},
                              "45 0.5\n");
  EXPECT_EQ(easting.status, 0) << easting.err;
  EXPECT_EQ(easting.out.substr(0, easting.out.find(' ')), Printf_Fixed(1e200, 3)) << easting.out;

  ASSERT_EQ(Run({"datum", "add", "TST-L", "Largest shift", "WE", "1e308", "0", "0", "1", "1",
                 "1", "-10", "10", "-20", "20"},
                "")
                .status,
            0);
  const Run_Result list = Run({"list", "datums"}, "");
  EXPECT_EQ(list.status, 0) << list.err;
  const size_t row = list.out.find("TST-L*");
  ASSERT_NE(row, std::string::npos) << list.out;
  const std::string line = list.out.substr(row, list.out.find('\n', row) - row);
  EXPECT_NE(line.find(" " + Printf_Fixed(1e308, 1) + " "), std::string::npos) << line;
  EXPECT_EQ(line.find("nan"), std::string::npos) << line;
}

TEST_F(Convert_Limits, LinesBeyondTheLimitAreOneErrorInBoundedMemory) {
  // Under an address-space limit far below the line's size, except where
  // AddressSanitizer reserves more than any such limit for its shadow.
  const std::string limits = ADDRESS_SANITIZER ? "" : "ulimit -v 400000";
  const std::string long_line = "echo '45 10'; head -c 600000000 /dev/zero; printf '\\n46 11\\n'";
  for (const char* jobs : {"1", "2"}) {
    const Run_Result r = Run({"convert", "--jobs", jobs, "--from", "geodetic", "--to", "utm"}, "", "",
                          long_line, limits);
    EXPECT_EQ(r.status, 1) << jobs << ": " << r.err;
    EXPECT_EQ(r.out, "32N 578815.303 4983436.768\nERROR\n32N 654863.573 5095992.171\n") << jobs;
    EXPECT_EQ(r.err, "<stdin>:2: error: line longer than 1048576 bytes, not read\n") << jobs;
  }
  // A line at the limit is read, and its message quotes only its start.
  const Run_Result at_limit =
      Run({"convert", "--from", "geodetic", "--to", "utm"}, std::string(1 << 20, '7') + "\n");
  EXPECT_EQ(at_limit.out, "ERROR\n");
  EXPECT_NE(at_limit.err.find("cannot read a point"), std::string::npos);
  EXPECT_LT(at_limit.err.size(), 300u);
}

TEST_F(Convert_Limits, CarriageReturnsAloneAreExplained) {
  std::string large;
  while (large.size() <= (1 << 20)) large += "45.5 10.25\r";
  struct Case {
    const char* name;
    std::string input;
    const char* message;
  } cases[] = {
      {"a short file", "45 10\r46 11\r47 12\r", "<stdin>:1: error: a carriage return inside the line"},
      {"a file beyond the line limit", large,
       "<stdin>:1: error: line longer than 1048576 bytes, not read; it holds carriage returns"},
      {"one inside a line", "45 10\n45 10\r46 11\n", "<stdin>:2: error: a carriage return inside"},
  };
  for (const Case& c : cases) {
    for (const char* jobs : {"1", "3"}) {
      const Run_Result r =
          Run({"convert", "--jobs", jobs, "--from", "geodetic", "--to", "utm"}, c.input);
      EXPECT_EQ(r.status, 1) << c.name;
      EXPECT_EQ(r.out.substr(r.out.size() - 6), "ERROR\n") << c.name;
      EXPECT_EQ(r.err.find(c.message), 0u) << c.name << ": " << r.err;
      EXPECT_NE(r.err.find("tr '\\r' '\\n'"), std::string::npos) << c.name << ": " << r.err;
    }
  }
  // A CR LF line break is a line break.
  EXPECT_EQ(Run({"convert", "--from", "geodetic", "--to", "utm"}, "45 10\r\n").status, 0);
}

TEST_F(Convert_Limits, ControlBytesInMessagesAreEscaped) {
  for (const char* jobs : {"1", "2"}) {
    const Run_Result r = Run({"convert", "--jobs", jobs, "--from", "geodetic", "--to", "utm"},
                          std::string("45 1") + '\0' + " 0\x1B[2J\n46 11\nback\\slash\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "ERROR\n32N 654863.573 5095992.171\nERROR\n");
    EXPECT_EQ(r.err,
              "<stdin>:1: error: cannot read a point of Geodetic from \"45 1\\x00 0\\x1B[2J\"\n"
              "<stdin>:3: error: cannot read a point of Geodetic from \"back\\\\slash\"\n");
  }
}

}  // namespace
