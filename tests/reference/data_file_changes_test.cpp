// Changes to the data files as a user meets them: numbers in any locale and
// never rounded, codes refused with the reason, the file a link names
// changed where it lives, the identity of the file kept, and every failure
// explained by graticule_data_error_text with its file, operation and reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "common/angles.h"
#include "common/data_file.h"
#include "graticule/transform.h"
#include "reference/datum_table.h"
#include "reference/ellipsoid_table.h"
#include "reference/snapshot.h"
#include "support/test_support.h"

namespace graticule {
namespace {

namespace fs = std::filesystem;
using testing::Data_Copy;
using testing::Read_File;
using testing::Write_File;

constexpr double DEGREE = PI / 180.0;
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

std::string Data_Error_Text() {
  const size_t length = graticule_data_error_text(nullptr, 0);
  std::string text(length, '\0');
  graticule_data_error_text(&text[0], length + 1);
  return text;
}

reference::Data_Paths Paths_In(const std::string& directory) {
  return {directory + "/ellips.dat", directory + "/7_param.dat", directory + "/3_param.dat",
          directory + "/egm96.grd"};
}

uint32_t Define_Test_Datum(const char* code) {
  return Create_Datum(code, "Test datum", "WE", 1.5, -2.25, 3.0, 1.0, 2.0, 3.0, -10 * DEGREE,
                      10 * DEGREE, -20 * DEGREE, 20 * DEGREE);
}

class Data_File_Changes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Initialize_Ellipsoids(), 0u);
    ASSERT_EQ(Initialize_Datums(), 0u);
  }
  Data_Copy data_;
};

// A host that sets a comma-decimal locale neither corrupts the files it
// rewrites nor misreads them: define, rewrite and reload give back every
// number exactly.
TEST_F(Data_File_Changes, NumbersAreTheSameInACommaDecimalLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale here";
  char probe[8];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  const bool comma = std::string(probe) == "1,5";
  const double a = 6378137.0004999;
  const double f = 1.0 / 298.2572;
  const uint32_t ellipsoid = Create_Ellipsoid("ZQ", "Comma locale", a, f);
  const uint32_t datum = Create_Datum("COMMA", "Comma locale", "ZQ", 10.25, -0.5, 3.125, 0.75,
                                      -1.0, 2.5, 35.6 * DEGREE, 60.5 * DEGREE, -10.25 * DEGREE,
                                      20 * DEGREE);
  reference::Snapshot reloaded;
  const uint32_t loaded = reference::Load_Snapshot(Paths_In(data_.path()), &reloaded, nullptr,
                                                   nullptr, nullptr);
  std::setlocale(LC_ALL, saved.c_str());
  ASSERT_TRUE(comma) << "the locale did not change the decimal point";
  ASSERT_EQ(ellipsoid, 0u);
  ASSERT_EQ(datum, 0u);
  ASSERT_EQ(loaded, 0u);

  int32_t index = 0;
  double got_a = 0.0, got_f = 0.0;
  ASSERT_EQ(reloaded.ellipsoids->Index("ZQ", &index), 0u);
  reloaded.ellipsoids->Parameters(index, &got_a, &got_f);
  EXPECT_EQ(got_a, a);
  EXPECT_EQ(got_f, 1.0 / (1.0 / f));
  ASSERT_EQ(reloaded.datums->Index("COMMA", &index), 0u);
  double dx, dy, dz, sx, sy, sz, s, n, w, e;
  reloaded.datums->Three_Parameters(index, &dx, &dy, &dz);
  reloaded.datums->Errors(index, &sx, &sy, &sz);
  reloaded.datums->Valid_Rectangle(index, &s, &n, &w, &e);
  EXPECT_EQ(dx, 10.25);
  EXPECT_EQ(dy, -0.5);
  EXPECT_EQ(dz, 3.125);
  EXPECT_EQ(sx, 0.75);
  EXPECT_EQ(sy, -1.0);
  EXPECT_EQ(sz, 2.5);
  EXPECT_EQ(s, 35.6 * DEGREE);
  EXPECT_EQ(n, 60.5 * DEGREE);
  EXPECT_EQ(w, -10.25 * DEGREE);
  EXPECT_EQ(e, 20 * DEGREE);
  EXPECT_EQ(Read_File(data_.file("ellips.dat")).find(','), std::string::npos);
}

// A rewrite keeps every digit of an ellipsoid; values the columns hold
// exactly keep the columns.
TEST_F(Data_File_Changes, EllipsoidRewriteNeverRounds) {
  struct Case {
    const char* code;
    double a;
    double inverse_flattening;
    const char* written;  // how a is written
  } cases[] = {
      {"ZA", 6378137.0004999, 298.257223563, " 6378137.0004999 "},
      {"ZB", 6378000.0, 300.0, " 6378000.000 "},
      {"ZC", 6378137.1, 298.25, " 6378137.100 "},
      {"ZD", 1e7 + 1e-6, 299.0, " 10000000.000001 "},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Create_Ellipsoid(c.code, "Unrounded", c.a, 1.0 / c.inverse_flattening), 0u)
        << c.code;
  }
  const std::string file = Read_File(data_.file("ellips.dat"));
  reference::Snapshot reloaded;
  ASSERT_EQ(reference::Load_Snapshot(Paths_In(data_.path()), &reloaded, nullptr, nullptr, nullptr),
            0u);
  for (const Case& c : cases) {
    int32_t index = 0;
    double a = 0.0, f = 0.0;
    ASSERT_EQ(reloaded.ellipsoids->Index(c.code, &index), 0u) << c.code;
    reloaded.ellipsoids->Parameters(index, &a, &f);
    EXPECT_EQ(a, c.a) << c.code;
    EXPECT_EQ(f, 1.0 / (1.0 / (1.0 / c.inverse_flattening))) << c.code;
    EXPECT_NE(file.find(std::string(c.code) + c.written), std::string::npos) << c.code;
  }
}

// Nor does a datum rewrite round a number near a whole one.
TEST_F(Data_File_Changes, DatumRewriteNeverRounds) {
  const double shifts[] = {10.0000000001, -3.0000000000000004, 1e-12, 123456789.5};
  ASSERT_EQ(Create_Datum("NEAR", "Near whole", "WE", shifts[0], shifts[1], shifts[2], shifts[3],
                         1.0, 1.0, 35.0000000001 * DEGREE, 60 * DEGREE, -10 * DEGREE,
                         20 * DEGREE),
            0u);
  reference::Snapshot reloaded;
  ASSERT_EQ(reference::Load_Snapshot(Paths_In(data_.path()), &reloaded, nullptr, nullptr, nullptr),
            0u);
  int32_t index = 0;
  ASSERT_EQ(reloaded.datums->Index("NEAR", &index), 0u);
  double dx, dy, dz, sx, sy, sz, s, n, w, e;
  reloaded.datums->Three_Parameters(index, &dx, &dy, &dz);
  reloaded.datums->Errors(index, &sx, &sy, &sz);
  reloaded.datums->Valid_Rectangle(index, &s, &n, &w, &e);
  EXPECT_EQ(dx, shifts[0]);
  EXPECT_EQ(dy, shifts[1]);
  EXPECT_EQ(dz, shifts[2]);
  EXPECT_EQ(sx, shifts[3]);
  EXPECT_EQ(s, 35.0000000001 * DEGREE);
}

// Codes that cannot serve are refused with their own reason: an empty code
// or one with the user-defined mark is not "already in use", and a control
// character is never stored.
TEST_F(Data_File_Changes, RefusedCodesSayWhy) {
  struct Case {
    const char* name;
    uint32_t (*define)();
    uint32_t bits;
    const char* reason;
  } cases[] = {
      {"empty datum code", [] { return Define_Test_Datum(""); }, DATUM_INVALID_CODE_ERROR,
       "is empty"},
      {"blank datum code", [] { return Define_Test_Datum("  "); }, DATUM_INVALID_CODE_ERROR,
       "is empty"},
      {"user-defined mark", [] { return Define_Test_Datum("*X"); }, DATUM_INVALID_CODE_ERROR,
       "begins with \"*\""},
      {"escape sequence", [] { return Define_Test_Datum("\x1b[31m"); },
       DATUM_INVALID_CODE_ERROR, "\"\\x1B[31m\" holds a control character"},
      {"datum code in use", [] { return Define_Test_Datum("ACC"); }, DATUM_INVALID_CODE_ERROR,
       "\"ACC\" is already in use"},
      {"seven characters", [] { return Define_Test_Datum("TOOLONG"); },
       DATUM_INVALID_CODE_ERROR, "longer than 6"},
      {"empty ellipsoid code", [] { return Create_Ellipsoid("", "x", 6378000.0, 1 / 300.0); },
       ELLIPSOID_INVALID_CODE_ERROR, "code is empty"},
      {"ellipsoid code with a control character",
       [] { return Create_Ellipsoid("\x07Z", "x", 6378000.0, 1 / 300.0); },
       ELLIPSOID_INVALID_CODE_ERROR, "control character"},
      {"ellipsoid code in use", [] { return Create_Ellipsoid("we", "x", 6378000.0, 1 / 300.0); },
       ELLIPSOID_INVALID_CODE_ERROR, "\"we\" is already in use in " },
  };
  const std::string datums = Read_File(data_.file("3_param.dat"));
  const std::string ellipsoids = Read_File(data_.file("ellips.dat"));
  for (const Case& c : cases) {
    EXPECT_EQ(c.define(), c.bits) << c.name;
    EXPECT_NE(Data_Error_Text().find(c.reason), std::string::npos)
        << c.name << ": " << Data_Error_Text();
    EXPECT_EQ(Data_Error_Text().find("in use") != std::string::npos,
              std::string(c.reason).find("in use") != std::string::npos)
        << c.name;
  }
  EXPECT_EQ(Read_File(data_.file("3_param.dat")), datums);
  EXPECT_EQ(Read_File(data_.file("ellips.dat")), ellipsoids);
}

// A shift or standard error that is not a finite number is refused, never
// written as "nan" or "inf".
TEST_F(Data_File_Changes, NonFiniteShiftsAndSigmasAreRefused) {
  struct Case {
    const char* name;
    double dx, dy, dz, sigma_x, sigma_z;
    uint32_t bits;
  } cases[] = {
      {"NaN dx", NaN, 0, 0, 1, 1, DATUM_SHIFT_ERROR},
      {"infinite dy", 0, INF, 0, 1, 1, DATUM_SHIFT_ERROR},
      {"minus infinite dz", 0, 0, -INF, 1, 1, DATUM_SHIFT_ERROR},
      {"infinite sigma", 0, 0, 0, INF, 1, DATUM_SIGMA_ERROR},
      {"NaN sigma and shift", NaN, 0, 0, 1, NaN, DATUM_SHIFT_ERROR | DATUM_SIGMA_ERROR},
  };
  const std::string before = Read_File(data_.file("3_param.dat"));
  for (const Case& c : cases) {
    EXPECT_EQ(Create_Datum("NONFIN", "Not finite", "WE", c.dx, c.dy, c.dz, c.sigma_x, 1.0,
                           c.sigma_z, -0.1, 0.1, -0.1, 0.1),
              c.bits)
        << c.name;
  }
  int32_t index = 0;
  EXPECT_EQ(Datum_Index("NONFIN", &index), DATUM_INVALID_CODE_ERROR);
  EXPECT_EQ(Read_File(data_.file("3_param.dat")), before);
}

// Definitions go to the files that were loaded, whatever the variables say
// by the time of the change.
TEST_F(Data_File_Changes, DefinitionsGoToTheDirectoryLoaded) {
  Data_Copy elsewhere;  // now named by the variables
  const std::string untouched = Read_File(elsewhere.file("3_param.dat"));
  ASSERT_EQ(Define_Test_Datum("LOADED"), 0u);
  EXPECT_NE(Read_File(data_.file("3_param.dat")).find("*LOADED"), std::string::npos);
  EXPECT_EQ(Read_File(elsewhere.file("3_param.dat")), untouched);
}

// A library of the build tree only reads the source tree's data: a change
// there is refused before anything beside the file is made.
TEST(Data_File_Locks, SourceTreeDataIsReadOnly) {
  const std::string path = Default_Data_Directory() + "/3_param.dat";
  Data_File_Lock lock;
  std::string failure;
  EXPECT_FALSE(lock.Acquire(path, &failure));
  EXPECT_NE(failure.find("GRATICULE_DATA"), std::string::npos) << failure;
  EXPECT_FALSE(fs::exists(path + ".lock"));
}

// A data file that is a link into a shared directory is changed there: the
// link stays a link and every user of the shared file sees the change.
TEST_F(Data_File_Changes, LinkedFileIsChangedAtItsTarget) {
  testing::Temp_Dir shared;
  const std::string target = shared.file("3_param.dat");
  fs::rename(data_.file("3_param.dat"), target);
  fs::create_symlink(target, data_.file("3_param.dat"));
  ASSERT_EQ(Define_Test_Datum("LINKED"), 0u);
  EXPECT_TRUE(fs::is_symlink(data_.file("3_param.dat")));
  EXPECT_NE(Read_File(target).find("*LINKED"), std::string::npos);
  EXPECT_TRUE(fs::exists(target + ".lock"));
}

// A file with a second hard link is refused with the reason, both names
// keeping the same contents: a rename would have parted them.
TEST_F(Data_File_Changes, HardLinkedFileIsRefusedWhole) {
  const std::string path = data_.file("3_param.dat");
  const std::string other = data_.path() + "/3_param.shared";
  fs::create_hard_link(path, other);
  const std::string before = Read_File(path);
  EXPECT_EQ(Define_Test_Datum("HARD"), DATUM_3PARAM_FILE_OPEN_ERROR);
  EXPECT_NE(Data_Error_Text().find(path + ": it has 2 hard links"), std::string::npos)
      << Data_Error_Text();
  EXPECT_EQ(Read_File(path), before);
  EXPECT_EQ(fs::hard_link_count(path), 2u);
}

// The rewritten file keeps the mode, owner and group of the old one.
TEST_F(Data_File_Changes, RewriteKeepsModeOwnerAndGroup) {
  const std::string path = data_.file("3_param.dat");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  }
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  ASSERT_EQ(Define_Test_Datum("MODE"), 0u);
  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not written in place
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
}

// A file whose mode forbids writing is not rewritten, and the error names
// it; the definition stays in memory and is saved with the next change once
// the file may be written.
TEST_F(Data_File_Changes, ReadOnlyFileIsNamedAndTheChangeSavedLater) {
  const std::string path = data_.file("3_param.dat");
  const std::string before = Read_File(path);
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(Define_Test_Datum("FIRST"), DATUM_3PARAM_FILE_OPEN_ERROR);
  EXPECT_NE(Data_Error_Text().find("cannot write " + path), std::string::npos)
      << Data_Error_Text();
  EXPECT_EQ(Read_File(path), before);
  int32_t index = 0;
  EXPECT_EQ(Datum_Index("FIRST", &index), 0u);
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  ASSERT_EQ(Define_Test_Datum("SECOND"), 0u);
  const std::string after = Read_File(path);
  EXPECT_NE(after.find("*FIRST"), std::string::npos);
  EXPECT_NE(after.find("*SECOND"), std::string::npos);
}

// A directory where a data file should be fails to load, with the reason,
// instead of loading as an empty table.
TEST(Data_File_Loads, DirectoryInPlaceOfAFileFails) {
  Data_Copy data;
  fs::remove(data.file("3_param.dat"));
  fs::create_directory(data.file("3_param.dat"));
  EXPECT_EQ(Initialize_Datums(), DATUM_3PARAM_FILE_OPEN_ERROR);
  EXPECT_NE(Data_Error_Text().find("cannot read " + data.file("3_param.dat") + ": Is a directory"),
            std::string::npos)
      << Data_Error_Text();
}

// A failed start says which file at which path failed, why, and which
// variable chooses its directory.
TEST(Data_File_Loads, FailedStartNamesFilePathAndVariable) {
  testing::Temp_Dir empty;
  unsetenv("ELLIPSOID_DATA");
  unsetenv("DATUM_DATA");
  unsetenv("GEOID_DATA");
  setenv("GRATICULE_DATA", empty.path().c_str(), 1);
  EXPECT_EQ(Initialize_Engine() & GRATICULE_RC_ELLIPSOID_ERROR, GRATICULE_RC_ELLIPSOID_ERROR);
  const std::string text = Data_Error_Text();
  for (const std::string& part :
       {std::string("cannot open ") + empty.file("ellips.dat") + ": No such file or directory",
        std::string("GRATICULE_DATA"), std::string("ELLIPSOID_DATA")}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << " not in: " << text;
  }
  // The text is cut to the buffer, terminated, and its whole length given.
  char small[8];
  EXPECT_EQ(graticule_data_error_text(small, sizeof small), text.size());
  EXPECT_EQ(std::string(small), text.substr(0, 7));
}

}  // namespace
}  // namespace graticule
