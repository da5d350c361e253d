// Many processes changing one copy of the data at once, each through its
// own engine, while others start engines on it: no change is lost, none
// comes back, none fails for a wrong reason, and every engine started in
// the middle of it loads whole tables.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "graticule/engine.h"
#include "reference/snapshot.h"
#include "support/test_support.h"

namespace graticule {
namespace {

using testing::Data_Copy;
using testing::Read_File;

constexpr double DEG = 3.14159265358979323846 / 180.0;
constexpr int DATUM_WRITERS = 4;
constexpr int ELLIPSOID_WRITERS = 2;
// Every fifth entry stays: 16 datums and 4 ellipsoids, where the tables have
// room for 23 and 8.
constexpr int DATUM_ROUNDS = 20;
constexpr int ELLIPSOID_ROUNDS = 10;
constexpr int READERS = 2;
constexpr int READER_LOADS = 60;

// Runs the body in a child process; returns its pid.
pid_t Spawn(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) _exit(body());
  return child;
}

int Wait_For(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// One line per change: "<kind> <code> <return code>".
void Log(std::FILE* log, const char* kind, const std::string& code, uint32_t result) {
  std::fprintf(log, "%s %s %u\n", kind, code.c_str(), result);
  std::fflush(log);
}

// Every round defines a new entry and removes the one of the round before,
// except every fifth, which stays.
int Datum_Writer(int writer, const std::string& log_path) {
  if (Initialize_Engine() != 0) return 2;
  std::FILE* log = std::fopen(log_path.c_str(), "w");
  if (!log) return 3;
  for (int round = 0; round < DATUM_ROUNDS; ++round) {
    const std::string code = "P" + std::to_string(writer) + "R" + std::to_string(round);
    Log(log, "define", code,
        Define_Datum(code.c_str(), "Concurrent", "WE", writer, round, 1.5, 1, 1, 1, -10 * DEG,
                     10 * DEG, -20 * DEG, 20 * DEG));
    if (round > 0 && (round - 1) % 5 != 4) {
      const std::string previous = "P" + std::to_string(writer) + "R" + std::to_string(round - 1);
      Log(log, "remove", previous, Remove_Datum(previous.c_str()));
    }
  }
  std::fclose(log);
  return 0;
}

int Ellipsoid_Writer(int writer, const std::string& log_path) {
  if (Initialize_Engine() != 0) return 2;
  std::FILE* log = std::fopen(log_path.c_str(), "w");
  if (!log) return 3;
  for (int round = 0; round < ELLIPSOID_ROUNDS; ++round) {
    const std::string code = std::string(1, static_cast<char>('X' + writer)) +
                             static_cast<char>('A' + round);
    Log(log, "ellipsoid", code,
        Define_Ellipsoid(code.c_str(), "Concurrent", 6378000.0 + round, 1.0 / (290.0 + writer)));
    if (round > 0 && (round - 1) % 5 != 4) {
      const std::string previous = std::string(1, static_cast<char>('X' + writer)) +
                                   static_cast<char>('A' + round - 1);
      Log(log, "unellipsoid", previous, Remove_Ellipsoid(previous.c_str()));
    }
  }
  std::fclose(log);
  return 0;
}

std::set<std::string> Codes_Of(const reference::Datum_Table& datums) {
  std::set<std::string> codes;
  int32_t count = 0;
  datums.Count(&count);
  for (int32_t i = 1; i <= count; ++i) {
    char code[8] = "";
    datums.Code(i, code);
    codes.insert(code);
  }
  return codes;
}

// Loads the data again and again while the writers run: every load holds
// every shipped datum and ellipsoid.
int Reader(const std::string& directory, const std::set<std::string>& shipped_datums,
           int32_t shipped_ellipsoids) {
  const reference::Data_Paths paths = {directory + "/ellips.dat", directory + "/7_param.dat",
                                       directory + "/3_param.dat", directory + "/egm96.grd"};
  for (int load = 0; load < READER_LOADS; ++load) {
    reference::Snapshot snapshot;
    uint32_t bits[3] = {};
    reference::Load_Snapshot(paths, &snapshot, &bits[0], &bits[1], &bits[2]);
    if (bits[0] || bits[1]) return 4;
    const std::set<std::string> codes = Codes_Of(*snapshot.datums);
    for (const std::string& code : shipped_datums) {
      if (!codes.count(code)) return 5;
    }
    int32_t ellipsoids = 0;
    snapshot.ellipsoids->Count(&ellipsoids);
    if (ellipsoids < shipped_ellipsoids) return 6;
    usleep(1000);
  }
  return 0;
}

TEST(Data_File_Concurrency, ManyWritersLoseNothing) {
  Data_Copy data;
  testing::Temp_Dir logs;
  reference::Snapshot shipped;
  ASSERT_EQ(reference::Load_Snapshot(
                {data.file("ellips.dat"), data.file("7_param.dat"), data.file("3_param.dat"),
                 data.file("egm96.grd")},
                &shipped, nullptr, nullptr, nullptr),
            0u);
  const std::set<std::string> shipped_datums = Codes_Of(*shipped.datums);
  int32_t shipped_ellipsoids = 0;
  shipped.ellipsoids->Count(&shipped_ellipsoids);

  std::vector<pid_t> children;
  for (int reader = 0; reader < READERS; ++reader) {
    children.push_back(
        Spawn([&] { return Reader(data.path(), shipped_datums, shipped_ellipsoids); }));
  }
  for (int writer = 0; writer < DATUM_WRITERS; ++writer) {
    children.push_back(Spawn(
        [&, writer] { return Datum_Writer(writer, logs.file("d" + std::to_string(writer))); }));
  }
  for (int writer = 0; writer < ELLIPSOID_WRITERS; ++writer) {
    children.push_back(Spawn(
        [&, writer] { return Ellipsoid_Writer(writer, logs.file("e" + std::to_string(writer))); }));
  }
  for (pid_t child : children) EXPECT_EQ(Wait_For(child), 0);

  // Every change succeeded (codes are unique and the tables have room), so
  // the files hold exactly the shipped entries and those kept.
  std::set<std::string> kept_datums, kept_ellipsoids;
  for (const char* name : {"d0", "d1", "d2", "d3", "e0", "e1"}) {
    std::istringstream lines(Read_File(logs.file(name)));
    std::string kind, code;
    uint32_t result = 0;
    int changes = 0;
    while (lines >> kind >> code >> result) {
      ++changes;
      EXPECT_EQ(result, 0u) << kind << " " << code;
      if (kind == "define") kept_datums.insert(code);
      if (kind == "remove") kept_datums.erase(code);
      if (kind == "ellipsoid") kept_ellipsoids.insert(code);
      if (kind == "unellipsoid") kept_ellipsoids.erase(code);
    }
    EXPECT_GT(changes, ELLIPSOID_ROUNDS) << name;
  }
  reference::Snapshot after;
  ASSERT_EQ(reference::Load_Snapshot(
                {data.file("ellips.dat"), data.file("7_param.dat"), data.file("3_param.dat"),
                 data.file("egm96.grd")},
                &after, nullptr, nullptr, nullptr),
            0u);
  std::set<std::string> expected = shipped_datums;
  expected.insert(kept_datums.begin(), kept_datums.end());
  EXPECT_EQ(Codes_Of(*after.datums), expected);
  int32_t ellipsoids = 0;
  after.ellipsoids->Count(&ellipsoids);
  EXPECT_EQ(ellipsoids, shipped_ellipsoids + static_cast<int32_t>(kept_ellipsoids.size()));
  for (const std::string& code : kept_ellipsoids) {
    int32_t index = 0;
    EXPECT_EQ(after.ellipsoids->Index(code.c_str(), &index), 0u) << code;
  }
}

// Two engines that define the same code one after the other: the second
// is told the code is in use, judged against the file it has not loaded,
// and a removal by one of a datum the other already removed says it is not
// there.
TEST(Data_File_Concurrency, DuplicatesAndMissingCodesAreJudgedAgainstTheFile) {
  Data_Copy data;
  int to_second[2], to_first[2];
  ASSERT_EQ(pipe(to_second), 0);
  ASSERT_EQ(pipe(to_first), 0);
  char go = 1;
  const auto define = [] {
    return Define_Datum("TWICE", "Twice", "WE", 1, 2, 3, 1, 1, 1, -0.1, 0.1, -0.1, 0.1);
  };
  const pid_t first = Spawn([&] {
    if (Initialize_Engine() != 0) return 2;
    if (define() != 0) return 3;
    if (write(to_second[1], &go, 1) != 1 || read(to_first[0], &go, 1) != 1) return 4;
    // The second engine has removed it meanwhile.
    return Remove_Datum("TWICE") == GRATICULE_RC_NOT_USER_DEFINED ? 0 : 5;
  });
  const pid_t second = Spawn([&] {
    if (Initialize_Engine() != 0) return 2;  // before or after the definition
    if (read(to_second[0], &go, 1) != 1) return 4;
    if (define() != GRATICULE_RC_INVALID_CODE) return 3;
    if (Remove_Datum("TWICE") != 0) return 6;
    return write(to_first[1], &go, 1) == 1 ? 0 : 4;
  });
  EXPECT_EQ(Wait_For(first), 0);
  EXPECT_EQ(Wait_For(second), 0);
  EXPECT_EQ(Read_File(data.file("3_param.dat")).find("TWICE"), std::string::npos);
}

// Two engines on the data copy taking turns: the first runs before_turn,
// then the second starts its engine and runs its turn, then the first runs
// after_turn on the tables it loaded before the other's change. Each part
// returns 0 when it went as expected.
void Take_Turns(const std::function<int()>& before_turn, const std::function<int()>& turn,
                const std::function<int()>& after_turn) {
  int to_second[2], to_first[2];
  ASSERT_EQ(pipe(to_second), 0);
  ASSERT_EQ(pipe(to_first), 0);
  char go = 1;
  const pid_t first = Spawn([&] {
    if (Initialize_Engine() != 0) return 2;
    if (const int failed = before_turn()) return 10 + failed;
    if (write(to_second[1], &go, 1) != 1 || read(to_first[0], &go, 1) != 1) return 4;
    if (const int failed = after_turn()) return 30 + failed;
    return 0;
  });
  const pid_t second = Spawn([&] {
    if (read(to_second[0], &go, 1) != 1) return 4;
    if (Initialize_Engine() != 0) return 2;
    if (const int failed = turn()) return 20 + failed;
    return write(to_first[1], &go, 1) == 1 ? 0 : 4;
  });
  EXPECT_EQ(Wait_For(first), 0);
  EXPECT_EQ(Wait_For(second), 0);
}

const auto DEFINE_ELLIPSOID = [] {
  return Define_Ellipsoid("QQ", "Shared", 6378100.0, 1.0 / 297.5) == 0 ? 0 : 1;
};
const auto DEFINE_DATUM_ON_IT = [] {
  return Define_Datum("ONQQ", "On QQ", "QQ", 1, 2, 3, 1, 1, 1, -0.1, 0.1, -0.1, 0.1);
};

// The data copy loads whole, into *snapshot.
void Expect_Loads_Whole(const Data_Copy& data, reference::Snapshot* snapshot) {
  uint32_t bits[3] = {};
  reference::Load_Snapshot({data.file("ellips.dat"), data.file("7_param.dat"),
                            data.file("3_param.dat"), data.file("egm96.grd")},
                           snapshot, &bits[0], &bits[1], &bits[2]);
  EXPECT_EQ(bits[0], 0u);
  EXPECT_EQ(bits[1], 0u);
}

// An ellipsoid that another engine gave a datum after this one loaded is in
// use: the removal asks the datum files as they are now, where it asked
// only the datums loaded before and left the new datum on an ellipsoid that
// was gone.
TEST(Data_File_Concurrency, EllipsoidRemovalSeesDatumsDefinedSinceLoading) {
  Data_Copy data;
  Take_Turns(DEFINE_ELLIPSOID, [] { return DEFINE_DATUM_ON_IT() == 0 ? 0 : 1; },
             [] { return Remove_Ellipsoid("QQ") == GRATICULE_RC_ELLIPSOID_IN_USE ? 0 : 1; });
  reference::Snapshot after;
  Expect_Loads_Whole(data, &after);
  int32_t datum = 0, ellipsoid = 0;
  EXPECT_EQ(after.datums->Index("ONQQ", &datum), 0u);
  EXPECT_EQ(after.ellipsoids->Index("QQ", &ellipsoid), 0u);
}

// The other order: a datum on an ellipsoid that another engine removed
// after this one loaded is refused, judged against the ellipsoid file as it
// is now.
TEST(Data_File_Concurrency, DatumDefinitionSeesEllipsoidsRemovedSinceLoading) {
  Data_Copy data;
  Take_Turns(DEFINE_ELLIPSOID, [] { return Remove_Ellipsoid("QQ") == 0 ? 0 : 1; },
             [] { return DEFINE_DATUM_ON_IT() == GRATICULE_RC_ELLIPSOID_ERROR ? 0 : 1; });
  reference::Snapshot after;
  Expect_Loads_Whole(data, &after);
  int32_t datum = 0;
  EXPECT_NE(after.datums->Index("ONQQ", &datum), 0u);
}

}  // namespace
}  // namespace graticule
