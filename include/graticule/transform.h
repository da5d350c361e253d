/* Prepared conversions over arrays of points.
 *
 * A context holds one immutable copy of the reference data (ellipsoids,
 * datums, geoid grid) read from a data directory. A transform, made on a
 * context from a source side and a target side, holds everything a
 * conversion needs; applying it reads only the transform and the arrays it
 * is given, so any number of threads may use one transform at once. A
 * transform keeps the reference data it was made on alive: closing the
 * context, or datums defined later through the one-caller interface of
 * engine.h, change nothing for it.
 *
 * Records and codes are the engine's own (engine.h): a side names its
 * Coordinate_Type, its <X>_Params record and its datum code; arrays are of
 * the systems' <X>_Coordinates records; status words and return codes carry
 * the GRATICULE_STATUS_* and GRATICULE_RC_* bits. Applying a transform to one
 * point gives exactly what Convert gives for the same sides on the same data.
 */
#ifndef GRATICULE_TRANSFORM_H
#define GRATICULE_TRANSFORM_H

#include <stddef.h>
#include <stdint.h>

#include "graticule/engine.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct graticule_context graticule_context;
typedef struct graticule_transform graticule_transform;

/* The parameter record of any system; a side reads the member of its type. */
typedef union {
  Geodetic_Params Geodetic;
  Local_Cartesian_Params Local_Cartesian;
  UTM_Params UTM;
  Albers_Equal_Area_Conic_Params Albers_Equal_Area_Conic;
  Azimuthal_Equidistant_Params Azimuthal_Equidistant;
  Bonne_Params Bonne;
  Cassini_Params Cassini;
  Cylindrical_Equal_Area_Params Cylindrical_Equal_Area;
  Eckert4_Params Eckert4;
  Eckert6_Params Eckert6;
  Equidistant_Cylindrical_Params Equidistant_Cylindrical;
  Gnomonic_Params Gnomonic;
  Lambert_Conformal_Conic_Params Lambert_Conformal_Conic;
  Mercator_Params Mercator;
  Miller_Cylindrical_Params Miller_Cylindrical;
  Mollweide_Params Mollweide;
  Neys_Params Neys;
  Oblique_Mercator_Params Oblique_Mercator;
  Orthographic_Params Orthographic;
  Polar_Stereo_Params Polar_Stereo;
  Polyconic_Params Polyconic;
  Sinusoidal_Params Sinusoidal;
  Stereographic_Params Stereographic;
  Transverse_Cylindrical_Equal_Area_Params Transverse_Cylindrical_Equal_Area;
  Transverse_Mercator_Params Transverse_Mercator;
  Van_der_Grinten_Params Van_der_Grinten;
} graticule_parameters;

/* One side of a conversion. */
typedef struct {
  Coordinate_Type type;
  /* The system's parameter record; NULL takes the engine's defaults (the
     values Get_<X>_Params gives after Set_Coordinate_System). Systems
     without parameters ignore it. */
  const graticule_parameters* parameters;
  /* A datum code of the context's datum table ("WGE", "NAS-C"); NULL is
     WGS 84. */
  const char* datum;
} graticule_side;

/* 90 % circular, linear and spherical errors in metres; -1 is unknown. */
typedef struct {
  double ce90;
  double le90;
  double se90;
} graticule_accuracy;

/* The arrays of one conversion call. `input` holds `count` records of the
   source system's <X>_Coordinates type and `output` room for as many of the
   target's, each array packed (the stride is the record's size). A point
   that fails leaves its output record as it was. The status, return-code
   and accuracy arrays are optional (NULL): status words per side and the
   return code of each point are written when given; accuracy records are
   read as each point's incoming errors and replaced by its outgoing ones,
   and without them every incoming error is unknown.
   Heights travel beside the records of systems that hold none (all but
   Geodetic, Geocentric and Local Cartesian), in metres above the side's
   datum ellipsoid: input_heights, when given, are the source points'
   heights, and output_heights receive the height of each point that
   converts; without input heights a point of such a system lies on the
   ellipsoid. Both are optional (NULL) and ignored for a side whose records
   hold a height. */
typedef struct {
  size_t count;
  const void* input;
  void* output;
  uint32_t* input_status;
  uint32_t* output_status;
  uint32_t* return_codes;
  graticule_accuracy* accuracy;
  const double* input_heights;
  double* output_heights;
} graticule_arrays;

/* Opens a context on the data files of one directory (ellipsoid, datum and
   geoid files alike), or with NULL on the directories the engine's
   environment variables name. Returns 0 or the GRATICULE_RC_*_ERROR bits of
   the files that failed to load; *context is NULL on failure. */
GRATICULE_API uint32_t graticule_context_open(const char* data_directory,
                                              graticule_context** context);
/* Releases the context; transforms made on it stay valid. NULL is ignored. */
GRATICULE_API void graticule_context_close(graticule_context* context);

/* Makes a transform. precision (0..5, clamped) is that of string outputs.
   Returns 0, or GRATICULE_RC_INPUT_ERROR / GRATICULE_RC_OUTPUT_ERROR with
   GRATICULE_RC_INVALID_INDEX for an unknown datum or system, or with the
   side's status bits in status[0] (source) and status[1] (target, when
   status is not NULL) for parameters its system refuses; *transform is NULL
   on failure. */
GRATICULE_API uint32_t graticule_transform_create(const graticule_context* context,
                                                  const graticule_side* source,
                                                  const graticule_side* target, int32_t precision,
                                                  uint32_t status[2],
                                                  graticule_transform** transform);
/* Releases the transform. NULL is ignored. */
GRATICULE_API void graticule_transform_free(graticule_transform* transform);

/* Vector levels of the array conversions: the best one offered, the
   systems' own code point by point, and the SSE2 and AVX2 (with FMA)
   instruction sets of x86-64. */
#define GRATICULE_VECTOR_BEST (-1)
#define GRATICULE_VECTOR_SCALAR 0
#define GRATICULE_VECTOR_SSE2 1
#define GRATICULE_VECTOR_AVX2 2
/* What graticule_transform_set_vector_level returns for a NULL transform or
   a level not listed above, leaving the transform as it was. */
#define GRATICULE_VECTOR_REFUSED (-2)

/* Chooses the instruction set the conversion calls run the transform's
   kernels at, capped at what this build and this processor offer; returns
   the level in use. A transform starts at GRATICULE_VECTOR_SCALAR, where
   the arrays get exactly what Convert gives point by point. Above it, the
   stages that have kernels over arrays run them (UTM, Transverse Mercator,
   Mercator, Lambert Conformal Conic and Geocentric, in and out;
   three-parameter datum shifts; some at AVX2 alone):
   coordinates may differ from the scalar ones, per stage, within 1e-9 m
   (or 4 units in the last place of the largest coordinate of a call) and
   1e-15 rad, which a datum shift's angles carry to about 6e-9 m on the
   earth's surface; status words, return codes, accuracy records, and which
   records and heights are written stay identical (but for a point that a
   shift puts within those 1e-15 rad of a limit the next stage tests, a
   zone edge or a datum's area, which may fall on the limit's other side).
   Call it before converting, never while another thread converts with the
   transform. */
GRATICULE_API int32_t graticule_transform_set_vector_level(graticule_transform* transform,
                                                           int32_t level);

/* The size of one coordinate record of a system, 0 for an unknown type. */
GRATICULE_API size_t graticule_record_size(Coordinate_Type type);

/* Converts every point of the arrays. Returns the OR of the points' return
   codes (0 when every point converted without warning). */
GRATICULE_API uint32_t graticule_convert(const graticule_transform* transform,
                                         const graticule_arrays* arrays);
/* The same, split over `threads` threads (0: one per core); the arrays get
   exactly the bytes one thread writes. */
GRATICULE_API uint32_t graticule_convert_parallel(const graticule_transform* transform,
                                                  const graticule_arrays* arrays,
                                                  int32_t threads);

/* The engine's text of a side's status word (type and direction as in the
   conversion) or of a return code, each message followed by the separator.
   Writes at most size characters with the terminator (size 0 writes
   nothing) and returns the length of the whole text. */
GRATICULE_API size_t graticule_status_text(Coordinate_Type type, int32_t direction,
                                           uint32_t status, const char* separator,
                                           char* text, size_t size);
GRATICULE_API size_t graticule_return_code_text(uint32_t return_code, const char* separator,
                                                char* text, size_t size);

/* Why the most recent data operation of this process failed: a load of the
   data files (Initialize_Engine, graticule_context_open), or a definition or
   removal of a datum or ellipsoid (Define_Datum, Remove_Datum,
   Define_Ellipsoid, Remove_Ellipsoid). The text names the file and its path,
   the operation and the system's reason ("cannot open /data/3_param.dat: No
   such file or directory"); for a file that cannot be loaded, the environment
   variable that chooses its directory; for a refused definition, each fault
   of its arguments (an empty code, a code already in use in the file, ...).
   Several failed parts are one line each. A later success leaves the text
   as it is: read it when a call has failed. Empty when nothing has failed.
   Safe from any thread; writes at most size characters with the terminator
   (size 0 writes nothing) and returns the length of the whole text. */
GRATICULE_API size_t graticule_data_error_text(char* text, size_t size);

#ifdef __cplusplus
}
#endif

#endif /* GRATICULE_TRANSFORM_H */
