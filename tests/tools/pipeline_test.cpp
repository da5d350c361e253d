// The pipeline of graticule convert with a worker that stops on its block:
// a second worker converts that block, the output and messages stay those
// of one thread, and the run ends once the first worker has let go of it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "graticule/converter.h"
#include "graticule/jobs.h"
#include "graticule/systems.h"

namespace {

using namespace graticule::cli;

// Every line of a temporary file, from its start.
std::string Contents(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[1 << 16];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
  return text;
}

class Pipeline_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* variable : {"ELLIPSOID_DATA", "DATUM_DATA", "GEOID_DATA"}) {
      setenv(variable, GRATICULE_SOURCE_DATA_DIR, 1);
    }
    ASSERT_EQ(Initialize_Engine(), 0u);
    Convert_Options options;
    options.from.system = Find_System("geodetic");
    options.to.system = Find_System("utm");
    std::string error;
    ASSERT_TRUE(converter_.Setup(options, &error)) << error;
    // Many more blocks than are in flight, with a failure now and then.
    input_ = std::tmpfile();
    for (int i = 0; i < 60000; ++i) {
      if (i % 997 == 0) {
        std::fputs("not a point\n", input_);
      } else {
        std::fprintf(input_, "%.6f %.6f\n", -79.5 + i % 163, -179.5 + i % 359);
      }
    }
  }
  void TearDown() override {
    if (input_) std::fclose(input_);
  }

  // The output and messages of one run on `jobs` threads.
  std::pair<std::string, std::string> Run(int jobs, Pipeline::Convert_Hook hook) {
    std::rewind(input_);
    std::FILE* output = std::tmpfile();
    std::FILE* messages = std::tmpfile();
    Pipeline pipeline(converter_, names_, jobs, output, messages);
    pipeline.Set_Convert_Hook(std::move(hook));
    Run_Counts counts;
    std::string error;
    EXPECT_EQ(pipeline.Convert_Stream(input_, 0, counts, nullptr, &error), Stream_End::Done)
        << error;
    pipeline.Stop();
    std::pair<std::string, std::string> result = {Contents(output), Contents(messages)};
    std::fclose(output);
    std::fclose(messages);
    return result;
  }

  Converter converter_;
  std::vector<std::string> names_ = {"points"};
  std::FILE* input_ = nullptr;
};

TEST_F(Pipeline_Test, BlockHeldByAStoppedWorkerIsConvertedByAnother) {
  const auto one = Run(1, nullptr);
  ASSERT_NE(one.second.find("points:1: error: cannot read"), std::string::npos);

  // The first worker on block 3 waits until a second one has taken it,
  // which happens only once every other block in flight is converted.
  constexpr uint64_t HELD = 3;
  std::mutex mutex;
  std::condition_variable taken;
  bool second_taken = false;
  const auto held = Run(3, [&](uint64_t sequence, bool second) {
    if (sequence != HELD) return;
    std::unique_lock<std::mutex> lock(mutex);
    if (second) {
      second_taken = true;
      taken.notify_all();
      return;
    }
    // Bounded, so that a pipeline that never takes the block fails here
    // instead of hanging.
    EXPECT_TRUE(taken.wait_for(lock, std::chrono::seconds(60), [&] { return second_taken; }))
        << "no second worker took the block";
  });
  EXPECT_TRUE(second_taken);
  EXPECT_TRUE(held.first == one.first) << "output differs";
  EXPECT_EQ(held.second, one.second);
}

}  // namespace
