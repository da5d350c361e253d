/* Compiled as C and as C++ of every standard a host may use, with warnings
   as errors: a host includes the public header and uses its records. */
#include <graticule/engine.h>

/* The height field keeps the C layout of the enumeration it holds. */
typedef char Height_Field_Holds_The_Enumeration[sizeof(Geodetic_Params) == sizeof(Height_Type)
                                                    ? 1
                                                    : -1];

int main(void) {
  Geodetic_Params params;
  const char* version = GRATICULE_VERSION_STRING;
  params.Height_Type = Geoid_Height;
  return params.Height_Type == Geoid_Height && version[0] != '\0' ? 0 : 1;
}
