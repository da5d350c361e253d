// Helpers for the reference data files: where a file lives, reading it whole,
// scanning it word by word, and replacing it so that a failed rewrite never
// leaves a truncated file behind. Used by the ellipsoid and datum tables and
// the geoid grid; none of this runs on the conversion path.
#pragma once

#include <cstddef>
#include <string>

namespace graticule {

// The directory named by the file's own environment variable, or by
// GRATICULE_DATA when that one is not set, or else the library's default
// data directory; then "/" and the file name. Any length.
std::string Data_File_Path(const char* variable, const char* file_name);

// Where the library looks for its data when no variable names a directory:
// the source tree's data/ for the library of a build tree, share/graticule
// of its own installation for an installed library.
std::string Default_Data_Directory();

// Reads the whole file; false when it cannot be opened.
bool Read_Whole_File(const std::string& path, std::string* contents);

// Writes the contents to a temporary file beside the path, checks every
// write, the flush and the close, and renames it over the path. On any
// failure the temporary file is removed, the old file stays whole and the
// result is false.
bool Replace_File(const std::string& path, const std::string& contents);

// Appends printf-style formatted text of any length.
void Append_Format(std::string* text, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Length of a caller's text, reading no further than limit characters nor
// past its terminator.
size_t Bounded_Length(const char* text, size_t limit);

// Copies at most max_length characters of a stored field into a caller's
// buffer, with the terminator.
void Copy_Field(const std::string& field, size_t max_length, char* buffer);

// A caller's text cut to max_length characters, with every control
// character and every character of also_blanked replaced by a blank.
std::string Clean_Text(const char* text, size_t max_length, const char* also_blanked);

// A position in a text being read the way formatted input reads words and
// numbers: white space separates them, line ends carry no meaning.
struct Text_Cursor {
  const char* position;  // inside a NUL-terminated text
  const char* end;
};

Text_Cursor Cursor_Over(const std::string& text);
bool At_End(const Text_Cursor& cursor);
void Skip_White_Space(Text_Cursor* cursor);
// Skips white space, then reads one word whole; false at the end.
bool Next_Word(Text_Cursor* cursor, std::string* word);
// Skips white space, then reads one decimal number; false (cursor after the
// white space) when none is there.
bool Next_Number(Text_Cursor* cursor, double* value);

}  // namespace graticule
