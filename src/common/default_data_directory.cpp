// The library's default data directory, compiled once for each library the
// build makes. The library of the build tree has GRATICULE_DEFAULT_DATA_DIR
// name the source tree's data/. The installed library has it name
// share/graticule of the prefix it was configured for and, when the data
// directory lies at a fixed place relative to the library directory,
// GRATICULE_DATA_DIR_FROM_LIBRARY give that relative path: an installation
// made elsewhere with `cmake --install --prefix`, or staged with DESTDIR and
// moved, then reads the data installed beside it and never another
// installation's. The compiled-in directory serves only where the library
// cannot tell where it was loaded from. GRATICULE_DEFAULT_DATA_READ_ONLY
// marks the build tree's default as read-only: user definitions never go
// into the source tree.
#include <cstdlib>
#include <string>

#include "common/data_file.h"

#ifdef GRATICULE_DATA_DIR_FROM_LIBRARY
#include <dlfcn.h>
#endif

#ifndef GRATICULE_DEFAULT_DATA_DIR
#error "GRATICULE_DEFAULT_DATA_DIR names the data directory of this build"
#endif

namespace graticule {

namespace {

#ifdef GRATICULE_DATA_DIR_FROM_LIBRARY
// The data directory beside the shared library this code was loaded from,
// with links and dot components resolved where it exists; empty when the
// library's file is not known.
std::string Directory_Beside_Library() {
  Dl_info library = {};
  if (dladdr(reinterpret_cast<void*>(&Default_Data_Directory), &library) == 0 ||
      !library.dli_fname) {
    return std::string();
  }
  std::string directory = library.dli_fname;
  const size_t slash = directory.rfind('/');
  directory = slash == std::string::npos ? std::string(".") : directory.substr(0, slash);
  directory += "/" GRATICULE_DATA_DIR_FROM_LIBRARY;
  char* resolved = realpath(directory.c_str(), nullptr);
  if (resolved) {
    directory = resolved;
    std::free(resolved);
  }
  return directory;
}
#endif

}  // namespace

std::string Default_Data_Directory() {
#ifdef GRATICULE_DATA_DIR_FROM_LIBRARY
  const std::string beside_library = Directory_Beside_Library();
  if (!beside_library.empty()) return beside_library;
#endif
  return GRATICULE_DEFAULT_DATA_DIR;
}

bool Default_Data_Directory_Read_Only() {
#ifdef GRATICULE_DEFAULT_DATA_READ_ONLY
  return true;
#else
  return false;
#endif
}

}  // namespace graticule
