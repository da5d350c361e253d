// A read error in the middle of a data file is a failure, never the end of
// the file: the engine does not start on a short table, and a change whose
// re-read fails never rewrites the file from what it read. The errors are
// made by a shim preloaded into a probe program (tests/reference/probe/).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "graticule/engine.h"
#include "support/test_support.h"

namespace {

using graticule::testing::Data_Copy;
using graticule::testing::Read_File;

struct Probe_Result {
  uint32_t start = 0;
  int datums = -1;
  uint32_t define = 0;
  std::string text;
};

// Runs the probe on the data copy with the read numbered failing_read of
// the named file failing.
Probe_Result Run_Probe(const char* file, long failing_read, bool define) {
  const std::string command =
      std::string("LD_PRELOAD=") + GRATICULE_READ_FAILURE_SHIM +
      " ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 GRATICULE_FAIL_READS_OF=/" + file +
      " GRATICULE_FAIL_READ_NUMBER=" + std::to_string(failing_read) + " " +
      GRATICULE_DATA_FILE_PROBE + (define ? " define" : "");
  Probe_Result result;
  std::FILE* probe = popen(command.c_str(), "r");
  if (!probe) return result;
  std::string output;
  char block[4096];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, probe)) > 0) output.append(block, got);
  pclose(probe);
  std::istringstream lines(output);
  std::string word;
  while (lines >> word) {
    if (word == "start") lines >> result.start;
    if (word == "datums") lines >> result.datums;
    if (word == "define") lines >> result.define;
    if (word == "text") std::getline(lines, result.text);
  }
  return result;
}

// Reads of at most 1000 bytes, and one more to find the end.
long Reads_Of(const std::string& path) {
  return static_cast<long>((Read_File(path).size() + 999) / 1000) + 1;
}

TEST(Data_File_Read_Errors, ErrorInTheMiddleOfALoadFailsTheStart) {
  Data_Copy data;
  struct Case {
    const char* file;
    long failing_read;
    uint32_t bit;
  } cases[] = {
      {"3_param.dat", 5, GRATICULE_RC_DATUM_ERROR},
      {"7_param.dat", 2, GRATICULE_RC_DATUM_ERROR},
      {"ellips.dat", 1, GRATICULE_RC_ELLIPSOID_ERROR},
  };
  for (const Case& c : cases) {
    const Probe_Result result = Run_Probe(c.file, c.failing_read, false);
    EXPECT_EQ(result.start, c.bit) << c.file;
    EXPECT_EQ(result.datums, 0) << c.file;
    const std::string expected =
        "cannot read " + data.file(c.file) + ": Input/output error";
    EXPECT_NE(result.text.find(expected), std::string::npos) << c.file << ": " << result.text;
  }
}

// The definition's re-read of the file fails: the file is not rewritten,
// the definition stays in memory and the error says why.
TEST(Data_File_Read_Errors, ErrorInTheReReadOfAChangeKeepsTheFile) {
  Data_Copy data;
  const std::string path = data.file("3_param.dat");
  const std::string before = Read_File(path);
  const Probe_Result result = Run_Probe("3_param.dat", Reads_Of(path) + 3, true);
  EXPECT_EQ(result.start, 0u);
  EXPECT_GT(result.datums, 200);
  EXPECT_EQ(result.define, GRATICULE_RC_DATUM_ERROR);
  EXPECT_NE(result.text.find("cannot read " + path + ": Input/output error"), std::string::npos)
      << result.text;
  EXPECT_EQ(Read_File(path), before);
}

}  // namespace
