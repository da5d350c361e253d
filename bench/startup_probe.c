/* Initialize_Engine's time and the memory of a process that has converted
   one point (geodetic to UTM on WGS 84) through Convert, as a C program
   linked to the shared library sees them: the call's wall time, then the
   process's resident, proportional and private memory from
   /proc/self/smaps_rollup, and its private memory per mapping from
   /proc/self/smaps. bench/startup.sh runs it repeatedly. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "graticule/engine.h"

#define MAX_MAPPINGS 256

struct mapping {
  char name[160];
  long clean_kb;
  long dirty_kb;
};

static double seconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + 1e-9 * (double)now.tv_nsec;
}

static void check(uint32_t code, const char* what) {
  if (code != 0) {
    fprintf(stderr, "startup_probe: %s failed (0x%x)\n", what, code);
    exit(1);
  }
}

/* The kB of a "Name: value kB" line, or -1 for another line. */
static long field(const char* line, const char* name) {
  const size_t length = strlen(name);
  if (strncmp(line, name, length) != 0 || line[length] != ':') return -1;
  return strtol(line + length + 1, NULL, 10);
}

static void print_rollup(void) {
  static const char* const names[] = {"Rss",          "Pss",           "Shared_Clean",
                                      "Shared_Dirty", "Private_Clean", "Private_Dirty"};
  FILE* in = fopen("/proc/self/smaps_rollup", "r");
  char line[256];
  long private_kb = 0;
  if (!in) return;
  while (fgets(line, sizeof line, in)) {
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
      const long kb = field(line, names[i]);
      if (kb < 0) continue;
      printf("%s_kB %ld\n", names[i], kb);
      if (strncmp(names[i], "Private", 7) == 0) private_kb += kb;
    }
  }
  fclose(in);
  printf("Private_kB %ld\n", private_kb);
}

/* Private clean and dirty kB per mapped file (or [heap], [stack],
   anonymous), largest first. A clean page is private while no other process
   maps it; a dirty one stays private. */
static void print_mappings(void) {
  static struct mapping mappings[MAX_MAPPINGS];
  size_t count = 0;
  size_t current = MAX_MAPPINGS;
  FILE* in = fopen("/proc/self/smaps", "r");
  char line[512];
  if (!in) return;
  while (fgets(line, sizeof line, in)) {
    unsigned long start, end;
    char name[160] = "[anonymous]";
    /* A mapping's first line starts with its address range; its fields follow. */
    if (sscanf(line, "%lx-%lx %*s %*s %*s %*s %159s", &start, &end, name) >= 2) {
      current = MAX_MAPPINGS;
      for (size_t i = 0; i < count; ++i) {
        if (strcmp(mappings[i].name, name) == 0) current = i;
      }
      if (current == MAX_MAPPINGS && count < MAX_MAPPINGS) {
        current = count++;
        snprintf(mappings[current].name, sizeof mappings[current].name, "%s", name);
        mappings[current].clean_kb = 0;
        mappings[current].dirty_kb = 0;
      }
      continue;
    }
    if (current == MAX_MAPPINGS) continue;
    const long clean = field(line, "Private_Clean");
    const long dirty = field(line, "Private_Dirty");
    if (clean > 0) mappings[current].clean_kb += clean;
    if (dirty > 0) mappings[current].dirty_kb += dirty;
  }
  fclose(in);
  for (size_t i = 0; i < count; ++i) {
    size_t largest = i;
    for (size_t j = i + 1; j < count; ++j) {
      if (mappings[j].clean_kb + mappings[j].dirty_kb >
          mappings[largest].clean_kb + mappings[largest].dirty_kb) {
        largest = j;
      }
    }
    const struct mapping swap = mappings[i];
    mappings[i] = mappings[largest];
    mappings[largest] = swap;
    if (mappings[i].clean_kb + mappings[i].dirty_kb > 0) {
      printf("private_clean_dirty_kB_of %ld %ld %s\n", mappings[i].clean_kb, mappings[i].dirty_kb,
             mappings[i].name);
    }
  }
}

int main(void) {
  const double start = seconds();
  check(Initialize_Engine(), "Initialize_Engine");
  const double stop = seconds();
  printf("Initialize_Engine_ms %.3f\n", (stop - start) * 1e3);

  int32_t wgs84 = 0;
  check(Get_Datum_Index("WGE", &wgs84), "Get_Datum_Index");
  check(Set_Coordinate_System(0, Input, Geodetic), "Set_Coordinate_System");
  check(Set_Coordinate_System(0, Output, UTM), "Set_Coordinate_System");
  check(Set_Datum(0, Input, wgs84), "Set_Datum");
  check(Set_Datum(0, Output, wgs84), "Set_Datum");
  const Geodetic_Coordinates point = {-77.0 * 3.14159265358979323846 / 180.0,
                                      38.9 * 3.14159265358979323846 / 180.0, 0.0};
  check(Set_Geodetic_Coordinates(0, Input, &point), "Set_Geodetic_Coordinates");
  check(Convert(0), "Convert");
  UTM_Coordinates utm;
  check(Get_UTM_Coordinates(0, Output, &utm), "Get_UTM_Coordinates");
  printf("converted %d%c %.3f %.3f\n", utm.Zone, utm.Hemisphere, utm.Easting, utm.Northing);
  print_rollup();
  print_mappings();
  return 0;
}
