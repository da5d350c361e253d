// The reference data as one snapshot of three immutable parts, and the
// legacy interface's process-wide snapshot, replaced part by part under a
// lock while every holder of an older one keeps working on it.
#include "reference/snapshot.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "common/data_file.h"
#include "reference/legacy_snapshot.h"

namespace graticule::reference {

namespace {

// The unloaded parts, shared without ownership by every snapshot that lacks
// a part.
const Ellipsoid_Table UNLOADED_ELLIPSOIDS;
const Datum_Table UNLOADED_DATUMS;
const Geoid_Grid UNLOADED_GEOID;

template <typename Part>
std::shared_ptr<const Part> Unloaded(const Part& part) {
  return std::shared_ptr<const Part>(std::shared_ptr<const Part>(), &part);
}

Snapshot Unloaded_Snapshot() {
  return {Unloaded(UNLOADED_ELLIPSOIDS), Unloaded(UNLOADED_DATUMS), Unloaded(UNLOADED_GEOID)};
}

// The legacy interface's own record.
struct Legacy_Record {
  std::mutex edit;
  std::mutex publish;  // guards current; the generations change under it too
  Snapshot current = Unloaded_Snapshot();
  // Read without the lock on every conversion, to see whether a table changed.
  std::atomic<uint32_t> ellipsoid_generation{0};
  std::atomic<uint32_t> datum_generation{0};
  std::mutex failure_lock;  // guards the failures
  std::string failures[4];  // by legacy::Failure_Slot
  bool change_failed_last = false;
};

Legacy_Record legacy_record;

}  // namespace

uint32_t Load_Snapshot(const Data_Paths& paths, Snapshot* snapshot, uint32_t* ellipsoid_bits,
                       uint32_t* datum_bits, uint32_t* geoid_bits, std::string* failure) {
  Snapshot loaded = Unloaded_Snapshot();
  std::string failures[3];
  const uint32_t ellipsoids =
      Ellipsoid_Table::Load(paths.ellipsoid_file, &loaded.ellipsoids, &failures[0]);
  const uint32_t datums = Datum_Table::Load(paths.seven_param_file, paths.three_param_file,
                                            &loaded.datums, &failures[1]);
  const uint32_t geoid = Geoid_Grid::Load(paths.geoid_file, &loaded.geoid, &failures[2]);
  *snapshot = std::move(loaded);
  const char* const parts[3] = {"ellipsoid table: ", "datum table: ", "geoid grid: "};
  const uint32_t bits[3] = {ellipsoids, datums, geoid};
  std::string explained;
  for (int part = 0; part < 3; ++part) {
    if (!bits[part]) continue;
    failures[part] = parts[part] + failures[part];
    if (!explained.empty()) explained += '\n';
    explained += failures[part];
  }
  // Kept as the explanation of this load, each part's line in its slot.
  if (!explained.empty()) {
    for (int part = 0; part < 3; ++part) {
      const auto slot = static_cast<legacy::Failure_Slot>(part);
      if (bits[part]) {
        legacy::Record_Failure(slot, failures[part]);
      } else {
        legacy::Record_Loaded(slot);
      }
    }
  }
  if (failure) *failure = explained;
  if (ellipsoid_bits) *ellipsoid_bits = ellipsoids;
  if (datum_bits) *datum_bits = datums;
  if (geoid_bits) *geoid_bits = geoid;
  return ellipsoids | datums | geoid;
}

Data_Paths Default_Data_Paths() {
  return {Data_File_Path("ELLIPSOID_DATA", "ellips.dat"),
          Data_File_Path("DATUM_DATA", "7_param.dat"), Data_File_Path("DATUM_DATA", "3_param.dat"),
          Data_File_Path("GEOID_DATA", "egm96.grd")};
}

Snapshot Current_Snapshot() {
  std::lock_guard<std::mutex> lock(legacy_record.publish);
  return legacy_record.current;
}

namespace legacy {

std::unique_lock<std::mutex> Edit_Lock() {
  return std::unique_lock<std::mutex>(legacy_record.edit);
}

Reader::Reader() : lock_(legacy_record.publish), snapshot_(&legacy_record.current) {}

void Publish(std::shared_ptr<const Ellipsoid_Table> ellipsoids) {
  std::lock_guard<std::mutex> lock(legacy_record.publish);
  legacy_record.current.ellipsoids = std::move(ellipsoids);
  ++legacy_record.ellipsoid_generation;
}

void Publish(std::shared_ptr<const Datum_Table> datums) {
  std::lock_guard<std::mutex> lock(legacy_record.publish);
  legacy_record.current.datums = std::move(datums);
  ++legacy_record.datum_generation;
}

void Publish(std::shared_ptr<const Geoid_Grid> geoid) {
  std::lock_guard<std::mutex> lock(legacy_record.publish);
  legacy_record.current.geoid = std::move(geoid);
}

void Record_Failure(Failure_Slot slot, const std::string& failure) {
  std::lock_guard<std::mutex> lock(legacy_record.failure_lock);
  legacy_record.failures[slot] = failure;
  legacy_record.change_failed_last = slot == CHANGE;
}

void Record_Loaded(Failure_Slot slot) {
  std::lock_guard<std::mutex> lock(legacy_record.failure_lock);
  legacy_record.failures[slot].clear();
}

std::string Last_Failure() {
  std::lock_guard<std::mutex> lock(legacy_record.failure_lock);
  if (legacy_record.change_failed_last) return legacy_record.failures[CHANGE];
  std::string text;
  for (int slot = ELLIPSOID_LOAD; slot <= GEOID_LOAD; ++slot) {
    if (legacy_record.failures[slot].empty()) continue;
    if (!text.empty()) text += '\n';
    text += legacy_record.failures[slot];
  }
  return text;
}

uint32_t Ellipsoid_Generation() { return legacy_record.ellipsoid_generation.load(); }

uint32_t Datum_Generation() { return legacy_record.datum_generation.load(); }

}  // namespace legacy

}  // namespace graticule::reference
