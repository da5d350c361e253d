// The library's version: that of the header it was built with, so that a
// host can compare it with GRATICULE_VERSION_STRING of the header it was
// built with.
#include "graticule/engine.h"

extern "C" const char* Graticule_Version(void) { return GRATICULE_VERSION_STRING; }
