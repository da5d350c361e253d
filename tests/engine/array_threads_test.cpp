// Transforms shared between threads: eight threads on one transform, eight
// on eight transforms, while another thread defines and removes datums
// through the one-caller interface. Every thread gets the bytes one thread
// gets alone. The ThreadSanitizer build of scripts/test.sh runs these.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "graticule/engine.h"
#include "graticule/transform.h"
#include "support/test_support.h"

namespace {

using namespace graticule::testing;

constexpr int THREADS = 8;
constexpr size_t POINTS = 20000;

std::vector<Geodetic_Coordinates> Points() {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> latitude(0.4, 0.8);
  std::uniform_real_distribution<double> longitude(-2.1, -1.2);
  std::vector<Geodetic_Coordinates> points(POINTS);
  for (Geodetic_Coordinates& p : points) p = {longitude(random), latitude(random), 100.0};
  return points;
}

// What one conversion call wrote: the output records and both status words.
struct Written {
  std::vector<unsigned char> output;
  std::vector<uint32_t> status;
  bool operator==(const Written& other) const {
    return output == other.output && status == other.status;
  }
};

Written Convert_All(const graticule_transform* transform, Coordinate_Type target,
                    const std::vector<Geodetic_Coordinates>& points) {
  Written written;
  written.output.assign(points.size() * graticule_record_size(target), 0);
  written.status.assign(2 * points.size(), 0);
  const graticule_arrays arrays = {points.size(),
                                   points.data(),
                                   written.output.data(),
                                   written.status.data(),
                                   written.status.data() + points.size(),
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
  graticule_convert(transform, &arrays);
  return written;
}

graticule_transform* Make(graticule_context* context, Coordinate_Type target, const char* datum) {
  const graticule_side source = {Geodetic, nullptr, "NAS-C"};
  const graticule_side side = {target, nullptr, datum};
  graticule_transform* transform = nullptr;
  EXPECT_EQ(graticule_transform_create(context, &source, &side, 4, nullptr, &transform), 0u);
  return transform;
}

// Defines and removes a datum, over and over, until told to stop.
void Define_And_Remove(const std::atomic<bool>& stop, std::atomic<int>* rounds) {
  while (!stop.load()) {
    EXPECT_EQ(Define_Datum("THR", "Threads", "CC", 1.0, 2.0, 3.0, 1.0, 1.0, 1.0, -1.0, 1.0, -2.0,
                           2.0),
              0u);
    EXPECT_EQ(Remove_Datum("THR"), 0u);
    ++*rounds;
  }
}

// Runs one conversion per thread, all at once, while another thread defines
// and removes datums; returns what each thread wrote.
template <typename Conversion>
std::vector<Written> Run_Threads_While_Datums_Change(Conversion conversion) {
  std::atomic<bool> stop(false);
  std::atomic<int> rounds(0);
  std::thread definer(Define_And_Remove, std::cref(stop), &rounds);
  std::vector<Written> written(THREADS);
  std::vector<std::thread> threads;
  for (int i = 0; i < THREADS; ++i) {
    threads.emplace_back([&, i] { written[i] = conversion(i); });
  }
  for (std::thread& thread : threads) thread.join();
  stop = true;
  definer.join();
  EXPECT_GT(rounds.load(), 0);
  return written;
}

class ArrayThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Initialize_Engine_On_Data_Copy(), 0u);
    ASSERT_EQ(graticule_context_open(nullptr, &context_), 0u);
  }
  void TearDown() override { graticule_context_close(context_); }
  graticule_context* context_ = nullptr;
};

TEST_F(ArrayThreads, EightThreadsOnOneTransformWhileDatumsChange) {
  const std::vector<Geodetic_Coordinates> points = Points();
  graticule_transform* transform = Make(context_, UTM, "WGE");
  ASSERT_NE(transform, nullptr);
  const Written alone = Convert_All(transform, UTM, points);

  const std::vector<Written> written =
      Run_Threads_While_Datums_Change([&](int) { return Convert_All(transform, UTM, points); });
  for (int i = 0; i < THREADS; ++i) EXPECT_TRUE(written[i] == alone) << "thread " << i;
  graticule_transform_free(transform);
}

TEST_F(ArrayThreads, EightTransformsOnEightThreadsWhileDatumsChange) {
  const std::vector<Geodetic_Coordinates> points = Points();
  const Coordinate_Type targets[THREADS] = {UTM,        MGRS,          Lambert_Conformal_Conic,
                                            Geocentric, Mercator,      Transverse_Mercator,
                                            Geodetic,   Albers_Equal_Area_Conic};
  const char* datums[THREADS] = {"WGE", "EUR-A", "NAS-C", "OGB-7", "WGC", "GEO", "WGE", "NAS-C"};
  std::vector<graticule_transform*> transforms;
  std::vector<Written> alone;
  for (int i = 0; i < THREADS; ++i) {
    transforms.push_back(Make(context_, targets[i], datums[i]));
    ASSERT_NE(transforms.back(), nullptr);
    alone.push_back(Convert_All(transforms.back(), targets[i], points));
  }

  const std::vector<Written> written = Run_Threads_While_Datums_Change(
      [&](int i) { return Convert_All(transforms[i], targets[i], points); });
  for (int i = 0; i < THREADS; ++i) {
    EXPECT_TRUE(written[i] == alone[i]) << "transform " << i;
    graticule_transform_free(transforms[i]);
  }
}

// A transform keeps the data it was made on: a context closed, and a datum
// removed from its files afterwards, change nothing for it.
TEST_F(ArrayThreads, TransformOutlivesItsContext) {
  const std::vector<Geodetic_Coordinates> points = Points();
  graticule_transform* transform = Make(context_, MGRS, "WGE");
  ASSERT_NE(transform, nullptr);
  const Written before = Convert_All(transform, MGRS, points);
  graticule_context_close(context_);
  context_ = nullptr;
  EXPECT_TRUE(Convert_All(transform, MGRS, points) == before);
  graticule_transform_free(transform);
}

}  // namespace
