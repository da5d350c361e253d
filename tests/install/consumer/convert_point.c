/* A host program of the installed library, in C: converts the geodetic
   point LAT LON (degrees, WGS 84) to UTM on the engine's default data and
   prints the zone and the coordinates as the converter does, then the
   library's version. Exit status 1 when the engine does not start, the
   conversion fails or the library is not the version of the header. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <graticule/engine.h>

int main(int argc, char** argv) {
  const double radians_per_degree = 3.14159265358979323846 / 180.0;
  char message[GRATICULE_RETURN_CODE_STRING_SIZE(2)];
  Geodetic_Coordinates point;
  UTM_Coordinates utm;
  uint32_t rc;

  if (argc != 3) {
    fputs("usage: convert_point LAT LON\n", stderr);
    return 2;
  }
  rc = Initialize_Engine();
  if (rc != 0) {
    Get_Return_Code_String(rc, "; ", message);
    fprintf(stderr, "convert_point: %s\n", message);
    return 1;
  }
  point.Latitude = atof(argv[1]) * radians_per_degree;
  point.Longitude = atof(argv[2]) * radians_per_degree;
  point.Height = 0.0;
  rc = Set_Coordinate_System(Interactive, Output, UTM);
  rc |= Set_Geodetic_Coordinates(Interactive, Input, &point);
  rc |= Convert(Interactive);
  rc |= Get_UTM_Coordinates(Interactive, Output, &utm);
  if (rc != 0) {
    Get_Return_Code_String(rc, "; ", message);
    fprintf(stderr, "convert_point: %s\n", message);
    return 1;
  }
  printf("%d%c %.3f %.3f\n", (int)utm.Zone, utm.Hemisphere, utm.Easting, utm.Northing);
  printf("%s\n", Graticule_Version());
  if (strcmp(Graticule_Version(), GRATICULE_VERSION_STRING) != 0) {
    fprintf(stderr, "convert_point: library %s, header %s\n", Graticule_Version(),
            GRATICULE_VERSION_STRING);
    return 1;
  }
  return 0;
}
