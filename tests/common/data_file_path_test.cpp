/*
 * Checks how a data file's path is picked from the environment. Each case sets or clears the three
 * variables, asks Data_File_Path for ellips.dat and compares the whole string.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/data_file.h"

namespace graticule {
namespace {

// A null value removes the variable, so that unset is tested and not empty; the 1 makes setenv
// replace a value already there.
void Set_Or_Unset(const char* variable, const char* value) {
  if (value) {
    setenv(variable, value, 1);
  } else {
    unsetenv(variable);
  }
}

// A file's own variable wins over GRATICULE_DATA, which wins over the
// default; the working directory plays no part.
TEST(DataFilePath, VariablesInTheirOrder) {
  struct Case {
    const char* name;
    const char* ellipsoid_data;
    const char* datum_data;
    const char* graticule_data;
    std::string expected;
  } cases[] = {
      {"OwnVariable", "/own", nullptr, nullptr, "/own/ellips.dat"},
      {"OwnVariableOverGraticuleData", "/own", nullptr, "/all", "/own/ellips.dat"},
      {"GraticuleData", nullptr, nullptr, "/all", "/all/ellips.dat"},
      {"AnotherFilesVariableIgnored", nullptr, "/datum", "/all", "/all/ellips.dat"},
      {"NoneMeansTheDefault", nullptr, "/datum", nullptr,
       Default_Data_Directory() + "/ellips.dat"},
  };
  for (const Case& c : cases) {
    // All three are written for each case, so neither the caller's environment nor the case before
    // can decide the result.
    Set_Or_Unset("ELLIPSOID_DATA", c.ellipsoid_data);
    Set_Or_Unset("DATUM_DATA", c.datum_data);
    Set_Or_Unset("GRATICULE_DATA", c.graticule_data);
    EXPECT_EQ(Data_File_Path("ELLIPSOID_DATA", "ellips.dat"), c.expected) << c.name;
  }
}

TEST(DataFilePath, BuildTreeDefaultIsTheSourceData) {
  EXPECT_EQ(Default_Data_Directory(), GRATICULE_SOURCE_DATA_DIR);
}

}  // namespace
}  // namespace graticule
