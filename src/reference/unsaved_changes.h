// The user definitions and removals a table holds that its file does not,
// because the rewrite after them failed. They are applied again to the file
// as the next change finds it, so that they are saved with that change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/data_file.h"

namespace graticule::reference {

template <typename Entry>
struct Unsaved_Change {
  bool removal;  // else an addition
  Entry entry;   // for a removal, only the code counts
};

// Applies the changes to entries, whose first `first` are never user
// entries: an addition whose code is absent is appended while fewer than
// capacity entries are there; a removal erases the user-defined entry of its
// code. A change that no longer applies (another process made it, or undid
// what it needs) is dropped.
template <typename Entry>
void Replay(const std::vector<Unsaved_Change<Entry>>& changes, size_t first, size_t capacity,
            std::vector<Entry>* entries, std::vector<Unsaved_Change<Entry>>* kept) {
  kept->clear();
  for (const Unsaved_Change<Entry>& change : changes) {
    size_t found = entries->size();
    for (size_t i = first; i < entries->size(); ++i) {
      if ((*entries)[i].code == change.entry.code) found = i;
    }
    if (change.removal && found < entries->size() && (*entries)[found].user_defined) {
      entries->erase(entries->begin() + static_cast<std::ptrdiff_t>(found));
    } else if (!change.removal && found == entries->size() && entries->size() < capacity) {
      entries->push_back(change.entry);
    } else {
      continue;
    }
    kept->push_back(change);
  }
}

// The entry a removal took out: the first where the two lists differ.
template <typename Entry>
const Entry& Removed_Entry(const std::vector<Entry>& before, const std::vector<Entry>& after) {
  size_t i = 0;
  while (i < after.size() && before[i].code == after[i].code) ++i;
  return before[i];
}

// The file a loaded table was read from, as it is now: read again under
// its lock, which *lock then holds, with the table's unsaved changes applied
// to it. False when the file cannot be locked or read.
template <typename Table>
bool Read_Again_With_Unsaved(const Table& current, Data_File_Lock* lock, Table* base,
                             std::string* failure) {
  if (current.Read_Again(lock, base, failure) != 0) return false;
  Replay(current.unsaved_, current.User_Entries_From(), current.Capacity(), &base->entries_,
         &base->unsaved_);
  base->After_Replay();
  return true;
}

// A user definition or removal made on the file a loaded table was read
// from: under the file's lock it is read again, the table's unsaved changes
// are applied to it, then change(base, &made) judges and makes the change
// there, and the file is replaced by the result. When the file cannot be
// read the change is made on the table itself. Either way a change made is
// the new *table, also when the file could not be replaced: the change then
// stays unsaved, the bit is Table::FILE_ERROR and *failure says why. An
// unloaded table changes no file. Table gives Loaded(), Read_Again(),
// User_Entries_From(), Capacity(), After_Replay() and Write_File().
//
// A change that needs a second file locks the ellipsoid file first and the
// three-parameter datum file second, and holds the first throughout:
// Create_Datum (the ellipsoid it names must still be on file) and
// Delete_Ellipsoid (no datum on file may name it). With one order for the
// two locks no two processes can wait on each other.
template <typename Table, typename Change>
uint32_t Change_File(const Table& current, bool removal, const Change& change,
                     std::shared_ptr<const Table>* table, std::string* failure) {
  if (!current.Loaded()) return change(current, table);
  Data_File_Lock lock;
  Table base;
  const bool file_read = Read_Again_With_Unsaved(current, &lock, &base, failure);
  if (!file_read) base = current;
  std::shared_ptr<const Table> made;
  if (const uint32_t refused = change(base, &made)) return refused;
  Table changed = *made;
  const bool saved = file_read && changed.Write_File(lock.target(), failure) == 0;
  changed.unsaved_ = base.unsaved_;
  if (saved) {
    changed.unsaved_.clear();
  } else {
    changed.unsaved_.push_back({removal, removal ? Removed_Entry(base.entries_, changed.entries_)
                                                 : changed.entries_.back()});
  }
  *table = std::make_shared<const Table>(std::move(changed));
  return saved ? 0 : Table::FILE_ERROR;
}

}  // namespace graticule::reference
