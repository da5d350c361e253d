// Starts an engine on the data the environment names and reports, one item
// a line: the result of Initialize_Engine, the number of datums, then, for
// the argument "define", the result of one Define_Datum; finally the data
// error text. Run by the read-error tests under a shim that fails reads.
#include <cstdio>
#include <cstring>
#include <string>

#include "graticule/engine.h"
#include "graticule/transform.h"

int main(int argc, char** argv) {
  const uint32_t started = Initialize_Engine();
  int32_t datums = 0;
  Get_Datum_Count(&datums);
  std::printf("start %u\ndatums %d\n", started, datums);
  if (argc > 1 && std::strcmp(argv[1], "define") == 0) {
    std::printf("define %u\n", Define_Datum("PROBE", "Probe", "WE", 1, 2, 3, 1, 1, 1, -0.1, 0.1,
                                            -0.1, 0.1));
  }
  char text[4096];
  graticule_data_error_text(text, sizeof text);
  std::printf("text %s\n", text);
  return 0;
}
