// Soak: many random conversions between random systems on random datums,
// from valid points and from garbage, with random parameters, and now and
// then a datum and an ellipsoid defined and removed (rewriting the files).
// Nothing crashes, success always comes with a valid output, and the
// process keeps its memory and its file descriptors.
//
// GRATICULE_SOAK_CONVERSIONS sets the number of conversions (a short run by
// default; several million for the long one).
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
#define GRATICULE_SOAK_UNDER_ASAN 1
// From the ASan run-time (not every compiler ships its header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "graticule/engine.h"
#include "support/system_records.h"
#include "support/test_support.h"

namespace {

using namespace graticule::testing;

constexpr uint32_t ERRORS = GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR;
constexpr long DEFAULT_CONVERSIONS = 20000;
constexpr long DEFINE_EVERY = 2000;
constexpr long RSS_GROWTH_LIMIT_KB = 2048;
constexpr long HEAP_GROWTH_LIMIT_BYTES = 16384;

// Bytes the heap holds for the program now.
long Heap_Bytes() {
#ifdef GRATICULE_SOAK_UNDER_ASAN
  return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
  return static_cast<long>(mallinfo2().uordblks);
#endif
}

long Resident_Kilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long Open_Descriptors() {
  long count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

class Soak {
 public:
  explicit Soak(unsigned seed) : random_(seed) { Get_Datum_Count(&datum_count_); }

  // One random conversion in state 0; state 1 makes the valid inputs.
  void Convert_One() {
    const System_Row& in = SYSTEMS[Pick(32)];
    const System_Row& out = SYSTEMS[Pick(32)];
    const int32_t in_datum = Datum();
    const int32_t out_datum = Pick(4) == 0 ? in_datum : Datum();
    Bytes in_params = Params(in);
    Bytes out_params = Params(out);
    Bytes coords = Pick(10) < 6 ? Valid_Coordinates(in, in_datum, in_params) : Garbage(in);

    Set_Side(0, Input, in, in_datum, in_params);
    in.set_coords(0, Input, &coords);
    Set_Side(0, Output, out, out_datum, out_params);
    Set_Precision(static_cast<int32_t>(Pick(9)) - 2);
    const uint32_t rc = Convert(0);
    Bytes result;
    out.get_coords(0, Output, &result);
    if ((rc & ERRORS) == 0) {
      ++successes_;
      EXPECT_TRUE(Valid_Output(out, result)) << "system " << in.type << " to " << out.type;
    }
  }

  void Define_And_Remove() {
    Define_Datum("SOAK", "Soak datum", "WE", 1, 2, 3, 1, 1, 1, -1, 1, -2, 2);
    Define_Ellipsoid("QS", "Soak ellipsoid", 6378000.0, 1.0 / 299.0);
    Remove_Datum("SOAK");
    Remove_Ellipsoid("QS");
  }

  long successes() const { return successes_; }

 private:
  uint32_t Pick(uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random_); }
  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
  int32_t Datum() { return static_cast<int32_t>(Pick(static_cast<uint32_t>(datum_count_))) + 1; }

  // The defaults, or now and then with one field moved anywhere.
  Bytes Params(const System_Row& row) {
    Bytes b;
    Set_Coordinate_System(1, Input, row.type);
    if (row.get_params) row.get_params(1, Input, &b);
    if (Pick(3) == 0) {
      if (row.params.doubles > 0) {
        const double value = Pick(4) == 0 ? Uniform(-1e7, 1e7) : Uniform(-4.0, 7.0);
        std::memcpy(b.data + Pick(static_cast<uint32_t>(row.params.doubles)) * sizeof(double),
                    &value, sizeof value);
      } else if (row.params.integers > 0) {
        const int32_t value = static_cast<int32_t>(Pick(70)) - 5;
        std::memcpy(b.data + Pick(static_cast<uint32_t>(row.params.integers)) * sizeof(int32_t),
                    &value, sizeof value);
      }
    }
    return b;
  }

  static void Set_Side(int32_t state, int32_t direction, const System_Row& row, int32_t datum,
                       Bytes& params) {
    Set_Coordinate_System(state, direction, row.type);
    Set_Datum(state, direction, datum);
    if (row.set_params) row.set_params(state, direction, &params);
  }

  // A random point of the globe converted into the system, or the
  // system's defaults when it cannot hold that point.
  Bytes Valid_Coordinates(const System_Row& row, int32_t datum, Bytes& params) {
    Bytes point;
    const double geodetic[3] = {Uniform(-3.14159, 3.14159), Uniform(-1.5707, 1.5707),
                                Uniform(-500.0, 9000.0)};
    std::memcpy(point.data, geodetic, sizeof geodetic);
    Set_Side(1, Input, Row(Geodetic), datum, Defaults_Of(Row(Geodetic)));
    Row(Geodetic).set_coords(1, Input, &point);
    Set_Side(1, Output, row, datum, params);
    Bytes coords;
    row.get_coords(1, Output, &coords);
    Convert(1);
    row.get_coords(1, Output, &coords);
    return coords;
  }

  Bytes& Defaults_Of(const System_Row& row) {
    static Bytes b;
    b = Bytes();
    Set_Coordinate_System(1, Input, row.type);
    if (row.get_params) row.get_params(1, Input, &b);
    return b;
  }

  // Random numbers, or for strings random characters of the alphabets the
  // strings use, with or without a terminator.
  Bytes Garbage(const System_Row& row) {
    Bytes b;
    if (row.coords.text) {
      static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789 abc*";
      const uint32_t length = Pick(GRATICULE_STRING_SIZE + 1);
      for (uint32_t i = 0; i < length; ++i) b.data[i] = alphabet[Pick(sizeof alphabet - 1)];
      return b;
    }
    for (size_t i = 0; i < row.coords.doubles; ++i) {
      const double value = Pick(3) == 0 ? Uniform(-1e9, 1e9) : Uniform(-3e6, 1e7);
      std::memcpy(b.data + i * sizeof(double), &value, sizeof value);
    }
    if (row.coords.integers) {
      const int32_t zone = static_cast<int32_t>(Pick(64)) - 1;
      std::memcpy(b.data + row.coords.integer_at, &zone, sizeof zone);
    }
    if (row.coords.character_at) b.data[row.coords.character_at] = "NSns?"[Pick(5)];
    return b;
  }

  std::mt19937_64 random_;
  int32_t datum_count_ = 0;
  long successes_ = 0;
};

TEST(Soak, RandomConversionsKeepMemoryAndDescriptors) {
  ASSERT_EQ(Initialize_Engine_On_Data_Copy(), 0u);
  const char* configured = std::getenv("GRATICULE_SOAK_CONVERSIONS");
  const long conversions = configured ? std::atol(configured) : DEFAULT_CONVERSIONS;
  Soak soak(20240521);
  // A first tenth warms up every module and the allocator.
  const long warm_up = conversions / 10;
  for (long i = 0; i < warm_up; ++i) {
    soak.Convert_One();
    if (i % DEFINE_EVERY == 0) soak.Define_And_Remove();
  }
  [[maybe_unused]] const long rss_before = Resident_Kilobytes();
  const long heap_before = Heap_Bytes();
  const long descriptors_before = Open_Descriptors();
  for (long i = warm_up; i < conversions; ++i) {
    soak.Convert_One();
    if (i % DEFINE_EVERY == 0) soak.Define_And_Remove();
  }
  EXPECT_EQ(Open_Descriptors(), descriptors_before);
  EXPECT_LE(Heap_Bytes() - heap_before, HEAP_GROWTH_LIMIT_BYTES);
#ifndef GRATICULE_SOAK_UNDER_ASAN
  // Under ASan freed memory waits in quarantine, so only the heap counts.
  EXPECT_LE(Resident_Kilobytes() - rss_before, RSS_GROWTH_LIMIT_KB);
#endif
  // Enough of the random points convert for the run to mean something.
  EXPECT_GT(soak.successes(), conversions / 20);
}

}  // namespace
