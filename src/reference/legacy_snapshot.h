// The legacy interface's publishing of the process-wide snapshot, used by
// the table modules' Initialize_*, Create_* and Delete_* functions. An edit
// takes the edit lock, reads Current_Snapshot(), builds the new part and
// publishes it, so that two edits never lose one another.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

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

// Counts of the ellipsoid and datum tables published.
uint32_t Ellipsoid_Generation();
uint32_t Datum_Generation();

// Loads one part from the legacy files unless the process-wide snapshot has
// it loaded: load(paths, &part) gives the part and the bits returned.
template <typename Part, typename Load>
uint32_t Initialize(std::shared_ptr<const Part> Snapshot::*part, Load load) {
  const auto lock = Edit_Lock();
  if ((Current_Snapshot().*part)->Loaded()) return 0;
  std::shared_ptr<const Part> loaded;
  const uint32_t error = load(Default_Data_Paths(), &loaded);
  if (!error) Publish(std::move(loaded));
  return error;
}

// Builds a new part from the process-wide snapshot, build(snapshot, &part),
// and publishes it; returns the build's bits or, once published, those of
// write(part, paths), which rewrites its file: the edit stands in memory even
// when the file cannot be rewritten, and the file's error is reported.
template <typename Part, typename Build, typename Write>
uint32_t Edit(Build build, Write write) {
  const auto lock = Edit_Lock();
  std::shared_ptr<const Part> edited;
  const uint32_t error = build(Current_Snapshot(), &edited);
  if (error) return error;
  Publish(edited);
  return write(*edited, Default_Data_Paths());
}

}  // namespace graticule::reference::legacy
