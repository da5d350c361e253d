// Reading an input as blocks of whole lines in one pass over its bytes and
// in bounded memory: a line longer than the limit is never held, but skipped
// to its end and handed on as one overlong line.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

namespace graticule::cli {

// The longest line read, in bytes without its line break.
constexpr size_t MAX_LINE_BYTES = size_t{1} << 20;
// Input read at a time; a block holds about this much.
constexpr size_t BLOCK_BYTES = size_t{1} << 17;

struct Input_Block {
  // Whole lines, each ending in '\n' except perhaps the last of the input;
  // empty for an overlong line.
  std::string_view lines;
  bool overlong = false;  // in place of lines: one line beyond the limit
  bool carriage_returns = false;  // the overlong line holds carriage returns
};

class Block_Reader {
 public:
  explicit Block_Reader(std::FILE* file, size_t max_line = MAX_LINE_BYTES,
                        size_t block = BLOCK_BYTES);

  // The next block, valid until the next call; false at the end of the input
  // or at a read error (ferror on the file tells which).
  bool Next(Input_Block* block);

 private:
  // Reads on into the buffer after its last byte, making room first.
  void Read_More();
  // Discards the rest of an overlong line, up to and with its line break.
  void Skip_Line(Input_Block* block);

  std::FILE* file_;
  size_t max_line_;
  size_t block_;
  std::vector<char> buffer_;
  size_t begin_ = 0;    // the first byte not handed on
  size_t scanned_ = 0;  // [begin_, scanned_) holds no line break
  size_t filled_ = 0;   // the end of the bytes read
  bool at_end_ = false;
};

}  // namespace graticule::cli
