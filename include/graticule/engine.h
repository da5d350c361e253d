/* Graticule coordinate conversion engine: the public C interface.

   The engine converts one point at a time between 32 coordinate systems and
   across geodetic datums. A host calls Initialize_Engine once, selects the
   input and output system of a state with Set_Coordinate_System, sets each
   side's datum and parameters, stores an input coordinate, calls Convert and
   reads back the output coordinate, the two status words and the 90 % accuracy
   estimate. Angles are radians, lengths metres. Every function that returns a
   uint32_t returns a bit set of GRATICULE_RC_* values, 0 meaning success.

   The engine is single-threaded: all state is process-wide and the host must
   not call into it from two threads at once. */
#ifndef GRATICULE_ENGINE_H
#define GRATICULE_ENGINE_H

#include <stdint.h>

/* The version of this header; Graticule_Version gives the library's. */
#define GRATICULE_VERSION_MAJOR 0
/* These numbers and GRATICULE_VERSION_STRING are separate literals, so a release has to change
   both: major 0, minor 1 and patch 0 go with "0.1.0". A host compiled against an older header can
   compare them with Graticule_Version to notice a library of another version. */
#define GRATICULE_VERSION_MINOR 1
#define GRATICULE_VERSION_PATCH 0
#define GRATICULE_VERSION_STRING "0.1.0"

#if defined(_WIN32)
#define GRATICULE_API __declspec(dllexport)
#else
/* Default visibility keeps these functions exported even when the library is built with hidden
   visibility for everything else. A public function declared without GRATICULE_API would then
   compile but fail to link from a host. */
#define GRATICULE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Return codes (bits of the value every function returns) ---- */
#define GRATICULE_RC_SUCCESS              0x00000000u
/* The four low bits give one warning and one error bit to each side. Test the error bits rather
   than comparing the whole value with 0: the string fuzz target masks with 0x2 | 0x8 = 0xA, so a
   result of 0x5, a warning on both sides, still counts as a converted point whose output is read. */
#define GRATICULE_RC_INPUT_WARNING        0x00000001u /* first conversion (input side) warned */
#define GRATICULE_RC_INPUT_ERROR          0x00000002u /* first conversion (input side) failed */
#define GRATICULE_RC_OUTPUT_WARNING       0x00000004u /* second conversion (output side) warned */
#define GRATICULE_RC_OUTPUT_ERROR         0x00000008u /* second conversion (output side) failed */
#define GRATICULE_RC_NOT_INITIALIZED      0x00000010u
/* This bit and the next two name the module that reported the trouble. They are single bits like
   the rest, so a value can carry one of them together with a more specific cause. */
#define GRATICULE_RC_ELLIPSOID_ERROR      0x00000020u /* the ellipsoid module reported an error */
#define GRATICULE_RC_DATUM_ERROR          0x00000040u /* the datum module reported an error */
#define GRATICULE_RC_GEOID_ERROR          0x00000080u /* the geoid module reported an error */
#define GRATICULE_RC_INVALID_TYPE         0x00000100u /* the record holds another coordinate system */
#define GRATICULE_RC_INVALID_DIRECTION    0x00000200u
#define GRATICULE_RC_INVALID_STATE        0x00000400u
/* The values step from 0x400 to 0x1000, leaving 0x800 without a name. Hosts compile these numbers
   in, so existing codes must keep their values and a new one needs a bit that is still free. */
#define GRATICULE_RC_INVALID_INDEX        0x00001000u
/* One bit serves two opposite cases, so the caller has to tell them apart by the call it made: a
   definition meets a code already in use, while a lookup or removal meets a code that is not
   there. */
#define GRATICULE_RC_INVALID_CODE         0x00002000u /* code in use, or code not found */
#define GRATICULE_RC_ELLIPSOID_TABLE_FULL 0x00004000u
#define GRATICULE_RC_DATUM_TABLE_FULL     0x00008000u
#define GRATICULE_RC_DATUM_SIGMA_ERROR    0x00010000u
#define GRATICULE_RC_DATUM_DOMAIN_ERROR   0x00020000u
#define GRATICULE_RC_ELLIPSOID_IN_USE     0x00040000u
#define GRATICULE_RC_NOT_USER_DEFINED     0x00080000u
/* The last four codes have the same values as the latitude, longitude, semi-major axis and inverse
   flattening bits of the status word. The overlap ends there: 0x1 is an input warning here but an
   origin latitude error in a status word, so the two kinds of value must not be merged or tested
   with each other's masks. */
#define GRATICULE_RC_LATITUDE_ERROR       0x10000000u
#define GRATICULE_RC_LONGITUDE_ERROR      0x20000000u
#define GRATICULE_RC_SEMI_MAJOR_AXIS_ERROR 0x40000000u
/* The top bit does not fit in a positive int32_t, so return values and masks should stay in
   uint32_t, as the u suffix and the function results do. */
#define GRATICULE_RC_INV_FLATTENING_ERROR 0x80000000u

/* ---- Status word bits (per side, set by Convert) ----
   GRATICULE_STATUS_DISTORTION_WARNING and GRATICULE_STATUS_DATUM_DOMAIN_WARNING
   are warnings (the output is valid); every other bit is an error. */
#define GRATICULE_STATUS_ORIGIN_LATITUDE       0x00000001u
#define GRATICULE_STATUS_CENTRAL_MERIDIAN      0x00000002u
#define GRATICULE_STATUS_EASTING               0x00000004u
#define GRATICULE_STATUS_NORTHING              0x00000008u
#define GRATICULE_STATUS_RADIUS                0x00000010u /* too far from the centre of the projection */
/* One bit stands for different faults depending on the system of that side, so it has to be read
   together with the type from Get_Coordinate_System before it is explained to a user. */
#define GRATICULE_STATUS_HEMISPHERE            0x00000020u /* by system: hemisphere, parallels, points */
#define GRATICULE_STATUS_SCALE_FACTOR          0x00000040u
/* With the datum domain warning this makes a warning mask of 0x80 | 0x200 = 0x280. A status of
   0x280 still comes with a valid output, while 0x284 also carries the easting bit 0x4 and is an
   error, so test status & ~0x280 to find failures. */
#define GRATICULE_STATUS_DISTORTION_WARNING    0x00000080u
#define GRATICULE_STATUS_ORIGIN_LONGITUDE      0x00000100u
#define GRATICULE_STATUS_DATUM_DOMAIN_WARNING  0x00000200u
#define GRATICULE_STATUS_FIRST_STD_PARALLEL    0x00000400u
#define GRATICULE_STATUS_SECOND_STD_PARALLEL   0x00000800u
#define GRATICULE_STATUS_STD_PARALLELS_ZERO    0x00001000u
#define GRATICULE_STATUS_ZONE                  0x00002000u
#define GRATICULE_STATUS_ZONE_OVERRIDE         0x00004000u
/* The three string systems share this bit. The two GEOREF minutes bits that follow are separate,
   so a check for bad GEOREF input has to include them as well. */
#define GRATICULE_STATUS_STRING                0x00008000u /* invalid GEOREF, MGRS or BNG string */
#define GRATICULE_STATUS_GEOREF_LON_MINUTES    0x00010000u
#define GRATICULE_STATUS_GEOREF_LAT_MINUTES    0x00020000u
#define GRATICULE_STATUS_STD_PARALLEL          0x00040000u
#define GRATICULE_STATUS_PROJECTS_TO_CIRCLE    0x00080000u
#define GRATICULE_STATUS_LATITUDE_1            0x00100000u
#define GRATICULE_STATUS_LONGITUDE_1           0x00200000u
#define GRATICULE_STATUS_LATITUDE_2            0x00400000u
#define GRATICULE_STATUS_LONGITUDE_2           0x00800000u
#define GRATICULE_STATUS_LATITUDES_EQUAL       0x01000000u
#define GRATICULE_STATUS_OUTSIDE_AREA          0x02000000u
#define GRATICULE_STATUS_ELLIPSOID_REQUIRED    0x04000000u /* Airy (BNG) or International (NZMG) */
#define GRATICULE_STATUS_ORIENTATION           0x08000000u /* local Cartesian orientation */
#define GRATICULE_STATUS_LATITUDE              0x10000000u
#define GRATICULE_STATUS_LONGITUDE             0x20000000u
#define GRATICULE_STATUS_SEMI_MAJOR_AXIS       0x40000000u
#define GRATICULE_STATUS_INV_FLATTENING        0x80000000u

/* Buffer sizes the caller supplies. The message texts are bounded by the
   separator length s (characters, without its terminator). */
#define GRATICULE_SYSTEM_NAME_SIZE   50
/* The sizes count the terminator: a system code has at most 2 characters in its 3 bytes. */
#define GRATICULE_SYSTEM_CODE_SIZE   3
#define GRATICULE_DATUM_NAME_SIZE    33
#define GRATICULE_DATUM_CODE_SIZE    7
/* One byte larger than GRATICULE_ELLIPSOID_CODE_SIZE, although both hold ellipsoid codes. A 3-byte
   buffer that suits Get_Ellipsoid_Code is too small for the size Get_Datum_Ellipsoid_Code asks
   for, so the two constants are not interchangeable. */
#define GRATICULE_DATUM_ELLIPSOID_CODE_SIZE 4
/* Leaves 29 characters before the terminator. That is the column width to which the reload check
   pads a held name before comparing it with the one read from the file, so the two widths have to
   change together. */
#define GRATICULE_ELLIPSOID_NAME_SIZE 30
#define GRATICULE_ELLIPSOID_CODE_SIZE 3
/* Leaves 20 characters and a terminator. The string records below spell the length as 21 instead
   of using this constant, while callers copy GRATICULE_STRING_SIZE bytes into them. Raising only
   this value would make those copies run past the records. */
#define GRATICULE_STRING_SIZE        21 /* GEOREF, MGRS and BNG coordinate strings */
/* Pass the separator's strlen, not its sizeof. A one-character separator needs 1225 + 34 + 1 =
   1260 bytes and a two-character one 1225 + 68 + 1 = 1294. The bound depends on the message texts,
   so longer or additional messages require larger constants. */
#define GRATICULE_STATUS_STRING_SIZE(s) (1225 + 34 * (s) + 1)
/* Worked the same way, a one-character separator needs 738 + 22 + 1 = 761 bytes and a
   two-character one 738 + 44 + 1 = 783. This is smaller than the status text's bound, so a buffer
   sized here must not be reused for Get_Conversion_Status_String. */
#define GRATICULE_RETURN_CODE_STRING_SIZE(s) (738 + 22 * (s) + 1)

/* ---- Enumerations ---- */
typedef enum { Interactive = 0, File = 1 } Engine_State;
/* The functions take state and direction as plain int32_t, so the compiler accepts them swapped or
   out of range; the return codes have separate bits for an invalid state and an invalid direction.
   The enumerators are unscoped, so short names such as Input, Output and File are visible to every
   host that includes the header. */
typedef enum { Input = 0, Output = 1 } Direction;

/* The values are written out and run from 0 to 31, one for each of the 32 systems. Hosts compile
   them in, so a new system belongs at the end and the existing numbers must not move. They should
   not be taken for registry indexes: Get_Coordinate_System_Type turns an index into one of these. */
typedef enum {
  Geodetic = 0,
  GEOREF = 1,
  Geocentric = 2,
  Local_Cartesian = 3,
  MGRS = 4,
  UTM = 5,
  UPS = 6,
  Albers_Equal_Area_Conic = 7,
  Azimuthal_Equidistant = 8,
  /* Works only on a datum whose ellipsoid is Airy; otherwise the status reports that a particular
     ellipsoid is required. For this reason the string fuzz target sets an Airy datum on both sides
     whenever either side is BNG, so that no datum shift is involved. */
  BNG = 9,
  Bonne = 10,
  Cassini = 11,
  Cylindrical_Equal_Area = 12,
  Eckert4 = 13,
  Eckert6 = 14,
  Equidistant_Cylindrical = 15,
  Gnomonic = 16,
  Lambert_Conformal_Conic = 17,
  Mercator = 18,
  Miller_Cylindrical = 19,
  Mollweide = 20,
  Neys = 21,
  /* Tied to the International ellipsoid in the way BNG is tied to Airy. It has a coordinate record
     but no parameter record, as do GEOREF, Geocentric, MGRS, UPS and BNG, so for these six there
     is nothing to set between choosing the system and storing the coordinate. */
  NZMG = 22,
  Oblique_Mercator = 23,
  Orthographic = 24,
  Polar_Stereo = 25,
  Polyconic = 26,
  Sinusoidal = 27,
  Stereographic = 28,
  Transverse_Cylindrical_Equal_Area = 29,
  Transverse_Mercator = 30,
  Van_der_Grinten = 31
} Coordinate_Type;

/* The enumeration has a tag as well as a typedef because Geodetic_Params has a field called
   Height_Type. Removing the tag as redundant would leave that field without a usable type name. */
typedef enum Graticule_Height_Type { No_Height = 0, Ellipsoid_Height = 1, Geoid_Height = 2 } Height_Type;

/* Define_Datum takes three shifts and no rotations or scale, so a definition made through this
   interface cannot supply the data of a seven-parameter datum. */
typedef enum { Three_Param = 0, Seven_Param = 1, WGS84_Datum = 2, WGS72_Datum = 3 } Datum_Type;

/* ---- Parameter records (angles in radians, lengths in metres) ---- */
typedef struct {
  /* Typed by the tag: in C++ a field named as its type's typedef would
     change what that name means inside the record. */
  enum Graticule_Height_Type Height_Type;
} Geodetic_Params;
/* Mixed units: the origin's latitude and longitude and the orientation are radians, while the
   origin's height between them is in metres. Four doubles in a row give the compiler no way to
   notice a wrong order. */
typedef struct {
  double Origin_Latitude;
  double Origin_Longitude;
  double Origin_Height;
  double Orientation;
} Local_Cartesian_Params;
/* Both fields are integers, unlike the doubles of the projection records, and there are no false
   easting or northing fields. Zone and override faults have separate status bits, so a host can
   tell which of the two was refused. */
typedef struct {
  int32_t Zone;
  int32_t Override;
} UTM_Params;
/* Has the same six fields in the same order as Lambert_Conformal_Conic_Params. The types are still
   distinct, so each has to go through its own setter, which also has to match the system selected
   for that side. */
typedef struct {
  double Origin_Latitude;
  double Central_Meridian;
  double Std_Parallel_1;
  double Std_Parallel_2;
  double False_Easting;
  double False_Northing;
} Albers_Equal_Area_Conic_Params;
/* Origin latitude, central meridian, false easting, false northing is the layout shared by the
   Bonne, Cassini, Cylindrical Equal Area, Gnomonic, Orthographic, Polyconic and Stereographic
   records. The angles come first in radians, then the offsets in metres. */
typedef struct {
  double Origin_Latitude;
  double Central_Meridian;
  double False_Easting;
  double False_Northing;
} Azimuthal_Equidistant_Params;
typedef struct {
  double Origin_Latitude;
  double Central_Meridian;
  double False_Easting;
  double False_Northing;
} Bonne_Params;
typedef struct {
  double Origin_Latitude;
  double Central_Meridian;
  double False_Easting;
  double False_Northing;
} Cassini_Params;
typedef struct {
  double Origin_Latitude;
  double Central_Meridian;
  double False_Easting;
  double False_Northing;
} Cylindrical_Equal_Area_Params;
/* There is no origin latitude here, nor in the Eckert6, Miller, Mollweide, Sinusoidal and Van der
   Grinten records. A positional initialiser copied from a four-field record would therefore put
   the latitude into Central_Meridian and shift everything after it. */
typedef struct {
  double Central_Meridian;
  double False_Easting;
  double False_Northing;
} Eckert4_Params;
typedef struct {
  double Central_Meridian;
  double False_Easting;
  double False_Northing;
} Eckert6_Params;
typedef struct {
  /* A standard parallel stands where most neighbouring records have the origin latitude, so a
     positional initialiser with an origin latitude compiles but sets a different quantity. */
  double Std_Parallel;
  double Central_Meridian;
  double False_Easting;
  double False_Northing;
} Equidistant_Cylindrical_Params;
typedef struct {
  double Origin_Latitude;
  double Central_Meridian;
  double False_Easting;
  double False_Northing;
} Gnomonic_Params;
typedef struct {
  double Origin_Latitude;
  double Central_Meridian;
  double Std_Parallel_1;
  double Std_Parallel_2;
  double False_Easting;
  double False_Northing;
} Lambert_Conformal_Conic_Params;
/* Mercator, Transverse Cylindrical Equal Area and Transverse Mercator share this order, with the
   scale factor placed between the angles and the offsets. Leaving it out of a positional
   initialiser moves the false easting into the scale factor and leaves the false northing 0. */
typedef struct {
  double Origin_Latitude;
  double Central_Meridian;
  double Scale_Factor;
  double False_Easting;
  double False_Northing;
} Mercator_Params;
typedef struct {
  double Central_Meridian;
  double False_Easting;
  double False_Northing;
} Miller_Cylindrical_Params;
typedef struct {
  double Central_Meridian;
  double False_Easting;
  double False_Northing;
} Mollweide_Params;
typedef struct {
  double Origin_Latitude;
  double Central_Meridian;
  /* The numbered name has no second field to go with it: the host supplies only one parallel for
     this projection, unlike the Albers and Lambert records, which take two. */
  double Std_Parallel_1;
  double False_Easting;
  double False_Northing;
} Neys_Params;
/* The direction of the projection is given by two points instead of a central meridian. Faults in
   each point's latitude and longitude have their own status bits, and equal latitudes have
   another, so two points on the same parallel should not be supplied. */
typedef struct {
  double Origin_Latitude;
  double Latitude_1;
  double Longitude_1;
  double Latitude_2;
  double Longitude_2;
  /* A plain ratio, neither radians nor metres: 1.0 means true scale, and 0.9996 shortens 1000 m to
     999.6 m. Zeroing the whole record and filling in only the angles leaves a scale of 0, so this
     has to be set explicitly. */
  double Scale_Factor;
  double False_Easting;
  double False_Northing;
} Oblique_Mercator_Params;
typedef struct {
  double Origin_Latitude;
  double Central_Meridian;
  double False_Easting;
  double False_Northing;
} Orthographic_Params;
/* The two angles have their own names in place of origin latitude and central meridian, but they
   occupy the same positions and are also in radians. */
typedef struct {
  double Latitude_Of_True_Scale;
  double Longitude_Down_From_Pole;
  double False_Easting;
  double False_Northing;
} Polar_Stereo_Params;
typedef struct {
  double Origin_Latitude;
  double Central_Meridian;
  double False_Easting;
  double False_Northing;
} Polyconic_Params;
typedef struct {
  double Central_Meridian;
  double False_Easting;
  double False_Northing;
} Sinusoidal_Params;
typedef struct {
  double Origin_Latitude;
  double Central_Meridian;
  double False_Easting;
  double False_Northing;
} Stereographic_Params;
typedef struct {
  double Origin_Latitude;
  double Central_Meridian;
  double Scale_Factor;
  double False_Easting;
  double False_Northing;
} Transverse_Cylindrical_Equal_Area_Params;
typedef struct {
  double Origin_Latitude;
  double Central_Meridian;
  double Scale_Factor;
  double False_Easting;
  double False_Northing;
} Transverse_Mercator_Params;
typedef struct {
  double Central_Meridian;
  double False_Easting;
  double False_Northing;
} Van_der_Grinten_Params;

/* ---- Coordinate records ---- */
typedef struct {
  /* Longitude comes before latitude, the reverse of the parameter records and of
     Check_Valid_Datum, so fill this record by field name. The string fuzz target holds a
     successful longitude to a magnitude of 2 pi, not pi, so a caller that needs -pi to pi has to
     normalise it: 3 pi / 2 becomes -pi / 2. */
  double Longitude;
  double Latitude;
  /* In metres, while the two fields before it are radians. Which surface it is measured from is
     chosen separately for each side through the Height_Type of Geodetic_Params, so the number
     means little without that setting. */
  double Height;
} Geodetic_Coordinates;
typedef struct {
  /* A string written by a successful Convert ends within these 21 bytes. On the input side the
     fuzz data often fills the whole record with no terminator, so code that reads it must stop at
     21 bytes and not rely on strlen. */
  char String[21];
} GEOREF_Coordinates;
typedef struct {
  double X;
  double Y;
  double Z;
} Geocentric_Coordinates;
/* Has the same three doubles as Geocentric_Coordinates, but these are relative to the origin and
   orientation in Local_Cartesian_Params. Copying values between the two records changes the
   position they describe. */
typedef struct {
  double X;
  double Y;
  double Z;
} Local_Cartesian_Coordinates;
typedef struct {
  char String[21];
} MGRS_Coordinates;
/* Easting and northing repeat from zone to zone and between hemispheres, so all four fields are
   needed to identify a place. The fields add up to 21 bytes and doubles usually align to 8, so the
   record normally ends in padding; compare records field by field and not with memcmp. */
typedef struct {
  double Easting;
  double Northing;
  int32_t Zone;
  char Hemisphere;
} UTM_Coordinates;
typedef struct {
  double Easting;
  double Northing;
  /* A single character, not a string, so it has no terminator and must not be passed to string
     functions. There is no zone beside it, since the hemisphere alone tells the two polar grids
     apart. */
  char Hemisphere;
} UPS_Coordinates;
/* The projection records from here on hold only easting and northing in metres, with the false
   offsets included, and they do not say which projection or parameters produced them. Keep the
   values together with their parameter record if they are to be converted back later. */
typedef struct {
  double Easting;
  double Northing;
} Albers_Equal_Area_Conic_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Azimuthal_Equidistant_Coordinates;
typedef struct {
  char String[21];
} BNG_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Bonne_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Cassini_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Cylindrical_Equal_Area_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Eckert4_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Eckert6_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Equidistant_Cylindrical_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Gnomonic_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Lambert_Conformal_Conic_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Mercator_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Miller_Cylindrical_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Mollweide_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Neys_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} NZMG_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Oblique_Mercator_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Orthographic_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Polar_Stereo_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Polyconic_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Sinusoidal_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Stereographic_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Transverse_Cylindrical_Equal_Area_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Transverse_Mercator_Coordinates;
typedef struct {
  double Easting;
  double Northing;
} Van_der_Grinten_Coordinates;

/* ---- Version ---- */
/* The library's version as "MAJOR.MINOR.PATCH", a static string. */
GRATICULE_API const char* Graticule_Version(void);

/* ---- Initialisation, registry, states, datum choice, precision ---- */
GRATICULE_API uint32_t Initialize_Engine(void);
GRATICULE_API uint32_t Get_Coordinate_System_Count(int32_t* count);
/* Results come back through the pointer, and the return value carries only the code bits. Check it
   before using the index, since a code that is not known leaves nothing meaningful to use. */
GRATICULE_API uint32_t Get_Coordinate_System_Index(const char* code, int32_t* index);
GRATICULE_API uint32_t Get_Coordinate_System_Type(int32_t index, Coordinate_Type* type);
/* name: at least GRATICULE_SYSTEM_NAME_SIZE characters */
GRATICULE_API uint32_t Get_Coordinate_System_Name(int32_t index, char* name);
/* code: at least GRATICULE_SYSTEM_CODE_SIZE characters */
GRATICULE_API uint32_t Get_Coordinate_System_Code(int32_t index, char* code);
/* Choose the system before storing parameters or coordinates for that side: each setter and getter
   belongs to one system and answers GRATICULE_RC_INVALID_TYPE when the side holds another. The
   string fuzz target follows this order: both systems, both datums, precision, input string, then
   Convert. */
GRATICULE_API uint32_t Set_Coordinate_System(int32_t state, int32_t direction, Coordinate_Type type);
GRATICULE_API uint32_t Get_Coordinate_System(int32_t state, int32_t direction, Coordinate_Type* type);
/* Takes a 1-based datum index, not a datum code; look the code up with Get_Datum_Index first. An
   index of 0 is therefore not a valid way to say "default". */
GRATICULE_API uint32_t Set_Datum(int32_t state, int32_t direction, int32_t index);
GRATICULE_API uint32_t Get_Datum(int32_t state, int32_t direction, int32_t* index);
/* Takes no state or direction, so one value applies to the whole process and changing it for one
   conversion affects the next. It also returns nothing, so the caller gets no code back for a
   value outside the useful range. */
GRATICULE_API void Set_Precision(int32_t precision);
GRATICULE_API void Get_Precision(int32_t* precision);

/* ---- Conversion, status and accuracy ---- */
GRATICULE_API uint32_t Convert(int32_t state);
/* Read it after Convert and once for each side. The return code says which side warned or failed,
   and this word says why, for example 0x4 for an easting on that side. */
GRATICULE_API uint32_t Get_Conversion_Status(int32_t state, int32_t direction, uint32_t* status);
GRATICULE_API uint32_t Get_Conversion_Errors(int32_t state, double* ce90, double* le90, double* se90);
/* Takes the three values in the same order as Get_Conversion_Errors returns them, but by value and
   not through pointers. The values belong to a state, not to one of its sides, so there is no
   direction argument. */
GRATICULE_API uint32_t Set_Conversion_Errors(int32_t state, double ce90, double le90, double se90);

/* ---- Parameter and coordinate accessors ---- */
GRATICULE_API uint32_t Set_Geodetic_Params(int32_t state, int32_t direction, const Geodetic_Params* params);
GRATICULE_API uint32_t Get_Geodetic_Params(int32_t state, int32_t direction, Geodetic_Params* params);
GRATICULE_API uint32_t Set_Geodetic_Coordinates(int32_t state, int32_t direction, const Geodetic_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Geodetic_Coordinates(int32_t state, int32_t direction, Geodetic_Coordinates* coordinates);
/* The caller's record needs to live only for the duration of the call. The string fuzz target
   passes a local record that is gone before Convert runs, so an implementation that kept the
   pointer would read dead memory. */
GRATICULE_API uint32_t Set_GEOREF_Coordinates(int32_t state, int32_t direction, const GEOREF_Coordinates* coordinates);
/* After a conversion, read with direction Output and the getter of the output system. If Convert
   reported an error on either side, the record should not be treated as a result; the fuzz target
   reads it only when both error bits are clear. */
GRATICULE_API uint32_t Get_GEOREF_Coordinates(int32_t state, int32_t direction, GEOREF_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Geocentric_Coordinates(int32_t state, int32_t direction, const Geocentric_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Geocentric_Coordinates(int32_t state, int32_t direction, Geocentric_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Local_Cartesian_Params(int32_t state, int32_t direction, const Local_Cartesian_Params* params);
GRATICULE_API uint32_t Get_Local_Cartesian_Params(int32_t state, int32_t direction, Local_Cartesian_Params* params);
GRATICULE_API uint32_t Set_Local_Cartesian_Coordinates(int32_t state, int32_t direction, const Local_Cartesian_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Local_Cartesian_Coordinates(int32_t state, int32_t direction, Local_Cartesian_Coordinates* coordinates);
GRATICULE_API uint32_t Set_MGRS_Coordinates(int32_t state, int32_t direction, const MGRS_Coordinates* coordinates);
GRATICULE_API uint32_t Get_MGRS_Coordinates(int32_t state, int32_t direction, MGRS_Coordinates* coordinates);
/* UTM has parameters, while the MGRS functions before it and the UPS functions after it handle
   coordinates alone. A host that loops over systems needs a separate case for those without a
   parameter call. */
GRATICULE_API uint32_t Set_UTM_Params(int32_t state, int32_t direction, const UTM_Params* params);
GRATICULE_API uint32_t Get_UTM_Params(int32_t state, int32_t direction, UTM_Params* params);
GRATICULE_API uint32_t Set_UTM_Coordinates(int32_t state, int32_t direction, const UTM_Coordinates* coordinates);
GRATICULE_API uint32_t Get_UTM_Coordinates(int32_t state, int32_t direction, UTM_Coordinates* coordinates);
GRATICULE_API uint32_t Set_UPS_Coordinates(int32_t state, int32_t direction, const UPS_Coordinates* coordinates);
GRATICULE_API uint32_t Get_UPS_Coordinates(int32_t state, int32_t direction, UPS_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Albers_Equal_Area_Conic_Params(int32_t state, int32_t direction, const Albers_Equal_Area_Conic_Params* params);
GRATICULE_API uint32_t Get_Albers_Equal_Area_Conic_Params(int32_t state, int32_t direction, Albers_Equal_Area_Conic_Params* params);
GRATICULE_API uint32_t Set_Albers_Equal_Area_Conic_Coordinates(int32_t state, int32_t direction, const Albers_Equal_Area_Conic_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Albers_Equal_Area_Conic_Coordinates(int32_t state, int32_t direction, Albers_Equal_Area_Conic_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Azimuthal_Equidistant_Params(int32_t state, int32_t direction, const Azimuthal_Equidistant_Params* params);
GRATICULE_API uint32_t Get_Azimuthal_Equidistant_Params(int32_t state, int32_t direction, Azimuthal_Equidistant_Params* params);
GRATICULE_API uint32_t Set_Azimuthal_Equidistant_Coordinates(int32_t state, int32_t direction, const Azimuthal_Equidistant_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Azimuthal_Equidistant_Coordinates(int32_t state, int32_t direction, Azimuthal_Equidistant_Coordinates* coordinates);
/* Only coordinates are set here; the Airy requirement is met through Set_Datum, because no
   parameter record exists in which to choose an ellipsoid. */
GRATICULE_API uint32_t Set_BNG_Coordinates(int32_t state, int32_t direction, const BNG_Coordinates* coordinates);
GRATICULE_API uint32_t Get_BNG_Coordinates(int32_t state, int32_t direction, BNG_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Bonne_Params(int32_t state, int32_t direction, const Bonne_Params* params);
GRATICULE_API uint32_t Get_Bonne_Params(int32_t state, int32_t direction, Bonne_Params* params);
GRATICULE_API uint32_t Set_Bonne_Coordinates(int32_t state, int32_t direction, const Bonne_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Bonne_Coordinates(int32_t state, int32_t direction, Bonne_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Cassini_Params(int32_t state, int32_t direction, const Cassini_Params* params);
GRATICULE_API uint32_t Get_Cassini_Params(int32_t state, int32_t direction, Cassini_Params* params);
GRATICULE_API uint32_t Set_Cassini_Coordinates(int32_t state, int32_t direction, const Cassini_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Cassini_Coordinates(int32_t state, int32_t direction, Cassini_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Cylindrical_Equal_Area_Params(int32_t state, int32_t direction, const Cylindrical_Equal_Area_Params* params);
GRATICULE_API uint32_t Get_Cylindrical_Equal_Area_Params(int32_t state, int32_t direction, Cylindrical_Equal_Area_Params* params);
GRATICULE_API uint32_t Set_Cylindrical_Equal_Area_Coordinates(int32_t state, int32_t direction, const Cylindrical_Equal_Area_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Cylindrical_Equal_Area_Coordinates(int32_t state, int32_t direction, Cylindrical_Equal_Area_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Eckert4_Params(int32_t state, int32_t direction, const Eckert4_Params* params);
GRATICULE_API uint32_t Get_Eckert4_Params(int32_t state, int32_t direction, Eckert4_Params* params);
GRATICULE_API uint32_t Set_Eckert4_Coordinates(int32_t state, int32_t direction, const Eckert4_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Eckert4_Coordinates(int32_t state, int32_t direction, Eckert4_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Eckert6_Params(int32_t state, int32_t direction, const Eckert6_Params* params);
GRATICULE_API uint32_t Get_Eckert6_Params(int32_t state, int32_t direction, Eckert6_Params* params);
GRATICULE_API uint32_t Set_Eckert6_Coordinates(int32_t state, int32_t direction, const Eckert6_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Eckert6_Coordinates(int32_t state, int32_t direction, Eckert6_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Equidistant_Cylindrical_Params(int32_t state, int32_t direction, const Equidistant_Cylindrical_Params* params);
GRATICULE_API uint32_t Get_Equidistant_Cylindrical_Params(int32_t state, int32_t direction, Equidistant_Cylindrical_Params* params);
GRATICULE_API uint32_t Set_Equidistant_Cylindrical_Coordinates(int32_t state, int32_t direction, const Equidistant_Cylindrical_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Equidistant_Cylindrical_Coordinates(int32_t state, int32_t direction, Equidistant_Cylindrical_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Gnomonic_Params(int32_t state, int32_t direction, const Gnomonic_Params* params);
GRATICULE_API uint32_t Get_Gnomonic_Params(int32_t state, int32_t direction, Gnomonic_Params* params);
GRATICULE_API uint32_t Set_Gnomonic_Coordinates(int32_t state, int32_t direction, const Gnomonic_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Gnomonic_Coordinates(int32_t state, int32_t direction, Gnomonic_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Lambert_Conformal_Conic_Params(int32_t state, int32_t direction, const Lambert_Conformal_Conic_Params* params);
GRATICULE_API uint32_t Get_Lambert_Conformal_Conic_Params(int32_t state, int32_t direction, Lambert_Conformal_Conic_Params* params);
GRATICULE_API uint32_t Set_Lambert_Conformal_Conic_Coordinates(int32_t state, int32_t direction, const Lambert_Conformal_Conic_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Lambert_Conformal_Conic_Coordinates(int32_t state, int32_t direction, Lambert_Conformal_Conic_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Mercator_Params(int32_t state, int32_t direction, const Mercator_Params* params);
GRATICULE_API uint32_t Get_Mercator_Params(int32_t state, int32_t direction, Mercator_Params* params);
GRATICULE_API uint32_t Set_Mercator_Coordinates(int32_t state, int32_t direction, const Mercator_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Mercator_Coordinates(int32_t state, int32_t direction, Mercator_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Miller_Cylindrical_Params(int32_t state, int32_t direction, const Miller_Cylindrical_Params* params);
GRATICULE_API uint32_t Get_Miller_Cylindrical_Params(int32_t state, int32_t direction, Miller_Cylindrical_Params* params);
GRATICULE_API uint32_t Set_Miller_Cylindrical_Coordinates(int32_t state, int32_t direction, const Miller_Cylindrical_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Miller_Cylindrical_Coordinates(int32_t state, int32_t direction, Miller_Cylindrical_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Mollweide_Params(int32_t state, int32_t direction, const Mollweide_Params* params);
GRATICULE_API uint32_t Get_Mollweide_Params(int32_t state, int32_t direction, Mollweide_Params* params);
GRATICULE_API uint32_t Set_Mollweide_Coordinates(int32_t state, int32_t direction, const Mollweide_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Mollweide_Coordinates(int32_t state, int32_t direction, Mollweide_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Neys_Params(int32_t state, int32_t direction, const Neys_Params* params);
GRATICULE_API uint32_t Get_Neys_Params(int32_t state, int32_t direction, Neys_Params* params);
GRATICULE_API uint32_t Set_Neys_Coordinates(int32_t state, int32_t direction, const Neys_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Neys_Coordinates(int32_t state, int32_t direction, Neys_Coordinates* coordinates);
/* As with BNG there is no parameter call, so a complaint about the ellipsoid can be cured only by
   selecting another datum for the side. */
GRATICULE_API uint32_t Set_NZMG_Coordinates(int32_t state, int32_t direction, const NZMG_Coordinates* coordinates);
GRATICULE_API uint32_t Get_NZMG_Coordinates(int32_t state, int32_t direction, NZMG_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Oblique_Mercator_Params(int32_t state, int32_t direction, const Oblique_Mercator_Params* params);
GRATICULE_API uint32_t Get_Oblique_Mercator_Params(int32_t state, int32_t direction, Oblique_Mercator_Params* params);
GRATICULE_API uint32_t Set_Oblique_Mercator_Coordinates(int32_t state, int32_t direction, const Oblique_Mercator_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Oblique_Mercator_Coordinates(int32_t state, int32_t direction, Oblique_Mercator_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Orthographic_Params(int32_t state, int32_t direction, const Orthographic_Params* params);
GRATICULE_API uint32_t Get_Orthographic_Params(int32_t state, int32_t direction, Orthographic_Params* params);
GRATICULE_API uint32_t Set_Orthographic_Coordinates(int32_t state, int32_t direction, const Orthographic_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Orthographic_Coordinates(int32_t state, int32_t direction, Orthographic_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Polar_Stereo_Params(int32_t state, int32_t direction, const Polar_Stereo_Params* params);
GRATICULE_API uint32_t Get_Polar_Stereo_Params(int32_t state, int32_t direction, Polar_Stereo_Params* params);
GRATICULE_API uint32_t Set_Polar_Stereo_Coordinates(int32_t state, int32_t direction, const Polar_Stereo_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Polar_Stereo_Coordinates(int32_t state, int32_t direction, Polar_Stereo_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Polyconic_Params(int32_t state, int32_t direction, const Polyconic_Params* params);
GRATICULE_API uint32_t Get_Polyconic_Params(int32_t state, int32_t direction, Polyconic_Params* params);
GRATICULE_API uint32_t Set_Polyconic_Coordinates(int32_t state, int32_t direction, const Polyconic_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Polyconic_Coordinates(int32_t state, int32_t direction, Polyconic_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Sinusoidal_Params(int32_t state, int32_t direction, const Sinusoidal_Params* params);
GRATICULE_API uint32_t Get_Sinusoidal_Params(int32_t state, int32_t direction, Sinusoidal_Params* params);
GRATICULE_API uint32_t Set_Sinusoidal_Coordinates(int32_t state, int32_t direction, const Sinusoidal_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Sinusoidal_Coordinates(int32_t state, int32_t direction, Sinusoidal_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Stereographic_Params(int32_t state, int32_t direction, const Stereographic_Params* params);
GRATICULE_API uint32_t Get_Stereographic_Params(int32_t state, int32_t direction, Stereographic_Params* params);
GRATICULE_API uint32_t Set_Stereographic_Coordinates(int32_t state, int32_t direction, const Stereographic_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Stereographic_Coordinates(int32_t state, int32_t direction, Stereographic_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Transverse_Cylindrical_Equal_Area_Params(int32_t state, int32_t direction, const Transverse_Cylindrical_Equal_Area_Params* params);
GRATICULE_API uint32_t Get_Transverse_Cylindrical_Equal_Area_Params(int32_t state, int32_t direction, Transverse_Cylindrical_Equal_Area_Params* params);
GRATICULE_API uint32_t Set_Transverse_Cylindrical_Equal_Area_Coordinates(int32_t state, int32_t direction, const Transverse_Cylindrical_Equal_Area_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Transverse_Cylindrical_Equal_Area_Coordinates(int32_t state, int32_t direction, Transverse_Cylindrical_Equal_Area_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Transverse_Mercator_Params(int32_t state, int32_t direction, const Transverse_Mercator_Params* params);
GRATICULE_API uint32_t Get_Transverse_Mercator_Params(int32_t state, int32_t direction, Transverse_Mercator_Params* params);
GRATICULE_API uint32_t Set_Transverse_Mercator_Coordinates(int32_t state, int32_t direction, const Transverse_Mercator_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Transverse_Mercator_Coordinates(int32_t state, int32_t direction, Transverse_Mercator_Coordinates* coordinates);
GRATICULE_API uint32_t Set_Van_der_Grinten_Params(int32_t state, int32_t direction, const Van_der_Grinten_Params* params);
GRATICULE_API uint32_t Get_Van_der_Grinten_Params(int32_t state, int32_t direction, Van_der_Grinten_Params* params);
GRATICULE_API uint32_t Set_Van_der_Grinten_Coordinates(int32_t state, int32_t direction, const Van_der_Grinten_Coordinates* coordinates);
GRATICULE_API uint32_t Get_Van_der_Grinten_Coordinates(int32_t state, int32_t direction, Van_der_Grinten_Coordinates* coordinates);

/* ---- Messages ----
   text: at least GRATICULE_STATUS_STRING_SIZE(strlen(separator)) characters. */
GRATICULE_API uint32_t Get_Conversion_Status_String(int32_t state, int32_t direction, const char* separator, char* text);
/* text: at least GRATICULE_RETURN_CODE_STRING_SIZE(strlen(separator)) characters. */
GRATICULE_API void Get_Return_Code_String(uint32_t return_code, const char* separator, char* text);

/* ---- Datums (indexes 1-based; shifts and errors in metres, rotations and
   rectangle bounds in radians) ---- */
GRATICULE_API uint32_t Get_Datum_Count(int32_t* count);
/* The inverse of Get_Datum_Code. A code identifies a datum across separately loaded tables, and
   the reload check looks it up in each one instead of carrying an index over. Hosts that store a
   choice should likewise keep the code. */
GRATICULE_API uint32_t Get_Datum_Index(const char* code, int32_t* index);
/* name: at least GRATICULE_DATUM_NAME_SIZE characters */
GRATICULE_API uint32_t Get_Datum_Name(int32_t index, char* name);
/* code: at least GRATICULE_DATUM_CODE_SIZE characters */
GRATICULE_API uint32_t Get_Datum_Code(int32_t index, char* code);
/* code: at least GRATICULE_DATUM_ELLIPSOID_CODE_SIZE characters */
GRATICULE_API uint32_t Get_Datum_Ellipsoid_Code(int32_t index, char* code);
GRATICULE_API uint32_t Get_Datum_Type(int32_t index, Datum_Type* type);
/* Shifts are in metres and rotations in radians, so rotations quoted in arc seconds must be
   converted first: 1 arc second is about 4.848e-6 radians. */
GRATICULE_API uint32_t Get_Datum_Seven_Parameters(int32_t index, double* dx, double* dy, double* dz,
                                                  double* rx, double* ry, double* rz, double* scale);
GRATICULE_API uint32_t Get_Datum_Three_Parameters(int32_t index, double* dx, double* dy, double* dz);
GRATICULE_API uint32_t Get_Datum_Errors(int32_t index, double* sigma_x, double* sigma_y, double* sigma_z);
/* The order is south, north, west, east, as in Define_Datum, not corner by corner. The data file
   holds these bounds in degrees, so after a reload they may differ in the last few places; compare
   them with a small tolerance and not with ==. */
GRATICULE_API uint32_t Get_Datum_Valid_Rectangle(int32_t index, double* south, double* north,
                                                 double* west, double* east);
GRATICULE_API uint32_t Check_Datum_User_Defined(int32_t index, int32_t* flag);
/* Latitude comes first here, unlike in Geodetic_Coordinates. The answer arrives in result and the
   return value says only whether the question could be answered, so a return of 0 does not mean
   that the point lies inside the datum's area. */
GRATICULE_API uint32_t Check_Valid_Datum(int32_t index, double latitude, double longitude, int32_t* result);
/* An accepted definition also rewrites the datum files in the data directory, so it outlasts the
   process and needs a writable directory. The reload check expects shifts and errors to read back
   bit for bit. Sigmas and bounds have their own failure codes, as do a full table and a code
   already in use. */
GRATICULE_API uint32_t Define_Datum(const char* code, const char* name, const char* ellipsoid_code,
                                    double dx, double dy, double dz,
                                    double sigma_x, double sigma_y, double sigma_z,
                                    double south, double north, double west, double east);
/* Built-in datums are protected: GRATICULE_RC_NOT_USER_DEFINED exists for entries that no user
   defined. Check_Datum_User_Defined lets a host find this out beforehand, for instance to disable
   a delete command. */
GRATICULE_API uint32_t Remove_Datum(const char* code);

/* ---- Ellipsoids ---- */
GRATICULE_API uint32_t Get_Ellipsoid_Count(int32_t* count);
GRATICULE_API uint32_t Get_Ellipsoid_Index(const char* code, int32_t* index);
/* name: at least GRATICULE_ELLIPSOID_NAME_SIZE characters */
GRATICULE_API uint32_t Get_Ellipsoid_Name(int32_t index, char* name);
GRATICULE_API uint32_t Get_Ellipsoid_Parameters(int32_t index, double* a, double* f);
/* code: at least GRATICULE_ELLIPSOID_CODE_SIZE characters */
GRATICULE_API uint32_t Get_Ellipsoid_Code(int32_t index, char* code);
GRATICULE_API uint32_t Get_Ellipsoid_Eccentricity2(int32_t index, double* e2);
/* Two results to examine: the return value tells whether the index was accepted, and only then
   does flag answer the question. */
GRATICULE_API uint32_t Check_Ellipsoid_User_Defined(int32_t index, int32_t* flag);
/* Like a datum definition, this rewrites a data file, and both numbers must read back from it bit
   for bit. The name comes back padded with blanks to 29 characters after a reload, so trim
   trailing blanks before comparing it with the text originally given. */
GRATICULE_API uint32_t Define_Ellipsoid(const char* code, const char* name, double a, double f);
/* Can be refused with GRATICULE_RC_ELLIPSOID_IN_USE, because datums refer to their ellipsoid by
   code and would be left pointing at nothing. Remove the datums that use it first, then the
   ellipsoid. */
GRATICULE_API uint32_t Remove_Ellipsoid(const char* code);

#ifdef __cplusplus
}
#endif

#endif /* GRATICULE_ENGINE_H */
