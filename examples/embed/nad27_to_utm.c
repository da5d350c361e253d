/* Converts one point from NAD 1927 latitude, longitude and height to UTM on
   WGS 84, with the point's height above the WGS 84 ellipsoid. */
#include <stdio.h>

#include <graticule/transform.h>

int main(void) {
  const double to_radians = 3.14159265358979323846 / 180.0;
  /* Longitude, latitude (radians), height (metres above the ellipsoid). */
  Geodetic_Coordinates point = {-79.982 * to_radians, 40.446 * to_radians, 250.0};
  UTM_Coordinates result = {0};
  double height = 0.0; /* UTM records hold none: it comes beside them */
  uint32_t code = 0;
  graticule_side source = {Geodetic, NULL, "NAS-C"};
  graticule_side target = {UTM, NULL, "WGE"};
  graticule_arrays arrays = {1, &point, &result, NULL, NULL, &code, NULL, NULL, &height};
  graticule_context* context = NULL;
  graticule_transform* transform = NULL;
  char text[512];

  if (graticule_context_open(NULL, &context) != 0) {
    graticule_data_error_text(text, sizeof text);
    fprintf(stderr, "nad27_to_utm: %s\n", text);
    return 1;
  }
  code = graticule_transform_create(context, &source, &target, 5, NULL, &transform);
  graticule_context_close(context);
  if (code == 0) code = graticule_convert(transform, &arrays);
  graticule_transform_free(transform);
  if (code & (GRATICULE_RC_INPUT_ERROR | GRATICULE_RC_OUTPUT_ERROR)) {
    graticule_return_code_text(code, " ", text, sizeof text);
    fprintf(stderr, "nad27_to_utm: %s\n", text);
    return 1;
  }
  printf("%d%c %.3f %.3f %.3f\n", (int)result.Zone, result.Hemisphere, result.Easting,
         result.Northing, height);
  return 0;
}
