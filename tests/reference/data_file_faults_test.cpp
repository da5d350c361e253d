// Faults on the data files: rewrites after Define_Datum, Remove_Datum,
// Define_Ellipsoid and Remove_Ellipsoid that cannot complete (a file-size
// limit, a read-only directory, one that has gone), processes killed in the middle of a
// rewrite, and corrupt or truncated files at start. Afterwards a file is
// always the old one or the new one, whole, and the next Initialize_Engine
// loads it; a bad file at start gives its module's bit and no engine.
//
// The tables load once per process, so every engine here runs in a child
// process; the test process itself never initialises one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "graticule/engine.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using graticule::testing::Data_Copy;
using graticule::testing::Read_File;
using graticule::testing::Write_File;

constexpr double DEG = 3.14159265358979323846 / 180.0;

// Runs the body in a child process and returns its exit status (0 when
// every check in it held); a child killed by a signal gives 128 + signal.
int In_Child(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

#define CHILD_CHECK(condition)                                          \
  do {                                                                  \
    if (!(condition)) {                                                 \
      std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition); \
      return 1;                                                         \
    }                                                                   \
  } while (0)

// The definitions and removals under test, each with the file it rewrites
// and the return-code bit that reports a failed rewrite.
struct Change {
  const char* name;
  const char* file;
  uint32_t (*define)();
  uint32_t (*remove)();
  uint32_t rewrite_bit;
};

uint32_t Define_Test_Datum() {
  return Define_Datum("ZZTEST", "Fault test datum", "WE", 10.4, -20.0, 30.0, 1.0, 2.0, 3.0,
                      -10 * DEG, 10 * DEG, -20 * DEG, 20 * DEG);
}
uint32_t Remove_Test_Datum() { return Remove_Datum("ZZTEST"); }
uint32_t Define_Test_Ellipsoid() {
  return Define_Ellipsoid("ZZ", "Fault test ellipsoid", 6378000.0, 1.0 / 300.0);
}
uint32_t Remove_Test_Ellipsoid() { return Remove_Ellipsoid("ZZ"); }

const Change CHANGES[] = {
    {"datum", "3_param.dat", Define_Test_Datum, Remove_Test_Datum, GRATICULE_RC_DATUM_ERROR},
    {"ellipsoid", "ellips.dat", Define_Test_Ellipsoid, Remove_Test_Ellipsoid,
     GRATICULE_RC_ELLIPSOID_ERROR},
};

// The file's contents after the definition and after the removal that
// follows it, made by a child that completes both.
struct Versions {
  std::string original;
  std::string defined;
  std::string removed;
};

Versions Make_Versions(const Data_Copy& data, const Change& change) {
  Versions v;
  const std::string path = data.file(change.file);
  v.original = Read_File(path);
  EXPECT_EQ(In_Child([&] {
              CHILD_CHECK(Initialize_Engine() == 0);
              CHILD_CHECK(change.define() == 0);
              Write_File(path + ".defined", Read_File(path));
              CHILD_CHECK(change.remove() == 0);
              return 0;
            }),
            0);
  v.defined = Read_File(path + ".defined");
  v.removed = Read_File(path);
  fs::remove(path + ".defined");
  Write_File(path, v.original);
  return v;
}

// A fresh engine starts on the files as they are, and the test entry is
// there exactly when the file holds it.
int Starts_With(const Change& change, bool defined) {
  return In_Child([&] {
    CHILD_CHECK(Initialize_Engine() == 0);
    int32_t index = 0;
    const uint32_t found = change.file == std::string("3_param.dat")
                               ? Get_Datum_Index("ZZTEST", &index)
                               : Get_Ellipsoid_Index("ZZ", &index);
    CHILD_CHECK((found == 0) == defined);
    return 0;
  });
}

// A rewrite that cannot be written whole, with the file system refusing
// the write as it does when it is full: the file stays the old one.
TEST(Data_File_Faults, RewriteBeyondAFileSizeLimitKeepsTheOldFile) {
  Data_Copy data;
  for (const Change& change : CHANGES) {
    SCOPED_TRACE(change.name);
    const std::string path = data.file(change.file);
    const std::string before = Read_File(path);
    EXPECT_EQ(In_Child([&] {
                CHILD_CHECK(Initialize_Engine() == 0);
                // Writing past the limit fails with EFBIG instead of a signal.
                signal(SIGXFSZ, SIG_IGN);
                const rlimit limit = {512, 512};
                CHILD_CHECK(setrlimit(RLIMIT_FSIZE, &limit) == 0);
                CHILD_CHECK(change.define() == change.rewrite_bit);
                CHILD_CHECK(Read_File(path) == before);
                CHILD_CHECK(change.remove() == change.rewrite_bit);
                CHILD_CHECK(Read_File(path) == before);
                return 0;
              }),
              0);
    EXPECT_EQ(Read_File(path), before);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_EQ(Starts_With(change, false), 0);
  }
}

// The data directory disappears while the engine runs (as good as a
// read-only one, for a process that may write anywhere): the rewrite
// reports its bit, and the file put back is whole and loads.
TEST(Data_File_Faults, RewriteIntoAVanishedDirectoryFails) {
  Data_Copy data;
  const std::string moved = data.path() + ".moved";
  for (const Change& change : CHANGES) {
    SCOPED_TRACE(change.name);
    const std::string before = Read_File(data.file(change.file));
    EXPECT_EQ(In_Child([&] {
                CHILD_CHECK(Initialize_Engine() == 0);
                fs::rename(data.path(), moved);
                const uint32_t define = change.define();
                const uint32_t remove = change.remove();
                fs::rename(moved, data.path());
                CHILD_CHECK(define == change.rewrite_bit);
                CHILD_CHECK(remove == change.rewrite_bit);
                return 0;
              }),
              0);
    EXPECT_EQ(Read_File(data.file(change.file)), before);
    EXPECT_EQ(Starts_With(change, false), 0);
  }
}

// A data directory the process may read but not write (the child drops to
// an unprivileged user when run as root, who writes anywhere): both
// rewrites report their bit, and the files stay as they were.
TEST(Data_File_Faults, RewriteIntoAReadOnlyDirectoryKeepsTheOldFile) {
  Data_Copy data;
  const fs::perms read_only = fs::perms::owner_read | fs::perms::owner_exec |
                              fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
  const auto entries = [&] {
    return std::distance(fs::directory_iterator(data.path()), fs::directory_iterator());
  };
  const auto files = entries();
  fs::permissions(data.path(), read_only);
  for (const Change& change : CHANGES) {
    SCOPED_TRACE(change.name);
    const std::string path = data.file(change.file);
    const std::string before = Read_File(path);
    EXPECT_EQ(In_Child([&] {
                if (geteuid() == 0) {
                  CHILD_CHECK(setgid(65534) == 0);
                  CHILD_CHECK(setuid(65534) == 0);
                }
                CHILD_CHECK(Initialize_Engine() == 0);
                CHILD_CHECK(change.define() == change.rewrite_bit);
                CHILD_CHECK(Read_File(path) == before);
                CHILD_CHECK(change.remove() == change.rewrite_bit);
                return 0;
              }),
              0);
    EXPECT_EQ(Read_File(path), before);
    EXPECT_EQ(entries(), files);
  }
  fs::permissions(data.path(), fs::perms::owner_all, fs::perm_options::add);
  for (const Change& change : CHANGES) EXPECT_EQ(Starts_With(change, false), 0);
}

// Children define and remove in a loop and are killed at random moments;
// after every kill the file is one of the versions a rewrite can leave,
// whole, and it loads. GRATICULE_FAULT_KILLS sets the number of kills.
TEST(Data_File_Faults, KilledDuringRewritesLeavesAWholeFile) {
  const char* configured = std::getenv("GRATICULE_FAULT_KILLS");
  const int kills = configured ? std::atoi(configured) : 40;
  Data_Copy data;
  std::mt19937 random(20240521);
  for (const Change& change : CHANGES) {
    SCOPED_TRACE(change.name);
    const std::string path = data.file(change.file);
    const Versions v = Make_Versions(data, change);
    ASSERT_NE(v.defined, v.original);
    for (int kill_number = 0; kill_number < kills; ++kill_number) {
      int ready[2];
      ASSERT_EQ(pipe(ready), 0);
      std::fflush(nullptr);
      const pid_t child = fork();
      if (child == 0) {
        close(ready[0]);
        if (Initialize_Engine() != 0) _exit(1);
        const char started = 1;
        if (write(ready[1], &started, 1) != 1) _exit(1);
        for (;;) {
          change.define();
          change.remove();
        }
      }
      close(ready[1]);
      char started = 0;
      const bool child_started = read(ready[0], &started, 1) == 1;
      close(ready[0]);
      std::uniform_int_distribution<int> delay(0, 3000);
      usleep(static_cast<useconds_t>(delay(random)));
      kill(child, SIGKILL);
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(child_started);

      const std::string now = Read_File(path);
      const bool defined = now == v.defined;
      ASSERT_TRUE(defined || now == v.original || now == v.removed)
          << "after kill " << kill_number << " the file is neither version (" << now.size()
          << " bytes)";
      ASSERT_EQ(Starts_With(change, defined), 0) << "after kill " << kill_number;
    }
    Write_File(path, v.original);
  }
}

// A data file damaged before start: Initialize_Engine reports the module's
// bit, the engine stays uninitialised, and once the file is put right the
// next call starts it.
struct Damage {
  const char* name;
  const char* file;
  std::string (*damage)(const std::string& good);  // nullptr: the file is missing
  uint32_t expected;
};

std::string Empty(const std::string&) { return ""; }
std::string Half(const std::string& good) { return good.substr(0, good.size() / 2); }
std::string One_Value_Short(const std::string& good) { return good.substr(0, good.size() - 4); }
std::string First_Line(const std::string& good) { return good.substr(0, good.find('\n') + 1); }
std::string Cut_Mid_Record(const std::string& good) {
  // The first record's code and name, without its ellipsoid and numbers.
  const size_t quote = good.find('"', good.find('"') + 1);
  return good.substr(0, quote + 1);
}
std::string Without_WGS84(const std::string& good) {
  std::string out;
  size_t start = 0;
  while (start < good.size()) {
    const size_t end = good.find('\n', start);
    const std::string line = good.substr(start, end == std::string::npos ? end : end - start + 1);
    if (line.size() < 33 || line.compare(31, 2, "WE") != 0) out += line;
    start = end == std::string::npos ? good.size() : end + 1;
  }
  return out;
}
std::string Too_Many_Lines(const std::string& good) {
  std::string out = good;
  for (int i = 0; i < 40; ++i) out += First_Line(good);
  return out;
}
std::string Random_Bytes(const std::string& good) {
  std::mt19937 random(7);
  std::string out(good.size() < 4096 ? good.size() : 4096, '\0');
  for (char& c : out) c = static_cast<char>(random());
  return out;
}
std::string Wrong_Spacing(const std::string& good) {
  std::string out = good;
  // The fifth header value, 0.25 as a big-endian single, becomes 0.5.
  const unsigned char half[4] = {0x3F, 0x00, 0x00, 0x00};
  out.replace(16, 4, reinterpret_cast<const char*>(half), 4);
  return out;
}

const Damage DAMAGES[] = {
    {"ellipsoids missing", "ellips.dat", nullptr, GRATICULE_RC_ELLIPSOID_ERROR},
    {"ellipsoids empty", "ellips.dat", Empty, GRATICULE_RC_ELLIPSOID_ERROR},
    {"ellipsoids without WGS 84", "ellips.dat", Without_WGS84, GRATICULE_RC_ELLIPSOID_ERROR},
    {"ellipsoids over 32 lines", "ellips.dat", Too_Many_Lines, GRATICULE_RC_ELLIPSOID_ERROR},
    {"ellipsoids random bytes", "ellips.dat", Random_Bytes, GRATICULE_RC_ELLIPSOID_ERROR},
    {"seven-parameter missing", "7_param.dat", nullptr, GRATICULE_RC_DATUM_ERROR},
    {"seven-parameter empty", "7_param.dat", Empty, GRATICULE_RC_DATUM_ERROR},
    {"seven-parameter cut in a record", "7_param.dat", Cut_Mid_Record, GRATICULE_RC_DATUM_ERROR},
    {"three-parameter missing", "3_param.dat", nullptr, GRATICULE_RC_DATUM_ERROR},
    {"three-parameter cut in a record", "3_param.dat", Cut_Mid_Record, GRATICULE_RC_DATUM_ERROR},
    {"geoid missing", "egm96.grd", nullptr, GRATICULE_RC_GEOID_ERROR},
    {"geoid empty", "egm96.grd", Empty, GRATICULE_RC_GEOID_ERROR},
    {"geoid half", "egm96.grd", Half, GRATICULE_RC_GEOID_ERROR},
    {"geoid one value short", "egm96.grd", One_Value_Short, GRATICULE_RC_GEOID_ERROR},
    {"geoid wrong spacing", "egm96.grd", Wrong_Spacing, GRATICULE_RC_GEOID_ERROR},
};

TEST(Data_File_Faults, DamagedFileAtStartGivesItsBitAndNoEngine) {
  Data_Copy data;
  for (const Damage& d : DAMAGES) {
    SCOPED_TRACE(d.name);
    const std::string path = data.file(d.file);
    const std::string good = Read_File(path);
    EXPECT_EQ(In_Child([&] {
                if (d.damage) {
                  Write_File(path, d.damage(good));
                } else {
                  fs::remove(path);
                }
                CHILD_CHECK(Initialize_Engine() == d.expected);
                int32_t count = 0;
                CHILD_CHECK(Get_Datum_Count(&count) == GRATICULE_RC_NOT_INITIALIZED);
                CHILD_CHECK(Get_Ellipsoid_Count(&count) == GRATICULE_RC_NOT_INITIALIZED);
                CHILD_CHECK(Convert(0) == GRATICULE_RC_NOT_INITIALIZED);
                // Put right, the file loads on the next call.
                Write_File(path, good);
                CHILD_CHECK(Initialize_Engine() == 0);
                CHILD_CHECK(Set_Coordinate_System(0, 1, UTM) == 0);
                CHILD_CHECK(Convert(0) == 0);
                return 0;
              }),
              0);
    Write_File(path, good);
  }
}

}  // namespace
