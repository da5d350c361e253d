#include "common/data_file.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace graticule {

namespace {

bool Is_White_Space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string Data_File_Path(const char* variable, const char* file_name) {
  const char* directory = std::getenv(variable);
  if (!directory) directory = std::getenv("GRATICULE_DATA");
  std::string path = directory ? std::string(directory) : Default_Data_Directory();
  return path + "/" + file_name;
}

bool Read_Whole_File(const std::string& path, std::string* contents) {
  contents->clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char block[4096];
  size_t read = 0;
  // Ends at the end of the file or on a read error, whichever comes first.
  while ((read = std::fread(block, 1, sizeof block, file)) > 0) contents->append(block, read);
  std::fclose(file);
  return true;
}

bool Replace_File(const std::string& path, const std::string& contents) {
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
  written = std::fflush(file) == 0 && written;
  written = std::ferror(file) == 0 && written;
  written = std::fclose(file) == 0 && written;
  written = written && std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!written) std::remove(temporary.c_str());
  return written;
}

void Append_Format(std::string* text, const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::va_list measuring;
  va_copy(measuring, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  if (length > 0) {
    const size_t start = text->size();
    text->resize(start + static_cast<size_t>(length) + 1);
    std::vsnprintf(&(*text)[start], static_cast<size_t>(length) + 1, format, arguments);
    text->resize(start + static_cast<size_t>(length));
  }
  va_end(arguments);
}

size_t Bounded_Length(const char* text, size_t limit) {
  size_t length = 0;
  while (length < limit && text[length] != '\0') ++length;
  return length;
}

void Copy_Field(const std::string& field, size_t max_length, char* buffer) {
  const size_t length = field.size() < max_length ? field.size() : max_length;
  std::memcpy(buffer, field.data(), length);
  buffer[length] = '\0';
}

std::string Clean_Text(const char* text, size_t max_length, const char* also_blanked) {
  std::string cleaned(text, Bounded_Length(text, max_length));
  for (char& c : cleaned) {
    if (std::iscntrl(static_cast<unsigned char>(c)) || std::strchr(also_blanked, c)) c = ' ';
  }
  return cleaned;
}

Text_Cursor Cursor_Over(const std::string& text) {
  return {text.c_str(), text.c_str() + text.size()};
}

bool At_End(const Text_Cursor& cursor) { return cursor.position >= cursor.end; }

void Skip_White_Space(Text_Cursor* cursor) {
  while (!At_End(*cursor) && Is_White_Space(*cursor->position)) ++cursor->position;
}

bool Next_Word(Text_Cursor* cursor, std::string* word) {
  Skip_White_Space(cursor);
  const char* start = cursor->position;
  while (!At_End(*cursor) && !Is_White_Space(*cursor->position)) ++cursor->position;
  word->assign(start, static_cast<size_t>(cursor->position - start));
  return cursor->position > start;
}

bool Next_Number(Text_Cursor* cursor, double* value) {
  Skip_White_Space(cursor);
  if (At_End(*cursor)) return false;
  char* stop = nullptr;
  const double number = std::strtod(cursor->position, &stop);
  if (stop == cursor->position || stop > cursor->end) return false;
  cursor->position = stop;
  *value = number;
  return true;
}

}  // namespace graticule
