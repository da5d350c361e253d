// Shared by the fuzz targets that define entries: an entry the tables
// accepted must read back from the rewritten files to exactly the values
// held in memory (bounds, written in degrees, to a few units in the last
// place). Each check stops the run on a difference.
#pragma once

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "reference/datum_table.h"
#include "reference/ellipsoid_table.h"
#include "reference/snapshot.h"

namespace graticule::fuzzing {

inline bool Same_Number(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Equal but for a few units in the last place: what a bound written in
// degrees and read back as radians may miss by, or a reciprocal taken twice.
inline bool Within_Few_Ulps(double a, double b) {
  const double slack = 4 * std::numeric_limits<double>::epsilon() * std::fabs(a) + 1e-300;
  return std::fabs(a - b) <= slack;
}

inline void Check_Datum_Reloads(const reference::Datum_Table& held,
                                const reference::Datum_Table& read, const char* code) {
  int32_t index = 0, read_index = 0;
  if (held.Index(code, &index) != 0 || read.Index(code, &read_index) != 0) {
    Fail("an accepted datum is not found again");
  }
  char held_text[3][GRATICULE_DATUM_NAME_SIZE], read_text[3][GRATICULE_DATUM_NAME_SIZE];
  held.Code(index, held_text[0]);
  read.Code(read_index, read_text[0]);
  held.Name(index, held_text[1]);
  read.Name(read_index, read_text[1]);
  held.Ellipsoid_Code(index, held_text[2]);
  read.Ellipsoid_Code(read_index, read_text[2]);
  for (int i = 0; i < 3; ++i) {
    if (std::strcmp(held_text[i], read_text[i]) != 0) Fail("an accepted datum reads back changed");
  }
  double h[10], r[10];
  held.Three_Parameters(index, &h[0], &h[1], &h[2]);
  read.Three_Parameters(read_index, &r[0], &r[1], &r[2]);
  held.Errors(index, &h[3], &h[4], &h[5]);
  read.Errors(read_index, &r[3], &r[4], &r[5]);
  held.Valid_Rectangle(index, &h[6], &h[7], &h[8], &h[9]);
  read.Valid_Rectangle(read_index, &r[6], &r[7], &r[8], &r[9]);
  for (int i = 0; i < 10; ++i) {
    const bool same = i < 6 ? Same_Number(h[i], r[i]) : Within_Few_Ulps(h[i], r[i]);
    if (!same) Fail("an accepted datum reads back with another number");
  }
}

inline void Check_Ellipsoid_Reloads(const reference::Ellipsoid_Table& held,
                                    const reference::Ellipsoid_Table& read, const char* code) {
  int32_t index = 0, read_index = 0;
  if (held.Index(code, &index) != 0 || read.Index(code, &read_index) != 0) {
    Fail("an accepted ellipsoid is not found again");
  }
  char held_name[GRATICULE_ELLIPSOID_NAME_SIZE], read_name[GRATICULE_ELLIPSOID_NAME_SIZE];
  held.Name(index, held_name);
  read.Name(read_index, read_name);
  // Names read back with the blanks of their column.
  std::string padded = held_name;
  padded.resize(29, ' ');
  if (padded != read_name) Fail("an accepted ellipsoid reads back with another name");
  double held_a = 0, held_f = 0, read_a = 0, read_f = 0;
  held.Parameters(index, &held_a, &held_f);
  read.Parameters(read_index, &read_a, &read_f);
  if (!Same_Number(held_a, read_a) || !Same_Number(held_f, read_f)) {
    Fail("an accepted ellipsoid reads back with another number");
  }
}

// After an accepted definition of the datum or ellipsoid `code`: the files
// of the directory load, and hold the entry as the process-wide tables do.
inline void Check_Definition_Reloads(const std::string& directory, bool datum, const char* code) {
  std::shared_ptr<const reference::Ellipsoid_Table> ellipsoids;
  std::shared_ptr<const reference::Datum_Table> datums;
  if (reference::Ellipsoid_Table::Load(directory + "/ellips.dat", &ellipsoids) != 0 ||
      reference::Datum_Table::Load(directory + "/7_param.dat", directory + "/3_param.dat",
                                   &datums) != 0) {
    Fail("a file rewritten after an accepted definition does not load");
  }
  const reference::Snapshot held = reference::Current_Snapshot();
  if (datum) {
    Check_Datum_Reloads(*held.datums, *datums, code);
  } else {
    Check_Ellipsoid_Reloads(*held.ellipsoids, *ellipsoids, code);
  }
}

}  // namespace graticule::fuzzing
