// The geoid grid mapped from its file: a loaded grid keeps its values when
// the file is replaced or removed, a file that cannot be mapped is read as a
// stream, and whatever is no regular file of the grid's size is refused as
// before.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "common/angles.h"
#include "common/data_file.h"
#include "reference/geoid_grid.h"
#include "support/test_support.h"

namespace graticule {
namespace {

using reference::Geoid_Grid;

constexpr size_t HEADER_BYTES = 24;
constexpr int COLUMNS = 1441;

// The point (latitude 90 - row / 4, longitude column / 4 degrees) of a node.
struct Node {
  int row, column;
  double latitude() const { return (90.0 - row / 4.0) * PI / 180.0; }
  double longitude() const { return column / 4.0 * PI / 180.0; }
  size_t offset() const { return HEADER_BYTES + 4 * (static_cast<size_t>(row) * COLUMNS + column); }
};

const Node NODES[] = {{0, 0}, {200, 700}, {360, 1440}, {719, 3}};

double Separation_At(const Geoid_Grid& grid, const Node& node) {
  double separation = 0.0;
  EXPECT_EQ(grid.Separation(node.latitude(), node.longitude(), &separation), 0u);
  return separation;
}

TEST(Geoid_Mapping, LoadedGridOutlivesItsFile) {
  std::string bytes;
  std::unique_ptr<testing::Temp_Dir> dir = std::make_unique<testing::Temp_Dir>();
  const std::string path = dir->file("egm96.grd");
  {
    const testing::Data_Copy data;
    bytes = testing::Read_File(data.file("egm96.grd"));
  }
  testing::Write_File(path, bytes);
  std::shared_ptr<const Geoid_Grid> held;
  ASSERT_EQ(Geoid_Grid::Load(path, &held), 0u);
  double before[4];
  for (size_t i = 0; i < 4; ++i) before[i] = Separation_At(*held, NODES[i]);

  // A grid of other values renamed over the file: the held grid keeps its
  // own, a new load reads the new ones.
  std::string changed = bytes;
  for (const Node& node : NODES) changed[node.offset()] ^= 0x01;
  ASSERT_TRUE(Replace_File(path, changed));
  std::shared_ptr<const Geoid_Grid> reloaded;
  ASSERT_EQ(Geoid_Grid::Load(path, &reloaded), 0u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Separation_At(*held, NODES[i]), before[i]);
    EXPECT_NE(Separation_At(*reloaded, NODES[i]), before[i]);
  }
  dir.reset();
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Separation_At(*held, NODES[i]), before[i]);
}

// A pipe cannot be mapped; fed the shipped grid it loads as the file does.
TEST(Geoid_Mapping, PipeIsReadAsAStream) {
  const testing::Data_Copy data;
  const std::string bytes = testing::Read_File(data.file("egm96.grd"));
  const std::string pipe = data.file("pipe.grd");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::thread writer([&] {
    std::FILE* file = std::fopen(pipe.c_str(), "wb");
    if (file) {
      std::fwrite(bytes.data(), 1, bytes.size(), file);
      std::fclose(file);
    }
  });
  std::shared_ptr<const Geoid_Grid> streamed, mapped;
  const uint32_t streamed_bits = Geoid_Grid::Load(pipe, &streamed);
  writer.join();
  ASSERT_EQ(streamed_bits, 0u);
  ASSERT_EQ(Geoid_Grid::Load(data.file("egm96.grd"), &mapped), 0u);
  for (const Node& node : NODES) {
    EXPECT_EQ(Separation_At(*streamed, node), Separation_At(*mapped, node));
  }
}

TEST(Geoid_Mapping, WhatIsNoGridIsRefused) {
  const testing::Temp_Dir dir;
  ASSERT_EQ(mkdir(dir.file("directory.grd").c_str(), 0700), 0);
  struct Case {
    const char* name;
    std::string path;
    uint32_t bits;
  };
  const Case cases[] = {
      {"directory", dir.file("directory.grd"), GEOID_INITIALIZE_ERROR},
      {"device of zeros", "/dev/zero", GEOID_INITIALIZE_ERROR},
      {"no such file", dir.file("missing.grd"), GEOID_FILE_OPEN_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<const Geoid_Grid> grid;
    EXPECT_EQ(Geoid_Grid::Load(c.path, &grid), c.bits);
    EXPECT_EQ(grid, nullptr);
  }
}

}  // namespace
}  // namespace graticule
