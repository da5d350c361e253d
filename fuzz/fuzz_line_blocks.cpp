// The converter's stream reader and --jobs splitter: Block_Reader on the fuzz
// data, with a line limit and a read size also taken from it, must hand on
// every line once and in order, whole when within the limit and as one
// overlong line (with its carriage returns noted) when not.
//
// Layout of an input: byte 0 the line limit (1 to 64), byte 1 the read size
// (1 to 64), the rest the stream.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "graticule/line_blocks.h"

using graticule::cli::Block_Reader;
using graticule::cli::Input_Block;
using graticule::fuzzing::Fail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t max_line = 1 + data[0] % 64;
  const size_t read_size = 1 + data[1] % 64;
  const std::string_view stream(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::FILE* file = std::tmpfile();
  if (!file) return 0;
  std::fwrite(stream.data(), 1, stream.size(), file);
  std::rewind(file);

  // Each line handed on is checked against the next line of the stream.
  size_t next = 0;
  auto expect_line = [&](std::string_view line, bool overlong, bool returns) {
    if (next >= stream.size()) Fail("a line past the end of the stream");
    size_t end = stream.find('\n', next);
    if (end == std::string_view::npos) end = stream.size();
    const std::string_view wanted = stream.substr(next, end - next);
    next = end + 1;
    if (overlong != (wanted.size() > max_line)) Fail("a line's length judged wrongly");
    if (!overlong && line != wanted) Fail("a line handed on changed");
    const bool wanted_returns = !wanted.empty() && wanted.find('\r') < wanted.size() - 1;
    if (overlong && returns != wanted_returns) Fail("an overlong line's carriage returns missed");
  };
  Block_Reader reader(file, max_line, read_size);
  Input_Block block;
  while (reader.Next(&block)) {
    if (block.overlong) {
      if (!block.lines.empty()) Fail("an overlong line with text");
      expect_line({}, true, block.carriage_returns);
      continue;
    }
    if (block.lines.empty()) Fail("an empty block");
    size_t start = 0;
    while (start < block.lines.size()) {
      size_t end = block.lines.find('\n', start);
      if (end == std::string_view::npos) end = block.lines.size();
      expect_line(block.lines.substr(start, end - start), false, false);
      start = end + 1;
    }
  }
  if (next < stream.size()) Fail("lines left unread");
  std::fclose(file);
  return 0;
}
