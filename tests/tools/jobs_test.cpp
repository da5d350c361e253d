// graticule convert --jobs: the output, the FILE:LINE messages and the exit
// status are those of one process, for inputs of many blocks, several files
// and standard input.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"

namespace fs = std::filesystem;

namespace {

using namespace graticule::cli_testing;

// An input of many blocks: points, with failures, warnings, blank lines,
// comments and carriage returns among them, and no line break at the end.
std::string Mixed_Input(size_t lines, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> lat(-79.0, 83.0), lon(-180.0, 180.0);
  std::ostringstream text;
  text.precision(9);
  for (size_t i = 0; i < lines; ++i) {
    switch (random() % 97) {
      case 0: text << "not a point\n"; break;
      case 1: text << "\n"; break;
      case 2: text << "# comment\n"; break;
      case 3: text << "95 10\n"; break;
      case 4: text << lat(random) << " " << lon(random) << "\r\n"; break;
      default: text << lat(random) << " " << lon(random) << "\n"; break;
    }
  }
  text << "45 10";
  return text.str();
}

class Jobs : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = Make_Test_Directory("graticule-jobs", false); }
  void TearDown() override { fs::remove_all(dir_); }

  std::string File(const std::string& name, const std::string& contents) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << contents;
    return path.string();
  }

  // Runs the converter with the shipped data, standard input from `input`.
  Run_Result Run(const std::vector<std::string>& args, const std::string& input = "") {
    return Run_Shell(Converter_Command(GRATICULE_SOURCE_DATA_DIR, args) + " < " +
                         Shell_Word(File("stdin.txt", input)),
                     dir_);
  }

  fs::path dir_;
};

TEST_F(Jobs, WorkersGiveTheOutputAndMessagesOfOneProcess) {
  const std::string first = File("first.txt", Mixed_Input(40000, 1));
  const std::string second = File("second.txt", Mixed_Input(25000, 2));
  const std::string missing = (dir_ / "missing.txt").string();
  struct Case {
    const char* name;
    std::vector<std::string> inputs;
    std::string stdin_text;
  };
  const Case cases[] = {
      {"two files and a missing one", {first, missing, second}, ""},
      {"standard input", {}, Mixed_Input(30000, 3)},
      {"a small file", {File("small.txt", "45 10\nbad\n")}, ""},
      {"an empty file", {File("empty.txt", "")}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"convert", "--quiet", "--from", "geodetic", "--to", "utm"};
    args.insert(args.end(), c.inputs.begin(), c.inputs.end());
    const Run_Result one = Run(args, c.stdin_text);
    for (const char* jobs : {"2", "3", "8"}) {
      std::vector<std::string> parallel = args;
      parallel.insert(parallel.begin() + 1, {"--jobs", jobs});
      const Run_Result many = Run(parallel, c.stdin_text);
      EXPECT_EQ(many.status, one.status) << c.name << ", --jobs " << jobs;
      EXPECT_TRUE(many.out == one.out) << c.name << ", --jobs " << jobs << ": output differs";
      EXPECT_EQ(many.err, one.err) << c.name << ", --jobs " << jobs;
    }
  }
  // The messages name the inputs and the lines as one process does.
  const Run_Result reference = Run({"convert", "--quiet", "--jobs", "4", "--from", "geodetic",
                                    "--to", "utm", first});
  EXPECT_EQ(reference.status, 1);
  EXPECT_NE(reference.err.find(first + ":"), std::string::npos);
  EXPECT_EQ(reference.err.find("<stdin>"), std::string::npos);
}

TEST_F(Jobs, CountOutsideItsRangeIsAUsageError) {
  for (const char* jobs : {"0", "-2", "many", "257"}) {
    const Run_Result r = Run({"convert", "--jobs", jobs, "--from", "geodetic", "--to", "utm"});
    EXPECT_EQ(r.status, 2) << jobs;
    EXPECT_NE(r.err.find("--jobs"), std::string::npos) << jobs;
  }
}

}  // namespace
