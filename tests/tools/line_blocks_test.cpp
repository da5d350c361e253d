// The block reader hands on every line of an input once, in order, whole or
// as one overlong line, whatever the sizes of its reads and of its lines.
#include "graticule/line_blocks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace graticule::cli {
namespace {

struct Read_Line {
  std::string text;  // empty for an overlong line
  bool overlong;
  bool carriage_returns;
  bool operator==(const Read_Line& other) const {
    return text == other.text && overlong == other.overlong &&
           carriage_returns == other.carriage_returns;
  }
};

// The lines a reader with this limit must give: the input split at its line
// breaks, each longer than the limit replaced by its mark.
void PrintTo(const Read_Line& line, std::ostream* out) {
  if (line.overlong) {
    *out << (line.carriage_returns ? "overlong, with returns" : "overlong");
    return;
  }
  *out << '"';
  for (const char c : line.text) {
    if (c == '\r') *out << "\\r";
    else if (c == '\0') *out << "\\0";
    else *out << c;
  }
  *out << '"';
}

std::vector<Read_Line> Expected_Lines(const std::string& input, size_t max_line) {
  std::vector<Read_Line> lines;
  size_t start = 0;
  while (start < input.size()) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    const std::string line = input.substr(start, end - start);
    if (line.size() > max_line) {
      const size_t last_return = line.empty() ? 0 : line.size() - 1;
      const bool returns = line.find('\r') < last_return;
      lines.push_back({"", true, returns});
    } else {
      lines.push_back({line, false, false});
    }
    start = end + 1;
  }
  return lines;
}

std::vector<Read_Line> Lines_Read(const std::string& input, size_t max_line, size_t block) {
  std::FILE* file = std::tmpfile();
  std::fwrite(input.data(), 1, input.size(), file);
  std::rewind(file);
  Block_Reader reader(file, max_line, block);
  std::vector<Read_Line> lines;
  Input_Block next;
  while (reader.Next(&next)) {
    if (next.overlong) {
      EXPECT_TRUE(next.lines.empty());
      lines.push_back({"", true, next.carriage_returns});
      continue;
    }
    EXPECT_FALSE(next.lines.empty());
    size_t start = 0;
    while (start < next.lines.size()) {
      size_t end = next.lines.find('\n', start);
      // Only the input's last line may lack its line break.
      if (end == std::string_view::npos) end = next.lines.size();
      lines.push_back({std::string(next.lines.substr(start, end - start)), false, false});
      start = end + 1;
    }
  }
  EXPECT_FALSE(std::ferror(file));
  std::fclose(file);
  return lines;
}

TEST(Block_Reader, GivesEveryLineOnceWholeOrOverlong) {
  std::mt19937_64 random(29);
  const std::string alphabet = std::string("ab \r\r\n\n\n") + '\0';
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<size_t> length(0, 300);
  std::uniform_int_distribution<size_t> limit(1, 24);
  std::uniform_int_distribution<size_t> read_size(1, 40);
  std::uniform_int_distribution<int> run(1, 30);
  for (int i = 0; i < 3000; ++i) {
    std::string input;
    const size_t parts = length(random);
    for (size_t k = 0; k < parts; ++k) {
      // Runs of one character make long lines and long runs of breaks.
      input.append(static_cast<size_t>(k % 7 == 0 ? run(random) : 1), alphabet[pick(random)]);
    }
    const size_t max_line = limit(random);
    const size_t block = read_size(random);
    ASSERT_EQ(Lines_Read(input, max_line, block), Expected_Lines(input, max_line))
        << "limit " << max_line << ", reads of " << block;
  }
}

TEST(Block_Reader, LimitEdges) {
  struct Case {
    const char* name;
    std::string input;
  } cases[] = {
      {"empty input", ""},
      {"a line at the limit", "1234\n"},
      {"a line one past the limit", "12345\nab\n"},
      {"the last line past the limit, without a break", "ab\n123456"},
      {"a CR LF break on a long line", "123456\r\nab"},
      {"carriage returns alone", "1\r2\r3\r"},
      {"only breaks", "\n\n\n"},
  };
  for (const Case& c : cases) {
    for (size_t block : {1, 2, 3, 16}) {
      EXPECT_EQ(Lines_Read(c.input, 4, block), Expected_Lines(c.input, 4)) << c.name << ", " << block;
    }
  }
}

}  // namespace
}  // namespace graticule::cli
