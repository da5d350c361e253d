#include "graticule/line_blocks.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace graticule::cli {

Block_Reader::Block_Reader(std::FILE* file, size_t max_line, size_t block)
    : file_(file),
      max_line_(max_line),
      // A line that ends within one read and began in it is shorter than
      // the limit; only the line a read continues needs its length checked.
      block_(std::min(block, max_line)),
      buffer_(max_line + 1 + block_) {}

void Block_Reader::Read_More() {
  // The bytes kept are one partial line of at most max_line_ bytes, so that
  // moving them to the front always leaves room for a whole read; each byte
  // is moved at most once.
  if (buffer_.size() - filled_ < block_) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, filled_ - begin_);
    filled_ -= begin_;
    scanned_ -= begin_;
    begin_ = 0;
  }
  const size_t got = std::fread(buffer_.data() + filled_, 1, block_, file_);
  filled_ += got;
  if (got == 0) at_end_ = true;
}

void Block_Reader::Skip_Line(Input_Block* block) {
  *block = Input_Block{};
  block->overlong = true;
  // A carriage return counts when more of the line follows it, so that a
  // CR LF line break does not.
  bool last_was_return = false;
  for (;;) {
    const char* const start = buffer_.data() + begin_;
    const size_t size = filled_ - begin_;
    const char* const line_break = static_cast<const char*>(std::memchr(start, '\n', size));
    const size_t part = line_break ? static_cast<size_t>(line_break - start) : size;
    if (part > 0) {
      if (last_was_return || std::memchr(start, '\r', part - 1)) block->carriage_returns = true;
      last_was_return = start[part - 1] == '\r';
    }
    if (line_break) {
      begin_ += part + 1;
      scanned_ = begin_;
      return;
    }
    begin_ = scanned_ = filled_ = 0;
    if (at_end_) return;
    Read_More();
  }
}

bool Block_Reader::Next(Input_Block* block) {
  for (;;) {
    // Whole lines up to the last line break read so far.
    const char* const data = buffer_.data();
    const void* first_break = std::memchr(data + scanned_, '\n', filled_ - scanned_);
    if (first_break && static_cast<const char*>(first_break) - (data + begin_) >
                           static_cast<std::ptrdiff_t>(max_line_)) {
      Skip_Line(block);
      return true;
    }
    if (first_break) {
      const char* last_break = data + filled_ - 1;
      while (*last_break != '\n') --last_break;
      *block = Input_Block{};
      const size_t end = static_cast<size_t>(last_break + 1 - data);
      block->lines = std::string_view(data + begin_, end - begin_);
      begin_ = end;
      scanned_ = filled_;
      return true;
    }
    scanned_ = filled_;
    if (filled_ - begin_ > max_line_) {
      Skip_Line(block);
      return true;
    }
    if (at_end_) {
      if (filled_ == begin_) return false;
      *block = Input_Block{};
      block->lines = std::string_view(data + begin_, filled_ - begin_);
      begin_ = scanned_ = filled_;
      return true;
    }
    Read_More();
  }
}

}  // namespace graticule::cli
