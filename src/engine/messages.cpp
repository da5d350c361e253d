// The texts of the status words and return codes. Each set bit appends one
// message and the caller's separator, in the fixed order of the tables below
// (not the order of the bit values). The caller's buffer must hold the sizes
// documented in engine.h.
#include <cstring>
#include <string>

#include "engine/messages.h"

#include "engine/state.h"

namespace graticule::engine {

namespace {

// Turns status words and return codes into text by walking fixed tables and appending the text of
// each row whose bit is set. A status text also needs the side and its system, for the heading and
// for the few bits whose meaning differs between systems. The two string builders do the work, and
// the exported functions copy their result into the caller's buffer. Nothing here changes engine
// state.
struct Message {
  uint32_t bit;
  const char* text;
};

// Status_Text indexes this by the type value, so the rows must keep the order of Coordinate_Type;
// a row out of place gives every system after it the wrong heading. The leading space parts the
// heading from "Input" or "Output".
const char* const HEADINGS[SYSTEM_COUNT] = {
    " Geodetic Coordinates:",
    " GEOREF Coordinates:",
    " Geocentric Coordinates:",
    " Local Cartesian Coordinates:",
    " MGRS Coordinates:",
    " UTM Coordinates:",
    " UPS Coordinates:",
    " Albers Equal Area Conic Projection:",
    " Azimuthal Equidistant Projection:",
    " British National Grid Coordinates:",
    " Bonne Projection:",
    " Cassini Projection:",
    " Cylindrical Equal Area Projection:",
    " Eckert IV Projection:",
    " Eckert VI Projection:",
    " Equidistant Cylindrical Projection:",
    " Gnomonic Projection:",
    " Lambert Conformal Conic Projection:",
    " Mercator Projection:",
    " Miller Cylindrical Projection:",
    " Mollweide Projection:",
    " Ney's Projection:",
    " New Zealand Map Grid Projection:",
    " Oblique Mercator Projection:",
    " Orthographic Projection:",
    " Polar Stereographic Projection:",
    " Polyconic Projection:",
    " Sinusoidal Projection:",
    " Stereographic Projection:",
    " Transverse Cylindrical Equal Area Projection:",
    " Transverse Mercator Projection:",
    " Van der Grinten Projection:",
};

// Rows whose text depends on the side's system carry nullptr here and are
// resolved by System_Dependent_Text.
const Message STATUS_MESSAGES[] = {
    {0x00000200, "Location is not within valid domain for current datum"},
    {0x00000080, "Longitude is too far from Central Meridian, distortion may be significant"},
    {0x40000000, "Ellipsoid semi-major axis must be greater than zero"},
    {0x80000000, "Inverse flattening must be between 250 and 350"},
    {0x00000001, "Origin Latitude (or Latitude of True Scale) out of range"},
    {0x00040000, "Standard Parallel out of range"},
    {0x00000100, "Origin Longitude (or Longitude Down from Pole) out of range"},
    {0x00000002, "Central Meridian out of range"},
    {0x00000010, "Easting/Northing too far from center of projection"},
    {0x00080000, "Point projects into a circle"},
    {0x00000020, nullptr},
    {0x00000040, "Scale Factor out of range"},
    {0x10000000, "Latitude out of range"},
    {0x00100000, "Latitude 1 out of range"},
    {0x00400000, "Latitude 2 out of range"},
    {0x01000000, "Latitude 1 and Latitude 2 cannot be equal"},
    {0x20000000, "Longitude out of range"},
    {0x00200000, "Longitude 1 out of range"},
    {0x00800000, "Longitude 2 out of range"},
    {0x00000004, "Easting/X out of range"},
    {0x00000008, "Northing/Y out of range"},
    {0x00000800, "Invalid 2nd Standard Parallel"},
    {0x00000400, "Invalid 1st Standard Parallel"},
    {0x00001000, "1st & 2nd Standard Parallels cannot both be zero"},
    {0x00002000, "Invalid Zone"},
    {0x00004000, "Invalid Zone Override"},
    {0x00008000, nullptr},
    {0x00010000, "The longitude minute part of the GEOREF string is greater than 60"},
    {0x00020000, "The latitude minute part of the GEOREF string is greater than 60"},
    {0x04000000, nullptr},
    {0x02000000, "Coordinates are outside valid area"},
    {0x08000000, "Orientation out of range"},
};

// The row order decides the output order: code 0x00000006 gives the 2nd conversion's warning
// before the 1st conversion's error, although 0x2 is the lower bit. Every row needs a text,
// because Return_Code_Text appends it without a null test.
const Message RETURN_CODE_MESSAGES[] = {
    {0x00000001, "Warning returned by 1st conversion"},
    {0x00000004, "Warning returned by 2st conversion"},
    {0x00000002, "Error returned by 1st conversion"},
    {0x00000008, "Error returned by 2nd conversion"},
    {0x00000100, "Invalid coordinate system type"},
    {0x00000200, "Invalid direction (input or output)"},
    {0x00000400, "Invalid state (interactive or file)"},
    {0x00001000, "Index value outside of valid range"},
    {0x00002000, "Specified code already in use"},
    {0x00080000, "Specified code not user defined"},
    {0x00040000, "Ellipsoid is in use by a datum"},
    {0x00004000, "Ellipsoid table is full"},
    {0x00008000, "3-parameter datum table is full"},
    {0x00010000, "Standard error values must be positive, or -1 if unknown"},
    {0x00020000, "Invalid local datum domain of validity"},
    {0x10000000, "Latitude out of range"},
    {0x20000000, "Longitude out of range"},
    {0x40000000, "Ellipsoid semi-major axis must be greater than zero"},
    {0x80000000, "Inverse flattening must be between 250 and 350"},
    {0x00000040, "Error returned by Datum module"},
    {0x00000020, "Error returned by Ellipsoid module"},
    {0x00000080, "Error returned by Geoid module"},
};

// The text of a bit whose meaning depends on the system; empty when the
// system gives it none (only the separator is appended then).
const char* System_Dependent_Text(uint32_t bit, Coordinate_Type type) {
  // The cases match the nullptr rows of STATUS_MESSAGES. A further nullptr row needs a case here,
  // or its bit prints as an empty message.
  switch (bit) {
    // One bit with three meanings: a hemisphere for the grid systems, a pair of standard parallels
    // for the two conics, and a pair of points for Oblique Mercator.
    case 0x00000020:
      if (type == MGRS || type == UTM || type == UPS) return "Invalid Hemisphere";
      if (type == Albers_Equal_Area_Conic || type == Lambert_Conformal_Conic) {
        return "Standard Parallels cannot be equal and opposite latitudes";
      }
      if (type == Oblique_Mercator) return "Point 1 and Point 2 cannot be in different hemispheres";
      return "";
    case 0x00008000:
      if (type == GEOREF) return "Invalid GEOREF String";
      if (type == MGRS) return "Invalid MGRS String";
      if (type == BNG) return "Invalid British National Grid String";
      return "";
    case 0x04000000:
      if (type == BNG) return "Ellipsoid must be Airy";
      if (type == NZMG) return "Ellipsoid must be International";
      return "";
  }
  // Reached for a bit without a case. The result is appended to a std::string, so it must be an
  // empty text and not a null pointer.
  return "";
}

}  // namespace

// The texts as strings, for the array interface and the exports alike.
std::string Status_Text(Coordinate_Type type, int32_t direction, uint32_t status,
                        const char* separator) {
  // Any direction other than Input reads as "Output", and type is used as an index unchecked, so
  // callers must pass values that are already valid.
  std::string text = direction == Input ? "Input" : "Output";
  text += HEADINGS[type];
  text += separator;
  // The second separator sets the heading off from the messages. With "\n", a UTM input side and
  // status 0x00002000, the text is "Input UTM Coordinates:", an empty line, then "Invalid Zone"
  // and a line end. With status 0 the heading still appears, alone.
  text += separator;
  for (const Message& message : STATUS_MESSAGES) {
    // The loop runs over the table, not the bits, so a status bit without a row leaves no trace in
    // the text.
    if (!(status & message.bit)) continue;
    text += message.text ? message.text : System_Dependent_Text(message.bit, type);
    text += separator;
  }
  return text;
}

// Unlike a status text this has no heading, so a return code of 0 gives an empty string.
std::string Return_Code_Text(uint32_t return_code, const char* separator) {
  std::string text;
  for (const Message& message : RETURN_CODE_MESSAGES) {
    if (!(return_code & message.bit)) continue;
    text += message.text;
    text += separator;
  }
  return text;
}

}  // namespace graticule::engine

using namespace graticule::engine;

extern "C" {

uint32_t Get_Conversion_Status_String(int32_t state, int32_t direction, const char* separator,
                                      char* text) {
  const uint32_t error = Check_State_Direction(state, direction);
  // A bad state or direction returns here with the caller's text untouched, before either value is
  // used as an index into the records.
  if (error) return error;
  const Coordinate_System_State& record = Engine().Records[state][direction];
  const std::string message = Status_Text(record.Type, direction, record.Status, separator);
  // The extra byte copies the terminating zero, so the buffer needs room for one more than the
  // message length.
  std::memcpy(text, message.c_str(), message.size() + 1);
  return 0;
}

// Needs no state and no initialised engine, since the text depends on the arguments alone. It can
// therefore explain the code of a failed Initialize_Engine.
void Get_Return_Code_String(uint32_t return_code, const char* separator, char* text) {
  const std::string message = Return_Code_Text(return_code, separator);
  std::memcpy(text, message.c_str(), message.size() + 1);
}

}  // extern "C"
