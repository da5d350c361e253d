/* Converts an array of points from geodetic (NAD 27) to UTM (WGS 84) in one
   call, on every core, and prints each result or the reason it failed. */
#include <stdio.h>

#include "graticule/transform.h"

int main(void) {
  const double to_radians = 3.14159265358979323846 / 180.0;
  /* Longitude, latitude (radians), height (metres). */
  Geodetic_Coordinates points[3] = {{-74.0060 * to_radians, 40.7128 * to_radians, 10.0},
                                    {-122.4194 * to_radians, 37.7749 * to_radians, 0.0},
                                    {-90.0 * to_radians, 86.0 * to_radians, 0.0}};
  UTM_Coordinates results[3] = {{0}};
  uint32_t input_status[3], output_status[3], codes[3];
  graticule_context* context = NULL;
  graticule_transform* transform = NULL;
  graticule_side source = {Geodetic, NULL, "NAS-C"};
  graticule_side target = {UTM, NULL, "WGE"};
  graticule_arrays arrays = {3,    points, results, input_status, output_status, codes,
                             NULL, NULL,   NULL};
  char text[512];
  size_t i;

  /* NULL: the data directory the engine's environment variables name. */
  if (graticule_context_open(NULL, &context) != 0) {
    fprintf(stderr, "cannot read the data files\n");
    return 1;
  }
  if (graticule_transform_create(context, &source, &target, 5, NULL, &transform) != 0) {
    fprintf(stderr, "cannot make the transform\n");
    graticule_context_close(context);
    return 1;
  }
  graticule_context_close(context); /* the transform keeps what it needs */

  graticule_convert_parallel(transform, &arrays, 0);
  for (i = 0; i < 3; ++i) {
    if (codes[i] & (GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR)) {
      /* The return code says which stage failed, the side's status why. */
      int side = (codes[i] & GRATICULE_RC_INPUT_ERROR) ? Input : Output;
      size_t length = graticule_return_code_text(codes[i], " ", text, sizeof text);
      graticule_status_text(side == Input ? Geodetic : UTM, side,
                            side == Input ? input_status[i] : output_status[i], " ",
                            text + length, sizeof text - length);
      printf("point %u: %s\n", (unsigned)i, text);
    } else {
      printf("point %u: %d%c %.3f %.3f\n", (unsigned)i, (int)results[i].Zone,
             results[i].Hemisphere, results[i].Easting, results[i].Northing);
    }
  }
  graticule_transform_free(transform);
  return 0;
}
