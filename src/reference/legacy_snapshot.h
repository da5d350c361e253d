// The legacy interface's publishing of the process-wide snapshot, used by
// the table modules' Initialize_*, Create_* and Delete_* functions. An edit
// takes the edit lock, reads Current_Snapshot(), builds the new part and
// publishes it, so that two edits never lose one another.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "reference/snapshot.h"

namespace graticule::reference::legacy {

// Held for the whole of a load or edit of the process-wide snapshot.
std::unique_lock<std::mutex> Edit_Lock();

// The process-wide snapshot, read under its lock for the reader's life
// without taking a share of it: for the legacy queries, which are short and
// call nothing that takes the lock again.
class Reader {
 public:
  Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  const Snapshot* operator->() const { return snapshot_; }
  const Snapshot& operator*() const { return *snapshot_; }

 private:
  std::lock_guard<std::mutex> lock_;
  const Snapshot* snapshot_;
};

// Replace one part of the process-wide snapshot.
void Publish(std::shared_ptr<const Ellipsoid_Table> ellipsoids);
void Publish(std::shared_ptr<const Datum_Table> datums);
void Publish(std::shared_ptr<const Geoid_Grid> geoid);

// The explanations kept for graticule_data_error_text: one per part for
// loads (empty once the part loads), one for changes. Last_Failure gives
// that of the most recent failed change when no load has failed since,
// else those of the parts whose last load failed, one line each.
enum Failure_Slot { ELLIPSOID_LOAD = 0, DATUM_LOAD = 1, GEOID_LOAD = 2, CHANGE = 3 };
void Record_Failure(Failure_Slot slot, const std::string& failure);
void Record_Loaded(Failure_Slot slot);
std::string Last_Failure();

// Counts of the ellipsoid and datum tables published.
uint32_t Ellipsoid_Generation();
uint32_t Datum_Generation();

// Loads one part from the legacy files unless the process-wide snapshot has
// it loaded: load(paths, &part, &failure) gives the part and the bits
// returned, and on failure why.
template <typename Part, typename Load>
uint32_t Initialize(std::shared_ptr<const Part> Snapshot::*part, Failure_Slot slot, Load load) {
  const auto lock = Edit_Lock();
  if ((Current_Snapshot().*part)->Loaded()) return 0;
  std::shared_ptr<const Part> loaded;
  std::string failure;
  const uint32_t error = load(Default_Data_Paths(), &loaded, &failure);
  if (error) {
    Record_Failure(slot, failure);
  } else {
    Record_Loaded(slot);
    Publish(std::move(loaded));
  }
  return error;
}

// Changes one part of the process-wide snapshot: change(snapshot, &part,
// &failure) makes the new part (on its file, which it rewrites) and gives
// the bits returned. A part made is published even when its file could not
// be rewritten: the change stands in memory, and the file's error is
// reported and explained.
template <typename Part, typename Change>
uint32_t Edit(Change change) {
  const auto lock = Edit_Lock();
  std::shared_ptr<const Part> edited;
  std::string failure;
  const uint32_t error = change(Current_Snapshot(), &edited, &failure);
  if (edited) Publish(std::move(edited));
  if (error) Record_Failure(CHANGE, failure);
  return error;
}

}  // namespace graticule::reference::legacy
