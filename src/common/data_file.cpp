/*
 * Locates, reads, locks and rewrites text data files, and formats and parses the numbers and words
 * in them. A change runs in order: Data_File_Lock::Acquire resolves the path and takes the lock,
 * the caller reads the file again with Read_Whole_File, then hands target() to Replace_File, which
 * renames a finished copy over it. Failed system calls become one line of text through
 * File_Failure, so errno has to be saved before a close can overwrite it. Number routines use
 * to_chars or a fixed "C" locale, which keeps the host's locale out of the files.
 */
#include "common/data_file.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace graticule {

namespace {

constexpr size_t LARGEST_TEXT_FILE = 16u << 20;
constexpr size_t READ_BLOCK = 64u << 10;
// A system call interrupted this many times in a row is given up.
constexpr int INTERRUPTION_LIMIT = 1000;

// The two forms of strerror_r: the XSI one returns a status, the GNU one
// the text.
[[maybe_unused]] const char* Reason_From(int status, const char* buffer) {
  return status == 0 ? buffer : "unknown error";
}
[[maybe_unused]] const char* Reason_From(const char* text, const char*) { return text; }

// The return type of strerror_r, int or char pointer, selects the Reason_From overload. The GNU
// form may return text outside buffer, so the returned pointer is used, not buffer itself.
std::string Reason(int error_number) {
  char buffer[256] = "";
  return Reason_From(strerror_r(error_number, buffer, sizeof buffer), buffer);
}

// The constant false lets callers report and leave in one return statement.
bool Fail(std::string* failure, const char* operation, const std::string& path, int error_number) {
  if (failure) *failure = File_Failure(operation, path, error_number);
  return false;
}

// "/a/b" gives "/a", "/b" gives "/" and a bare "b" gives ".", so the result can always be opened
// as a directory name.
std::string Directory_Of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Writes all of the bytes, going on after short writes and interruptions.
bool Write_All(int descriptor, const char* bytes, size_t size) {
  int interruptions = 0;
  while (size > 0) {
    const ssize_t written = write(descriptor, bytes, size);
    if (written < 0) {
      // Progress resets the count, so it takes 1000 interruptions in a row to give up; errno is
      // then still EINTR for the caller's message.
      if (errno == EINTR && ++interruptions < INTERRUPTION_LIMIT) continue;
      return false;
    }
    interruptions = 0;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Makes sure a rename in the directory survives a crash. File systems that
// cannot sync a directory say so with EINVAL; nothing more can be done there.
bool Sync_Directory(const std::string& directory, std::string* failure) {
  const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return Fail(failure, "open the directory", directory, errno);
  const bool synced = fsync(descriptor) == 0 || errno == EINVAL;
  // Saved here because close may change errno; the value matters only when synced is false.
  const int error_number = errno;
  close(descriptor);
  return synced || Fail(failure, "sync the directory", directory, error_number);
}

// The "C" locale, made once and never changed, for reading numbers the same
// whatever locale the host has set.
locale_t C_Locale() {
  // A function-local static is initialised once even when several threads arrive together, and the
  // locale is kept until the process ends.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return c_locale;
}

}  // namespace

// The first variable that is set decides. If the file is not in that directory, the next choice is
// not tried.
std::string Data_File_Path(const char* variable, const char* file_name) {
  const char* directory = std::getenv(variable);
  if (!directory) directory = std::getenv("GRATICULE_DATA");
  std::string path = directory ? std::string(directory) : Default_Data_Directory();
  return path + "/" + file_name;
}

// The tests follow the same order as Data_File_Path; a change to one needs the same change in the
// other, or the message names the wrong source.
std::string Data_File_Origin(const char* variable, const char* file_name) {
  std::string origin;
  if (std::getenv(variable)) {
    origin = std::string("the directory is that of ") + variable;
  } else if (std::getenv("GRATICULE_DATA")) {
    origin = std::string("the directory is that of GRATICULE_DATA (") + variable + " is not set)";
  } else {
    origin = std::string("the library's default directory (neither ") + variable +
             " nor GRATICULE_DATA is set)";
  }
  return origin + "; set GRATICULE_DATA, or " + variable + " for " + file_name +
         " alone, to the directory that holds it";
}

std::string File_Failure(const char* operation, const std::string& path, int error_number) {
  return std::string("cannot ") + operation + " " + path + ": " + Reason(error_number);
}

bool Read_Whole_File(const std::string& path, std::string* contents, std::string* failure) {
  contents->clear();
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return Fail(failure, "open", path, errno);
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
    // status starts zeroed, so after a failed fstat S_ISDIR is false and errno is reported; a
    // directory leaves no errno and gets EISDIR.
    const int error_number = S_ISDIR(status.st_mode) ? EISDIR : errno;
    close(descriptor);
    return Fail(failure, "read", path, error_number);
  }
  std::string read_so_far;
  char block[READ_BLOCK];
  // Ends at the end of the file; any error ends the read as a failure, so
  // that a short table is never taken for the whole one. Each pass reads a
  // block or ends, and the size bounds the passes.
  for (;;) {
    const long read_now = Read_Up_To(descriptor, block, sizeof block);
    if (read_now < 0) {
      const int error_number = errno;
      close(descriptor);
      return Fail(failure, "read", path, error_number);
    }
    // Checked before the append, so the text held in memory stays within the limit even if the
    // file grows while it is read.
    if (read_so_far.size() + static_cast<size_t>(read_now) > LARGEST_TEXT_FILE) {
      close(descriptor);
      return Fail(failure, "read", path, EFBIG);
    }
    read_so_far.append(block, static_cast<size_t>(read_now));
    // Read_Up_To returns less than a full block only at the end of the file. A file of exactly 128
    // KiB takes two full passes and a third that reads 0 bytes.
    if (static_cast<size_t>(read_now) < sizeof block) break;
  }
  close(descriptor);
  *contents = std::move(read_so_far);
  return true;
}

// Bytes already read are not reported when a later read fails: the result is -1 and the contents
// of the buffer should not be used.
long Read_Up_To(int descriptor, void* bytes, size_t size) {
  char* into = static_cast<char*>(bytes);
  size_t done = 0;
  int interruptions = 0;
  while (done < size) {
    const ssize_t read_now = read(descriptor, into + done, size - done);
    if (read_now == 0) break;
    if (read_now < 0) {
      if (errno == EINTR && ++interruptions < INTERRUPTION_LIMIT) continue;
      return -1;
    }
    interruptions = 0;
    done += static_cast<size_t>(read_now);
  }
  return static_cast<long>(done);
}

Data_File_Lock::~Data_File_Lock() {
  if (descriptor_ >= 0) close(descriptor_);  // releases the lock
}

bool Data_File_Lock::Acquire(const std::string& path, std::string* failure) {
  // realpath needs an existing file and allocates its result, which is freed once copied.
  // Resolving first makes processes that come through different links agree on one lock file.
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return Fail(failure, "find", path, errno);
  target_ = resolved;
  std::free(resolved);
  if (Default_Data_Directory_Read_Only()) {
    char* defaults = realpath(Default_Data_Directory().c_str(), nullptr);
    // Both sides are resolved paths, so a link into the default directory is caught too. Files in
    // its subdirectories do not match, and a default directory that cannot be resolved refuses
    // nothing.
    const bool in_defaults = defaults && Directory_Of(target_) == defaults;
    std::free(defaults);
    if (in_defaults) {
      if (failure) {
        *failure = "cannot change " + target_ +
                   ": a library of the build tree only reads the source tree's data; set "
                   "GRATICULE_DATA to a copy of it to define and remove entries";
      }
      return false;
    }
  }
  // The file's own mode tells whether it is meant to change (a root process
  // would pass every other check).
  struct stat status {};
  if (stat(target_.c_str(), &status) != 0) return Fail(failure, "find", target_, errno);
  if (!S_ISREG(status.st_mode)) return Fail(failure, "change", target_, EINVAL);
  // access passes for root whatever the write bits say, so the mode is tested as well; in that
  // case errno holds nothing useful and EACCES is given.
  if (access(target_.c_str(), W_OK) != 0 || (status.st_mode & 0222) == 0) {
    return Fail(failure, "write", target_, (status.st_mode & 0222) == 0 ? EACCES : errno);
  }
  // The lock file is made with the data file's permissions and, by root,
  // given its owner, so that whoever may change the file may lock it; a lock
  // file the process may only read locks as well.
  const std::string lock_path = target_ + ".lock";
  // O_NOFOLLOW refuses a symbolic link in place of the lock file, and O_NONBLOCK keeps the open
  // from hanging on a FIFO. The lock sits on a separate file because Replace_File puts a new inode
  // at the data file's path, and a lock on the old inode would not hold off those who open the new
  // one.
  const int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  descriptor_ = open(lock_path.c_str(), O_RDWR | flags, status.st_mode & 0666);
  if (descriptor_ < 0 && errno == EACCES) descriptor_ = open(lock_path.c_str(), O_RDONLY | flags);
  if (descriptor_ < 0) return Fail(failure, "make the lock file", lock_path, errno);
  struct stat lock_status {};
  // The open also succeeds on an existing file of another kind, such as a device, so the type is
  // checked on the descriptor itself.
  if (fstat(descriptor_, &lock_status) != 0 || !S_ISREG(lock_status.st_mode)) {
    return Fail(failure, "use the lock file", lock_path, EINVAL);
  }
  if (geteuid() == 0 &&
      (lock_status.st_uid != status.st_uid || lock_status.st_gid != status.st_gid)) {
    // Only a convenience for later users; the lock works either way.
    [[maybe_unused]] const int ignored = fchown(descriptor_, status.st_uid, status.st_gid);
  }
  int interruptions = 0;
  // flock blocks while another open description holds the lock. Here the interruptions are counted
  // over the whole wait.
  while (flock(descriptor_, LOCK_EX) != 0) {
    if (errno != EINTR || ++interruptions >= INTERRUPTION_LIMIT) {
      return Fail(failure, "lock", lock_path, errno);
    }
  }
  return true;
}

bool Replace_File(const std::string& path, const std::string& contents, std::string* failure) {
  struct stat old_file {};
  // lstat looks at the path itself, so a symbolic link fails the regular-file test below instead
  // of being replaced by a plain file. A missing file is allowed and will be created.
  const bool exists = lstat(path.c_str(), &old_file) == 0;
  if (!exists && errno != ENOENT) return Fail(failure, "find", path, errno);
  if (exists && !S_ISREG(old_file.st_mode)) return Fail(failure, "replace", path, EINVAL);
  if (exists && old_file.st_nlink > 1) {
    if (failure) {
      *failure = "cannot replace " + path + ": it has " + std::to_string(old_file.st_nlink) +
                 " hard links, which a rewrite would part (make the others symbolic links)";
    }
    return false;
  }

  // The temporary file must be in the same directory: rename is atomic only within one file
  // system.
  std::string temporary = path + ".XXXXXX";
  const int descriptor = mkostemp(&temporary[0], O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) return Fail(failure, "make a new file beside", path, errno);
  const char* operation = "write the new contents of";
  bool done = Write_All(descriptor, contents.data(), contents.size());
  if (done && exists) {
    // The owner and group first: changing them may clear mode bits.
    struct stat made {};
    operation = "keep the owner and group of";
    done = fstat(descriptor, &made) == 0;
    if (done && (made.st_uid != old_file.st_uid || made.st_gid != old_file.st_gid)) {
      done = fchown(descriptor, old_file.st_uid, old_file.st_gid) == 0;
    }
    operation = "keep the mode of";
    done = done && fchmod(descriptor, old_file.st_mode & 07777) == 0;
  } else if (done) {
    operation = "set the mode of";
    // mkostemp creates the file with mode 0600, which would shut out other users; fchmod is not
    // subject to the umask.
    done = fchmod(descriptor, 0644) == 0;
  }
  if (done) {
    operation = "sync the new contents of";
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    done = fsync(descriptor) == 0;
  }
  // Holds the reason of whichever step failed above, before close can replace it. A close that
  // fails after success so far is itself a failure, since it can report a late write error.
  int error_number = errno;
  if (close(descriptor) != 0 && done) {
    done = false;
    error_number = errno;
  }
  if (done) {
    operation = "rename the new file over";
    done = rename(temporary.c_str(), path.c_str()) == 0;
    error_number = errno;
  }
  if (!done) {
    // Reached only when the rename did not take place, so the temporary name still exists and the
    // old file is untouched.
    unlink(temporary.c_str());
    return Fail(failure, operation, path, error_number);
  }
  return Sync_Directory(Directory_Of(path), failure);
}

void Append_Format(std::string* text, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::va_list measuring;
  // The measuring pass consumes its argument list, so it works on a copy and leaves the original
  // for the second pass.
  va_copy(measuring, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  if (length > 0) {
    const size_t start = text->size();
    // One extra character makes room for the terminator vsnprintf writes, and is then cut off:
    // appending 3 characters to 2 resizes to 6, then to 5.
    text->resize(start + static_cast<size_t>(length) + 1);
    std::vsnprintf(&(*text)[start], static_cast<size_t>(length) + 1, format, arguments);
    text->resize(start + static_cast<size_t>(length));
  }
  va_end(arguments);
}

std::string Fixed_Number(double value, int decimals) {
  // Room for the 309 digits of the largest double and the decimals.
  char digits[360 + 40];
  // Decimals are capped at 40, so the longest result is a sign, 309 digits, a point and 40
  // decimals: 351 characters, within the 400.
  const auto written = std::to_chars(digits, digits + sizeof digits, value,
                                     std::chars_format::fixed, decimals < 40 ? decimals : 40);
  return written.ec == std::errc() ? std::string(digits, written.ptr) : Shortest_Number(value);
}

std::string Shortest_Number(double value) {
  char digits[64];
  // The shortest form of a double takes at most 24 characters, so the result needs no error check.
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, written.ptr);
}

std::string General_Number(double value, int digits) {
  char text[64];
  const auto written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
  return std::string(text, written.ptr);
}

std::string Right_Aligned(const std::string& text, int width) {
  const size_t columns = width > 0 ? static_cast<size_t>(width) : 0;
  // Testing the length first keeps the unsigned subtraction from wrapping when the text is wider
  // than the column.
  return text.size() >= columns ? text : std::string(columns - text.size(), ' ') + text;
}

std::string Column_Number(double value, int decimals, int width) {
  const std::string fixed = Fixed_Number(value, decimals);
  double read_back = 0.0;
  // With 3 decimals, 0.5 becomes "0.500" and is kept, while 0.1234567 becomes "0.123", reads back
  // differently and is written in shortest form. NaN compares unequal to itself and takes the
  // shortest form too.
  const bool exact = Parse_Number(fixed.c_str(), fixed.c_str() + fixed.size(), &read_back) ==
                         fixed.size() &&
                     read_back == value;
  return Right_Aligned(exact ? fixed : Shortest_Number(value), width);
}

size_t Parse_Number(const char* text, const char* end, double* value) {
  // strtod's grammar in the "C" locale: the decimal point is always '.'.
  char* stop = nullptr;
  // strtod_l does not know of end, so the text must be NUL-terminated; a number that runs past end
  // is rejected below with *value untouched. Leading white space is skipped and counted in the
  // result.
  const double number = strtod_l(text, &stop, C_Locale());
  if (stop == text || stop > end) return 0;
  *value = number;
  return static_cast<size_t>(stop - text);
}

bool Is_White_Space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool Is_Control(char c) {
  // Where char is signed, bytes from 0x80 up are negative and would pass the test below 0x20,
  // turning UTF-8 text into control characters.
  const unsigned char byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

char Upper_Case(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

size_t Bounded_Length(const char* text, size_t limit) {
  size_t length = 0;
  while (length < limit && text[length] != '\0') ++length;
  return length;
}

// The buffer must hold max_length + 1 characters: "abcdef" with a maximum of 4 fills five, "abcd"
// and the terminator.
void Copy_Field(const std::string& field, size_t max_length, char* buffer) {
  const size_t length = field.size() < max_length ? field.size() : max_length;
  std::memcpy(buffer, field.data(), length);
  buffer[length] = '\0';
}

std::string Clean_Text(const char* text, size_t max_length, const char* also_blanked) {
  std::string cleaned(text, Bounded_Length(text, max_length));
  for (char& c : cleaned) {
    // Replacement is one for one, so the length stays the same. strchr would also match a NUL, but
    // Bounded_Length has stopped before any.
    if (Is_Control(c) || std::strchr(also_blanked, c)) c = ' ';
  }
  return cleaned;
}

// The limit applies to the characters read; the result can be four times as long, as a tab becomes
// \x09.
std::string Escaped_Text(const char* text, size_t limit) {
  std::string escaped;
  const size_t length = Bounded_Length(text, limit);
  for (size_t i = 0; i < length; ++i) {
    const char c = text[i];
    if (c == '\\') {
      escaped += "\\\\";
    } else if (Is_Control(c)) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X",
                    static_cast<unsigned>(static_cast<unsigned char>(c)));
      escaped += code;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// The cursor points into the string's own storage, so the string must outlive it and stay
// unchanged meanwhile.
Text_Cursor Cursor_Over(const std::string& text) {
  return {text.c_str(), text.c_str() + text.size()};
}

bool At_End(const Text_Cursor& cursor) { return cursor.position >= cursor.end; }

void Skip_White_Space(Text_Cursor* cursor) {
  while (!At_End(*cursor) && Is_White_Space(*cursor->position)) ++cursor->position;
}

// At the end of the text the word is set to empty, so an earlier value does not linger.
bool Next_Word(Text_Cursor* cursor, std::string* word) {
  Skip_White_Space(cursor);
  const char* start = cursor->position;
  while (!At_End(*cursor) && !Is_White_Space(*cursor->position)) ++cursor->position;
  word->assign(start, static_cast<size_t>(cursor->position - start));
  return cursor->position > start;
}

// A number need not end at white space: "12abc" yields 12 and leaves the cursor at "abc" for the
// next read.
bool Next_Number(Text_Cursor* cursor, double* value) {
  Skip_White_Space(cursor);
  if (At_End(*cursor)) return false;
  const size_t used = Parse_Number(cursor->position, cursor->end, value);
  cursor->position += used;
  return used > 0;
}

}  // namespace graticule
