// Helpers for the reference data files: where a file lives, reading it whole,
// scanning it word by word, numbers written and read the same in every
// locale, and changing a file so that concurrent writers compose and no
// reader ever sees a partial file. Used by the ellipsoid and datum tables and
// the geoid grid; none of this runs on the conversion path. A failure is
// explained in one line: which file, which operation, the system's reason.
#pragma once

#include <cstddef>
#include <string>

namespace graticule {

// The directory named by the file's own environment variable, or by
// GRATICULE_DATA when that one is not set, or else the library's default
// data directory; then "/" and the file name. Any length.
std::string Data_File_Path(const char* variable, const char* file_name);

// Where Data_File_Path takes the directory from, and what to set instead:
// for a file that cannot be loaded.
std::string Data_File_Origin(const char* variable, const char* file_name);

// Where the library looks for its data when no variable names a directory:
// the source tree's data/ for the library of a build tree, share/graticule
// of its own installation for an installed library.
std::string Default_Data_Directory();
// True for the library of a build tree, which only reads its default
// directory (the source tree's data/): changes to files there are refused.
bool Default_Data_Directory_Read_Only();

// "cannot <operation> <path>: <the system's reason for error_number>".
std::string File_Failure(const char* operation, const std::string& path, int error_number);

// Reads the whole file. False, with *failure (when given) saying why, when
// it cannot be opened, is a directory, a read fails or it is larger than any
// data text file (16 MiB); contents are then empty.
bool Read_Whole_File(const std::string& path, std::string* contents,
                     std::string* failure = nullptr);

// Reads from the descriptor until size bytes are in or the file ends, going
// on after interruptions. The number of bytes read, or -1 (errno set) when a
// read fails.
long Read_Up_To(int descriptor, void* bytes, size_t size);

// An exclusive advisory lock (flock) on "<file>.lock" beside a data file,
// held for the whole of one change: every process that changes the file
// re-reads it under the lock, so that its change applies to what the others
// left. The path's symbolic links are resolved first: the file changed, and
// locked, is the link's target.
class Data_File_Lock {
 public:
  Data_File_Lock() = default;
  ~Data_File_Lock();
  Data_File_Lock(const Data_File_Lock&) = delete;
  Data_File_Lock& operator=(const Data_File_Lock&) = delete;

  // Waits for the lock. False, with *failure saying why, when the file does
  // not exist, may not be written (its mode forbids it, or it lies in the
  // read-only default directory), or the lock file cannot be made or locked.
  bool Acquire(const std::string& path, std::string* failure);
  // The data file itself, every link resolved.
  const std::string& target() const { return target_; }

 private:
  int descriptor_ = -1;
  std::string target_;
};

// Replaces the file at path, which is not followed if it is a link (give a
// resolved path), by contents: written to a new file of a unique name beside
// it, created exclusively, synced, then renamed over the path and the
// directory synced. The new file keeps the old one's mode, owner and group.
// A file with other hard links is refused (a rename would part them). On any
// failure the new file is removed, the old file stays whole and the result
// is false, with *failure (when given) saying why.
bool Replace_File(const std::string& path, const std::string& contents,
                  std::string* failure = nullptr);

// Appends printf-style formatted text of any length. Not for numbers: the
// host's locale would choose their decimal point.
void Append_Format(std::string* text, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Numbers as the data files hold them, whatever the host's locale.
// With `decimals` digits after the point, rounded to nearest.
std::string Fixed_Number(double value, int decimals);
// In the shortest form that reads back to exactly the value.
std::string Shortest_Number(double value);
// With `digits` significant digits, in fixed or exponent form as %g would.
std::string General_Number(double value, int digits);
// The text right-aligned in width columns (wider text kept whole).
std::string Right_Aligned(const std::string& text, int width);
// The value as the column writes it (`decimals` fixed digits) when that
// reads back to exactly the value, else in its shortest exact form: a
// rewrite never rounds. Right-aligned in width.
std::string Column_Number(double value, int decimals, int width);
// Reads a decimal number (optional sign, digits, point, exponent; "inf" and
// "nan" too) at the start of text; returns the characters used, 0 when none.
size_t Parse_Number(const char* text, const char* end, double* value);

// ASCII classes, the same in every locale.
bool Is_White_Space(char c);
bool Is_Control(char c);
char Upper_Case(char c);

// Length of a caller's text, reading no further than limit characters nor
// past its terminator.
size_t Bounded_Length(const char* text, size_t limit);

// Copies at most max_length characters of a stored field into a caller's
// buffer, with the terminator.
void Copy_Field(const std::string& field, size_t max_length, char* buffer);

// A caller's text cut to max_length characters, with every control
// character and every character of also_blanked replaced by a blank.
std::string Clean_Text(const char* text, size_t max_length, const char* also_blanked);

// A caller's text made printable for a message: control characters and
// backslashes as C escapes, at most limit characters read.
std::string Escaped_Text(const char* text, size_t limit);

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
