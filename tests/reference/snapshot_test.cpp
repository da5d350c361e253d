// The reference data as a snapshot: loaded from explicit files with the
// bits the legacy initialisers give, kept whole by whoever holds it while
// the legacy interface publishes new tables, and the datum shifts made from
// it once.
#include "reference/snapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/angles.h"
#include "reference/datum_transformation.h"
#include "reference/reference_fixtures.h"

namespace graticule {
namespace {

using reference::Current_Snapshot;
using reference::Data_Paths;
using reference::Datum_Shift;
using reference::Load_Snapshot;
using reference::Make_Datum_Shift;
using reference::Snapshot;

const double NaN = std::nan("");

Data_Paths Paths_In(const std::string& directory) {
  return {directory + "/ellips.dat", directory + "/7_param.dat", directory + "/3_param.dat",
          directory + "/egm96.grd"};
}

int32_t Datum_Count_Of(const Snapshot& snapshot) {
  int32_t count = -1;
  snapshot.datums->Count(&count);
  return count;
}

int32_t Datum_Index_In(const Snapshot& snapshot, const char* code) {
  int32_t index = -1;
  snapshot.datums->Index(code, &index);
  return index;
}

// Each case damages one file of a good set; a failed initialiser publishes
// nothing, so every case meets the legacy tables unloaded, and the good set
// comes last.
struct Load_Case {
  const char* name;
  const char* file;     // the file replaced, or null for the good set
  const char* fixture;  // its replacement under tests/fixtures/reference, or null: removed
  const char* bytes;    // or these four bytes
};

const Load_Case LOAD_CASES[] = {
    {"ellipsoids missing", "ellips.dat", nullptr, nullptr},
    {"ellipsoids without WGS 84", "ellips.dat", "ellips_no_we.dat", nullptr},
    {"ellipsoids over 32 lines", "ellips.dat", "ellips_33_lines.dat", nullptr},
    {"seven-parameter missing", "7_param.dat", nullptr, nullptr},
    {"seven-parameter empty", "7_param.dat", "7_param_empty.dat", nullptr},
    {"three-parameter missing", "3_param.dat", nullptr, nullptr},
    {"three-parameter without numbers", "3_param.dat", "3_param_no_numbers.dat", nullptr},
    {"geoid missing", "egm96.grd", nullptr, nullptr},
    {"geoid header only", "egm96.grd", nullptr, "\xC2\xB4\x00\x00"},
    {"good set", nullptr, nullptr, nullptr},
};

TEST(Snapshot, LoadsWithTheInitialisersBits) {
  const testing::Data_Copy good;
  for (const Load_Case& c : LOAD_CASES) {
    SCOPED_TRACE(c.name);
    testing::Temp_Dir dir;
    for (const char* file : {"ellips.dat", "7_param.dat", "3_param.dat", "egm96.grd"}) {
      testing::Copy_File(good.file(file), dir.file(file));
    }
    if (c.fixture) {
      testing::Copy_File(testing::Fixture(std::string("reference/") + c.fixture), dir.file(c.file));
    } else if (c.bytes) {
      testing::Write_File(dir.file(c.file), std::string(c.bytes, 4));
    } else if (c.file) {
      std::remove(dir.file(c.file).c_str());
    }
    Snapshot snapshot;
    uint32_t bits[3] = {99, 99, 99};
    const uint32_t all = Load_Snapshot(Paths_In(dir.path()), &snapshot, &bits[0], &bits[1],
                                       &bits[2]);
    EXPECT_EQ(all, bits[0] | bits[1] | bits[2]);
    EXPECT_EQ(c.file == nullptr, all == 0u);
    // A part that failed is the unloaded one; the legacy initialiser of it
    // gives the same bits and publishes nothing.
    testing::Use_Data_Directory(dir.path());
    if (bits[0] || !c.file) {
      EXPECT_EQ(Initialize_Ellipsoids(), bits[0]);
    }
    if (bits[1] || !c.file) {
      EXPECT_EQ(Initialize_Datums(), bits[1]);
    }
    if (bits[2] || !c.file) {
      EXPECT_EQ(Initialize_Geoid(), bits[2]);
    }
    EXPECT_EQ(snapshot.ellipsoids->Loaded(), bits[0] == 0);
    EXPECT_EQ(snapshot.datums->Loaded(), bits[1] == 0);
    EXPECT_EQ(snapshot.geoid->Loaded(), bits[2] == 0);
  }
}

// The legacy snapshot before any load holds the unloaded parts, not null.
TEST(Snapshot, UnloadedPartsAnswerNotInitialised) {
  const Snapshot snapshot = Current_Snapshot();
  int32_t count = 0;
  double separation = 0.0;
  EXPECT_EQ(snapshot.ellipsoids->Count(&count), ELLIPSOID_NOT_INITIALIZED_ERROR);
  EXPECT_EQ(snapshot.datums->Count(&count), DATUM_NOT_INITIALIZED_ERROR);
  EXPECT_EQ(snapshot.geoid->Separation(0.1, 0.1, &separation), GEOID_NOT_INITIALIZED_ERROR);
}

// A snapshot loaded from its own directory stands apart from the legacy one.
TEST(Snapshot, LoadedSnapshotLeavesTheLegacyOneAlone) {
  const testing::Data_Copy data;
  Snapshot snapshot;
  uint32_t bits[3] = {};
  ASSERT_EQ(Load_Snapshot(Paths_In(data.path()), &snapshot, &bits[0], &bits[1], &bits[2]), 0u);
  int32_t count = 0;
  EXPECT_EQ(Datum_Count(&count), DATUM_NOT_INITIALIZED_ERROR);
  Datum_Shift shift;
  EXPECT_EQ(Make_Datum_Shift(Current_Snapshot(), 3, &shift), DATUM_NOT_INITIALIZED_ERROR);
  ASSERT_EQ(Make_Datum_Shift(snapshot, Datum_Index_In(snapshot, "NAS-C"), &shift), 0u);
  double latitude = 0.0, longitude = 0.0, height = 0.0;
  EXPECT_EQ(shift.To_WGS84(0.7, -1.7, 100.0, &latitude, &longitude, &height), 0u);
}

// Edits publish new tables; a snapshot taken before keeps its own, the grid
// stays one shared object, and a shift made before an edit keeps shifting
// by its datum, wherever the datum's index has moved.
TEST(Snapshot, HeldSnapshotKeepsItsTablesAcrossEdits) {
  const testing::Data_Copy data;
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  ASSERT_EQ(Initialize_Datums(), 0u);
  ASSERT_EQ(Initialize_Geoid(), 0u);
  const Snapshot before = Current_Snapshot();
  const uint32_t generation = Datum_Table_Generation();
  ASSERT_EQ(Create_Ellipsoid("ZZ", "Snapshot test", 6378100.0, 1.0 / 299.0), 0u);
  ASSERT_EQ(Create_Datum("ZZA", "First", "ZZ", 1.0, 2.0, 3.0, 1.0, 1.0, 1.0, -1.0, 1.0, -2.0, 2.0),
            0u);
  ASSERT_EQ(Create_Datum("ZZB", "Second", "ZZ", -40.0, 25.0, 12.5, 2.0, 3.0, 4.0, -1.5, 1.5,
                         -3.0, 3.0),
            0u);
  EXPECT_NE(Datum_Table_Generation(), generation);
  const Snapshot edited = Current_Snapshot();
  EXPECT_EQ(Datum_Count_Of(edited), Datum_Count_Of(before) + 2);
  EXPECT_EQ(Datum_Index_In(before, "ZZA"), 0);
  EXPECT_EQ(edited.geoid.get(), before.geoid.get());

  Datum_Shift second;
  ASSERT_EQ(Make_Datum_Shift(edited, Datum_Index_In(edited, "ZZB"), &second), 0u);
  ASSERT_EQ(Delete_Datum("ZZA"), 0u);
  EXPECT_EQ(Datum_Index_In(edited, "ZZA"), Datum_Count_Of(edited) - 1);
  const int32_t moved = Datum_Index_In(Current_Snapshot(), "ZZB");
  ASSERT_EQ(moved, second.index - 1);
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> latitude(-1.5, 1.5), longitude(-3.0, 6.0);
  for (int i = 0; i < 200; ++i) {
    const double point[3] = {latitude(random), longitude(random), 50.0 * i};
    double held[3] = {}, legacy[3] = {};
    EXPECT_EQ(second.To_WGS84(point[0], point[1], point[2], &held[0], &held[1], &held[2]),
              Shift_Geodetic_To_WGS84(moved, point[0], point[1], point[2], &legacy[0],
                                      &legacy[1], &legacy[2]));
    EXPECT_EQ(std::memcmp(held, legacy, sizeof held), 0);
    EXPECT_EQ(second.From_WGS84(point[0], point[1], point[2], &held[0], &held[1], &held[2]),
              Shift_Geodetic_From_WGS84(point[0], point[1], point[2], moved, &legacy[0],
                                        &legacy[1], &legacy[2]));
    EXPECT_EQ(std::memcmp(held, legacy, sizeof held), 0);
  }
  // The ellipsoid is in use until its last datum goes; the older snapshots
  // still hold it either way.
  EXPECT_EQ(Delete_Ellipsoid("ZZ"), ELLIPSOID_IN_USE_ERROR);
  ASSERT_EQ(Delete_Datum("ZZB"), 0u);
  ASSERT_EQ(Delete_Ellipsoid("ZZ"), 0u);
  int32_t index = 0;
  EXPECT_EQ(edited.ellipsoids->Index("ZZ", &index), 0u);
  EXPECT_EQ(Current_Snapshot().ellipsoids->Index("ZZ", &index), ELLIPSOID_INVALID_CODE_ERROR);
  double shifted[3] = {};
  EXPECT_EQ(second.To_WGS84(0.2, 0.3, 0.0, &shifted[0], &shifted[1], &shifted[2]), 0u);
}

// Threads shifting on snapshots they hold, and reading the legacy tables,
// while the legacy interface publishes edit after edit, get what one thread
// got before the edits began.
TEST(Snapshot, HoldersShiftWhileEditsArePublished) {
  const testing::Data_Copy data;
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  ASSERT_EQ(Initialize_Datums(), 0u);
  ASSERT_EQ(Initialize_Geoid(), 0u);
  const Snapshot snapshot = Current_Snapshot();
  constexpr int POINTS = 300;
  const int32_t count = Datum_Count_Of(snapshot);
  auto shift_all = [&](const Snapshot& on, std::vector<double>* results) {
    for (int32_t index = 1; index <= count; ++index) {
      Datum_Shift shift;
      if (Make_Datum_Shift(on, index, &shift) != 0) return false;
      for (int i = 0; i < POINTS; ++i) {
        double out[3] = {};
        shift.To_WGS84(-1.5 + 0.01 * i, -3.0 + 0.03 * i, 10.0 * i, &out[0], &out[1], &out[2]);
        double separation = 0.0;
        on.geoid->Separation(out[0], out[1], &separation);
        results->insert(results->end(), {out[0], out[1], out[2], separation});
      }
    }
    return true;
  };
  std::vector<double> expected;
  ASSERT_TRUE(shift_all(snapshot, &expected));
  std::vector<std::vector<double>> results(4);
  std::vector<int> legacy_counts(4, 0);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < results.size(); ++t) {
    threads.emplace_back([&, t] {
      const Snapshot held = Current_Snapshot();
      shift_all(held, &results[t]);
      int32_t legacy_count = 0;
      if (Datum_Count(&legacy_count) == 0 && legacy_count >= count) legacy_counts[t] = 1;
    });
  }
  for (int edit = 0; edit < 20; ++edit) {
    EXPECT_EQ(Create_Datum("ZZE", "Edit", "WE", 1.0, 2.0, 3.0, 1.0, 1.0, 1.0, -1.0, 1.0, -2.0, 2.0),
              0u);
    EXPECT_EQ(Delete_Datum("ZZE"), 0u);
  }
  for (std::thread& thread : threads) thread.join();
  for (size_t t = 0; t < results.size(); ++t) {
    EXPECT_EQ(legacy_counts[t], 1);
    ASSERT_EQ(results[t].size(), expected.size());
    EXPECT_EQ(std::memcmp(results[t].data(), expected.data(), expected.size() * sizeof(double)), 0);
  }
}

TEST(Snapshot, MakeDatumShiftRefusesAndLeavesTheShift) {
  const testing::Data_Copy data;
  Snapshot loaded;
  uint32_t bits[3] = {};
  ASSERT_EQ(Load_Snapshot(Paths_In(data.path()), &loaded, &bits[0], &bits[1], &bits[2]), 0u);
  struct Case {
    const char* name;
    const Snapshot* snapshot;
    int32_t index;
    uint32_t bits;
  };
  const Snapshot unloaded = Current_Snapshot();
  const int32_t count = Datum_Count_Of(loaded);
  const Case cases[] = {
      {"table not loaded", &unloaded, 1, DATUM_NOT_INITIALIZED_ERROR},
      {"index 0", &loaded, 0, DATUM_INVALID_INDEX_ERROR},
      {"negative index", &loaded, -4, DATUM_INVALID_INDEX_ERROR},
      {"past the end", &loaded, count + 1, DATUM_INVALID_INDEX_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Datum_Shift shift;
    shift.index = 77;
    shift.dx = 12.5;
    EXPECT_EQ(Make_Datum_Shift(*c.snapshot, c.index, &shift), c.bits);
    EXPECT_TRUE(shift.index == 77 && shift.dx == 12.5 && shift.type == DATUM_TYPE_WGS84);
  }
}

// The rectangle test of a shift is Valid_Datum's verdict, across the wrap of
// the longitude and for values out of range.
TEST(Snapshot, ContainsIsValidDatumsVerdict) {
  const testing::Data_Copy data;
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  ASSERT_EQ(Initialize_Datums(), 0u);
  const Snapshot snapshot = Current_Snapshot();
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> latitude(-1.7, 1.7), longitude(-3.5, 6.6);
  const double specials[] = {NaN, HUGE_VAL, -PI, TWO_PI, PI_OVER_2, -PI_OVER_2};
  for (int32_t index = 1; index <= Datum_Count_Of(snapshot); ++index) {
    Datum_Shift shift;
    ASSERT_EQ(Make_Datum_Shift(snapshot, index, &shift), 0u);
    for (int i = 0; i < 100; ++i) {
      const double lat = i < 6 ? specials[i] : latitude(random);
      const double lon = i >= 6 && i < 12 ? specials[i - 6] : longitude(random);
      int32_t result = 0;
      const bool valid = Valid_Datum(index, lat, lon, &result) == 0 && result == 1;
      EXPECT_EQ(shift.Contains(lat, lon), valid) << index << " " << lat << " " << lon;
    }
  }
}

// An unknown incoming CE90 leaves all three errors unknown, as combining it
// would, whichever datums and whichever other errors, both ways round.
TEST(Snapshot, UnknownIncomingCircularErrorLeavesAllUnknown) {
  const testing::Data_Copy data;
  ASSERT_EQ(Initialize_Ellipsoids(), 0u);
  ASSERT_EQ(Initialize_Datums(), 0u);
  const Snapshot snapshot = Current_Snapshot();
  const int32_t count = Datum_Count_Of(snapshot);
  std::mt19937_64 random(5);
  std::uniform_int_distribution<int32_t> datum(1, count);
  std::uniform_real_distribution<double> latitude(-1.5, 1.5), longitude(-3.0, 6.0),
      error(-2.0, 30.0);
  const double unknown[] = {-1.0, NaN, -HUGE_VAL, -0.5, -1e-300};
  for (int i = 0; i < 2000; ++i) {
    Datum_Shift one, other;
    ASSERT_EQ(Make_Datum_Shift(snapshot, datum(random), &one), 0u);
    ASSERT_EQ(Make_Datum_Shift(snapshot, datum(random), &other), 0u);
    if (one.index == other.index) continue;
    const double lat = latitude(random), lon = longitude(random);
    for (const auto& [input, output] : {std::pair(&one, &other), std::pair(&other, &one)}) {
      double ce = unknown[i % 5], le = error(random), se = error(random);
      ASSERT_EQ(reference::Datum_Shift_Error(*input, *output, lat, lon, &ce, &le, &se), 0u);
      EXPECT_TRUE(ce == -1.0 && le == -1.0 && se == -1.0) << input->index << " " << output->index;
    }
  }
}

}  // namespace
}  // namespace graticule
