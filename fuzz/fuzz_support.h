// Shared by the fuzz targets: a private copy of the shipped data files in a
// temporary directory, named by the three data environment variables, so
// that no target ever reads or writes data/ itself.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "graticule/engine.h"

namespace graticule::fuzzing {

// Copies every file of data/ into a fresh temporary directory and returns
// its path; the directory is removed when the process ends normally.
inline const std::string& Data_Copy_Directory() {
  static std::string directory;
  if (!directory.empty()) return directory;
  namespace fs = std::filesystem;
  // A file system in memory where there is one: the data-file target
  // rewrites files for every input.
  std::error_code no_shm;
  const fs::path base = fs::is_directory("/dev/shm", no_shm) ? fs::path("/dev/shm")
                                                             : fs::temp_directory_path();
  std::string pattern = (base / "graticule-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  directory = pattern;
  for (const auto& entry : fs::directory_iterator(GRATICULE_SOURCE_DATA_DIR)) {
    if (entry.is_regular_file()) {
      fs::copy_file(entry.path(), fs::path(directory) / entry.path().filename());
    }
  }
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(directory, ignored);
  });
  return directory;
}

inline void Use_Data_Directory(const std::string& directory) {
  setenv("ELLIPSOID_DATA", directory.c_str(), 1);
  setenv("DATUM_DATA", directory.c_str(), 1);
  setenv("GEOID_DATA", directory.c_str(), 1);
}

// Starts the engine on the private copy; a failure is a broken set-up, not a
// finding, and stops the run.
inline void Start_Engine() {
  Use_Data_Directory(Data_Copy_Directory());
  if (Initialize_Engine() != 0) {
    std::fprintf(stderr, "the engine does not start on the data copy\n");
    std::abort();
  }
}

// The 1-based index of the first datum on an ellipsoid, 1 (WGS 84) if none.
inline int32_t Datum_On_Ellipsoid(const char* ellipsoid_code) {
  int32_t count = 0;
  Get_Datum_Count(&count);
  for (int32_t i = 1; i <= count; ++i) {
    char code[GRATICULE_DATUM_ELLIPSOID_CODE_SIZE] = {};
    if (Get_Datum_Ellipsoid_Code(i, code) == 0 && std::string(code) == ellipsoid_code) return i;
  }
  return 1;
}

// Stops the run with a message: libFuzzer saves the input that got here.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

}  // namespace graticule::fuzzing
