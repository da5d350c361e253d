// The scripts of scripts/, run on stand-ins for what they call (CMake,
// CTest, Python, the package installer, the fuzz script), which report what
// each case says: test.sh ends with one line, "N passed, M failed", over
// every suite, and fails when anything failed; demo.sh keeps the output of
// the installation and the build in a log, out of what a newcomer sees.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_run.h"

namespace fs = std::filesystem;

namespace {

using namespace graticule::cli_testing;

void Write_Script(const fs::path& path, const std::string& body) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "#!/usr/bin/env bash\n" << body;
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

class Test_Script : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = Make_Test_Directory("graticule-test-script", false);
    fs::create_directories(dir_ / "scripts");
    fs::copy_file(fs::path(GRATICULE_SCRIPTS_DIR) / "test.sh", dir_ / "scripts" / "test.sh");
    Write_Script(dir_ / "scripts" / "setup.sh", "exit ${FAKE_SETUP_STATUS:-0}\n");
    // cmake fails the build of the directory FAKE_BROKEN_BUILD names.
    Write_Script(dir_ / "bin" / "cmake",
                 "for a; do [ \"$a\" = \"${FAKE_BROKEN_BUILD:-none}\" ] && [ \"$1\" = --build ] && "
                 "exit 2; done; exit 0\n");
    // ctest reports FAKE_CTEST_FAILED failures of 10 tests in every directory.
    Write_Script(dir_ / "bin" / "ctest",
                 "f=${FAKE_CTEST_FAILED:-0}; echo \"$((100 - 10 * f))% tests passed, $f tests "
                 "failed out of 10\"; [ \"$f\" = 0 ]\n");
    // python runs pytest (a summary line) or makes a virtual environment.
    Write_Script(dir_ / "bin" / "python",
                 "if [ \"$2\" = venv ]; then mkdir -p \"$4/bin\"; cp \"$0\" \"$4/bin/python\"; "
                 "printf '#!/bin/sh\\nexit 0\\n' > \"$4/bin/pip\"; chmod +x \"$4/bin/pip\"; exit 0; fi\n"
                 "echo \"${FAKE_PYTEST:-7 passed, 1 skipped in 0.1s}\"\n"
                 "case \"${FAKE_PYTEST:-}\" in *failed*|*error*) exit 1;; esac\n");
    // The fuzz script runs two targets, the second failing on request.
    Write_Script(dir_ / "fuzz" / "run.sh",
                 "echo '== a =='; echo 'Done 100 runs in 40 second(s)'; echo '== b =='\n"
                 "[ -n \"${FAKE_FUZZ_FAILS:-}\" ] && { echo crash; exit 1; }\n"
                 "echo 'Done 90 runs in 40 second(s)'\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  Run_Result Run(const std::string& settings) {
    return Run_Shell(settings + " PYTHON=" + Shell_Word((dir_ / "bin" / "python").string()) +
                         " PATH=" + Shell_Word((dir_ / "bin").string()) + ":\"$PATH\" bash " +
                         Shell_Word((dir_ / "scripts" / "test.sh").string()),
                     dir_);
  }

  fs::path dir_;
};

TEST_F(Test_Script, LastLineCountsEverySuite) {
  struct Case {
    const char* name;
    const char* settings;
    const char* summary;
    int status;
  } cases[] = {
      // Four CTest suites of 10, two pytest runs of 7, two fuzz targets.
      {"AllPass", "", "56 passed, 0 failed", 0},
      {"TestsFail", "FAKE_CTEST_FAILED=2", "48 passed, 8 failed", 1},
      {"PythonFails", "FAKE_PYTEST='1 failed, 6 passed, 1 error in 1s'", "54 passed, 4 failed", 1},
      // The sanitizer build fails: one failure, and its tests do not run.
      {"BuildFails", "FAKE_BROKEN_BUILD=build-asan", "46 passed, 1 failed", 1},
      {"FuzzTargetFails", "FAKE_FUZZ_FAILS=1", "55 passed, 1 failed", 1},
      {"SetupFails", "FAKE_SETUP_STATUS=3", "0 passed, 1 failed", 1},
  };
  for (const Case& c : cases) {
    const Run_Result r = Run(c.settings);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_FALSE(lines.empty()) << c.name << ": " << r.err;
    EXPECT_EQ(lines.back(), c.summary) << c.name << ":\n" << r.out << r.err;
    EXPECT_EQ(r.status, c.status) << c.name;
  }
}

class Demo_Script : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = Make_Test_Directory("graticule-demo-script", false);
    fs::create_directories(dir_ / "scripts");
    fs::copy_file(fs::path(GRATICULE_SCRIPTS_DIR) / "demo.sh", dir_ / "scripts" / "demo.sh");
    fs::create_directories(dir_ / "examples");
    std::ofstream(dir_ / "examples" / "cities.txt") << "40.446 -79.982\n";
    // The installer and CMake print a lot; the build makes a converter
    // that names what it converts to.
    Write_Script(dir_ / "scripts" / "setup.sh",
                 "echo \"$@\" > asked-for.txt; echo 'Unpacking cmake ...'; echo 'dpkg noise' >&2\n");
    Write_Script(dir_ / "bin" / "cmake",
                 "echo '-- Configuring done'; [ -n \"${FAKE_BUILD_FAILS:-}\" ] && [ \"$1\" = --build ] && "
                 "{ echo 'error: no compiler' >&2; exit 1; }\n"
                 "if [ \"$1\" = --build ]; then mkdir -p build-demo/bin; printf '#!/bin/sh\\necho "
                 "\"converted to $5\"\\n' > build-demo/bin/graticule; chmod +x build-demo/bin/graticule; fi\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  Run_Result Run(const std::string& settings) {
    return Run_Shell("cd " + Shell_Word(dir_.string()) + " && " + settings + " PATH=" +
                         Shell_Word((dir_ / "bin").string()) + ":\"$PATH\" bash scripts/demo.sh",
                     dir_);
  }

  fs::path dir_;
};

TEST_F(Demo_Script, InstallsOnlyTheConvertersNeedsAndLogsTheNoise) {
  const Run_Result r = Run("");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Read_File(dir_ / "asked-for.txt"), "demo\n");
  for (const char* noise : {"Unpacking", "dpkg noise", "Configuring"}) {
    EXPECT_EQ(r.out.find(noise), std::string::npos) << noise;
    EXPECT_EQ(r.err.find(noise), std::string::npos) << noise;
    EXPECT_NE(Read_File(dir_ / "build-demo" / "demo.log").find(noise), std::string::npos) << noise;
  }
  for (const char* shown : {"== examples/cities.txt, geodetic (WGS 84) to MGRS ==",
                            "converted to mgrs", "converted to utm", "./build-demo/bin/graticule"}) {
    EXPECT_NE(r.out.find(shown), std::string::npos) << shown << ":\n" << r.out;
  }
}

TEST_F(Demo_Script, FailedBuildShowsItsLog) {
  const Run_Result r = Run("FAKE_BUILD_FAILS=1");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("error: no compiler"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("=="), std::string::npos) << r.out;
}

}  // namespace
