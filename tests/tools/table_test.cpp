// Delimited records: fields split as RFC 4180 quotes them, within a line,
// and written back quoted only where they must be.
#include "graticule/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace graticule::cli {
namespace {

// Runs each case through a new splitter. An accepted line is checked twice, by its unquoted values
// and by its raw fields, and a refused one must leave a reason in error.
TEST(Field_Splitter, SplitsAsRfc4180Quotes) {
  struct Case {
    const char* name;
    Delimiter delimiter;
    std::string line;
    std::vector<std::string> values;  // empty with ok false: refused
    bool ok;
  } cases[] = {
      {"plain fields", Delimiter::Comma, "a,b,c", {"a", "b", "c"}, true},
      {"a quoted delimiter", Delimiter::Comma, "\"a,b\",c", {"a,b", "c"}, true},
      {"a doubled quote", Delimiter::Comma, "\"a\"\"b\",c", {"a\"b", "c"}, true},
      {"doubled quotes in two fields", Delimiter::Comma, "\"x\"\"y\",\"p\"\"q\"\"\"",
       {"x\"y", "p\"q\""}, true},
      {"an empty quoted field", Delimiter::Comma, "\"\",x", {"", "x"}, true},
      {"empty fields", Delimiter::Comma, "a,,b,", {"a", "", "b", ""}, true},
      {"a quote inside a plain field", Delimiter::Comma, "a\"b,c", {"a\"b", "c"}, true},
      {"spaces kept", Delimiter::Comma, " a , b", {" a ", " b"}, true},
      {"semicolons", Delimiter::Semicolon, "a;\"b;c\";d,e", {"a", "b;c", "d,e"}, true},
      {"tabs", Delimiter::Tab, "a\t\"b\tc\"\t", {"a", "b\tc", ""}, true},
      {"whitespace runs", Delimiter::Whitespace, "  a  b\tc ", {"a", "b", "c"}, true},
      {"whitespace has no quoting", Delimiter::Whitespace, "\"a b\"", {"\"a", "b\""}, true},
      {"a quote not closed", Delimiter::Comma, "a,\"b,c", {}, false},
      {"text after a closing quote", Delimiter::Comma, "\"a\"b,c", {}, false},
  };
  for (const Case& c : cases) {
    Field_Splitter splitter(c.delimiter);
    std::vector<Field> fields;
    std::string error;
    // Stops the test at the first wrong answer, since the checks below read the fields of an
    // accepted line.
    ASSERT_EQ(splitter.Split(c.line, &fields, &error), c.ok) << c.name;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.name;
      continue;
    }
    std::vector<std::string> values;
    std::string joined_raw;
    for (const Field& field : fields) {
      values.emplace_back(field.value);
      // Comparing addresses tells the first field from the rest, so a delimiter goes between
      // fields but not before them: "a,,b," gives four fields and is rebuilt with three commas.
      if (&field != &fields.front()) joined_raw += Delimiter_Char(c.delimiter);
      joined_raw += field.raw;
    }
    EXPECT_EQ(values, c.values) << c.name;
    // The raw fields are the line itself between the delimiters.
    if (c.delimiter != Delimiter::Whitespace) {
      EXPECT_EQ(joined_raw, c.line) << c.name;
    }
  }
}

// A round trip: Append_Field writes a value, Split reads it back, and the value must come out the
// same with the field after it intact.
TEST(Field_Splitter, WrittenFieldsReadBack) {
  for (const std::string value : {"plain", "", "with,comma", "with \"quote\"", "two\nlines",
                                  "semi;colon", "tab\there", "\""}) {
    // Whitespace is left out because it has no quoting, as the test above shows, so a value
    // holding a blank could not come back whole.
    for (const Delimiter delimiter : {Delimiter::Comma, Delimiter::Semicolon, Delimiter::Tab}) {
      std::string line;
      Append_Field(line, value, delimiter);
      // Works out separately when quotes are due. "semi;colon" needs them between semicolons but
      // not between commas or tabs, while a quote or line break needs them with all three.
      const bool needs_quotes =
          value.find_first_of(std::string{Delimiter_Char(delimiter), '"', '\r', '\n'}) !=
          std::string::npos;
      // The empty value needs no quotes and may leave line empty, so front() is asked for only
      // after that test.
      EXPECT_EQ(!line.empty() && line.front() == '"', needs_quotes) << value;
      if (value.find('\n') != std::string::npos) continue;  // records stay within a line
      Field_Splitter splitter(delimiter);
      std::vector<Field> fields;
      std::string error;
      // The second field shows that reading stops at the delimiter after the value and not at one
      // inside its quotes.
      const std::string record = line + Delimiter_Char(delimiter) + "next";
      ASSERT_TRUE(splitter.Split(record, &fields, &error)) << value << ": " << error;
      ASSERT_EQ(fields.size(), 2u) << value;
      EXPECT_EQ(fields[0].value, value);
      EXPECT_EQ(fields[1].value, "next");
    }
  }
}

}  // namespace
}  // namespace graticule::cli
