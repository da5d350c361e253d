// The shared library exports exactly the functions of the public headers:
// the 157 of the one-caller interface and those of the array interface.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

// Works line by line, so a declaration counts only if GRATICULE_API starts its line and the name
// and opening parenthesis follow on that same line. An unreadable header yields an empty set.
std::set<std::string> Header_Functions(const char* path) {
  std::ifstream header(path);
  std::set<std::string> names;
  // The name is the word right before the first parenthesis: "GRATICULE_API int F(int x);" gives
  // "F".
  const std::regex declaration(R"(^GRATICULE_API\s+[^(]*[\s*](\w+)\()");
  std::string line;
  while (std::getline(header, line)) {
    std::smatch match;
    if (std::regex_search(line, match, declaration)) names.insert(match[1]);
  }
  return names;
}

// A failed popen or nm also ends in an empty set, which the test rejects.
std::set<std::string> Exported_Functions() {
  const std::string command =
      std::string("nm -D --defined-only ") + GRATICULE_SHARED_LIBRARY + " 2>/dev/null";
  std::set<std::string> names;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return names;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    char kind = 0;
    char name[400] = {};
    // "<address> <kind> <name>"
    if (std::sscanf(line, "%*s %c %399s", &kind, name) == 2 && (kind == 'T' || kind == 'W')) {
      names.insert(name);
    }
  }
  pclose(pipe);
  return names;
}

TEST(InterfaceSymbols, LibraryExportsExactlyTheInterface) {
  std::set<std::string> declared = Header_Functions(GRATICULE_PUBLIC_HEADER);
  // The 157 functions of the interface and Graticule_Version.
  ASSERT_EQ(declared.size(), 158u);
  const std::set<std::string> array_interface = Header_Functions(GRATICULE_TRANSFORM_HEADER);
  // With an empty set the prefix loop would pass without checking anything.
  ASSERT_FALSE(array_interface.empty());
  for (const std::string& name : array_interface) {
    EXPECT_EQ(name.rfind("graticule_", 0), 0u) << name << " lacks the array interface's prefix";
  }
  // Merged only after the count above, which covers the public header alone.
  declared.insert(array_interface.begin(), array_interface.end());
  const std::set<std::string> exported = Exported_Functions();
  ASSERT_FALSE(exported.empty()) << "nm found no symbols in " << GRATICULE_SHARED_LIBRARY;
  for (const std::string& name : declared) EXPECT_TRUE(exported.count(name)) << "missing " << name;
  for (const std::string& name : exported) EXPECT_TRUE(declared.count(name)) << "extra " << name;
}

}  // namespace
