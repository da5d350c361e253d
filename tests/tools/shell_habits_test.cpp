// The converter as a command-line tool is used: bash completion of its
// commands, options and names, and the manual page and completion that an
// installation puts where the shell and man look for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.h"

namespace fs = std::filesystem;

namespace {

using namespace graticule::cli_testing;

// The replies the completion script gives for a command line (cursor at its
// end) typed to `program`, one a line.
std::string Complete(const fs::path& dir, const std::string& script, const std::string& program,
                     const std::string& line) {
  const std::string body = "source " + Shell_Word(script) + " && COMP_LINE=" + Shell_Word(line) +
                           " && COMP_POINT=${#COMP_LINE} && COMP_WORDS=(" + Shell_Word(program) +
                           ") && _graticule && printf '%s\\n' \"${COMPREPLY[@]}\"";
  return Run_Shell("bash -c " + Shell_Word(body), dir).out;
}

class Shell_Habits : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = Make_Test_Directory("graticule-habits", false); }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(Shell_Habits, CompletionOffersCommandsOptionsAndNames) {
  struct Case {
    const char* line;
    std::vector<std::string> offered;
    std::vector<std::string> not_offered;
  } cases[] = {
      {"graticule ", {"convert", "list", "datum", "ellipsoid"}, {}},
      {"graticule con", {"convert"}, {"list"}},
      {"graticule convert --del", {"--delimiter"}, {"--from"}},
      {"graticule convert --delimiter s", {"semicolon"}, {"comma"}},
      {"graticule convert --from geod", {"geodetic"}, {"utm"}},
      {"graticule convert --from geodetic --to tm", {"tm", "tmerc"}, {"utm"}},
      // Datums by code and by name, in any case; EPSG codes past the colon
      // (bash replaces the word after it), options written with '='.
      {"graticule convert --to-datum nas-", {"NAS-A", "NAS-C"}, {"NAD27"}},
      {"graticule convert --to-datum osg", {"OSGB36"}, {"OGB-7"}},
      {"graticule convert --to-datum EPSG:427", {"4277", "4272"}, {"EPSG:4277", "4267"}},
      {"graticule convert --from-datum=wg", {"WGE", "WGC"}, {"--from-datum=WGE"}},
      // A system's parameter names, for the side they are given to.
      {"graticule convert --from geodetic --to lcc --to-param std",
       {"std_parallel_1=", "std_parallel_2="}, {"height_type="}},
      {"graticule convert --from=utm --to lcc --from-param ", {"zone=", "override="}, {}},
      {"graticule convert --from bng --from-param ", {}, {"zone="}},
      {"graticule list ", {"systems", "datums", "ellipsoids", "parameters"}, {}},
      {"graticule list parameters polar-s", {"polar-stereographic", "polar-stereo"}, {}},
      {"graticule ellipsoid remove w", {"WE", "WD"}, {"AA"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> replies =
        Lines(Complete(dir_, GRATICULE_COMPLETION_SCRIPT, GRATICULE_CLI, c.line));
    auto offered = [&](const std::string& word) {
      return std::find(replies.begin(), replies.end(), word) != replies.end();
    };
    for (const std::string& word : c.offered) EXPECT_TRUE(offered(word)) << c.line << ": " << word;
    for (const std::string& word : c.not_offered) EXPECT_FALSE(offered(word)) << c.line << ": " << word;
    if (c.offered.empty()) {
      EXPECT_TRUE(replies.empty() || replies[0].empty()) << c.line;
    }
  }
}

// `cmake --install` puts the manual page under share/man/man1 and the
// completion under share/bash-completion/completions, where man and
// bash-completion find them, and the installed completion asks the
// installed converter.
TEST_F(Shell_Habits, InstallationHasTheManualPageAndTheCompletion) {
  const fs::path prefix = dir_ / "prefix";
  const Run_Result install = Run_Shell(Shell_Word(GRATICULE_CMAKE) + " --install " +
                                           Shell_Word(GRATICULE_BUILD_DIR) + " --prefix " +
                                           Shell_Word(prefix.string()),
                                       dir_);
  ASSERT_EQ(install.status, 0) << install.err;
  const fs::path program = prefix / GRATICULE_INSTALL_BINDIR / "graticule";
  const fs::path completion =
      prefix / GRATICULE_INSTALL_DATADIR / "bash-completion" / "completions" / "graticule";
  ASSERT_TRUE(fs::exists(completion));
  const std::vector<std::string> replies =
      Lines(Complete(dir_, completion.string(), program.string(), "graticule convert --to-datum NAD"));
  EXPECT_NE(std::find(replies.begin(), replies.end(), "NAD27"), replies.end());
  EXPECT_NE(std::find(replies.begin(), replies.end(), "NAD83"), replies.end());
#ifdef GRATICULE_HAVE_MAN_PAGE
  const fs::path page = prefix / GRATICULE_INSTALL_MANDIR / "man1" / "graticule.1";
  ASSERT_TRUE(fs::exists(page));
  // As man shows it, when man is there; the page's own text otherwise.
  const Run_Result shown = Run_Shell(
      "if command -v man >/dev/null; then MANWIDTH=100 man -l " + Shell_Word(page.string()) +
          " | col -b; else cat " + Shell_Word(page.string()) + "; fi",
      dir_);
  for (const char* part : {"graticule convert", "--from-datum DATUM", "Precision (--precision N)",
                           "graticule list parameters SYSTEM", "GRATICULE_DATA"}) {
    EXPECT_NE(shown.out.find(part), std::string::npos) << part << ":\n" << shown.out;
  }
#else
  GTEST_SKIP() << "help2man was not found: no manual page is made";
#endif
}

}  // namespace
