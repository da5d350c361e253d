// The reference data a prepared conversion works on: the ellipsoid table, the
// datum table and the geoid grid, each immutable and shared by every holder.
// The legacy interface publishes one process-wide snapshot; a context that
// opens its own data directory loads its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "reference/datum_table.h"
#include "reference/ellipsoid_table.h"
#include "reference/geoid_grid.h"

namespace graticule::reference {

// What a prepared conversion keeps alive. The snapshots made here never hold
// null: a part that is not loaded is its unloaded table, whose queries give
// the part's not-initialised bit.
struct Snapshot {
  std::shared_ptr<const Ellipsoid_Table> ellipsoids;
  std::shared_ptr<const Datum_Table> datums;
  std::shared_ptr<const Geoid_Grid> geoid;  // one grid, shared, never copied
};

struct Data_Paths {
  std::string ellipsoid_file;
  std::string seven_param_file;
  std::string three_param_file;
  std::string geoid_file;
};

// Loads the three parts from these files, each on its own: a part that fails
// is its unloaded table. The bits of each part are exactly those
// Initialize_Ellipsoids, Initialize_Datums and Initialize_Geoid give for the
// same files. Returns 0 when all three loaded, else the three bit sets or-ed
// (nonzero); then *failure (when given) explains every part that failed, one
// line each (which file, which operation, the system's reason), and the
// explanation is also kept for graticule_data_error_text.
uint32_t Load_Snapshot(const Data_Paths& paths, Snapshot* snapshot, uint32_t* ellipsoid_bits,
                       uint32_t* datum_bits, uint32_t* geoid_bits,
                       std::string* failure = nullptr);

// The files the legacy interface loads: each in the directory of its own
// variable ($ELLIPSOID_DATA, $DATUM_DATA, $GEOID_DATA), else of
// $GRATICULE_DATA, else the library's default, read at the call. Changes
// go to the files a table was loaded from.
Data_Paths Default_Data_Paths();

// The legacy interface's snapshot as it is now, taken under its lock.
// Initialize_*, Create_* and Delete_* publish new tables; a snapshot taken
// before keeps working on the tables it holds.
Snapshot Current_Snapshot();

}  // namespace graticule::reference
