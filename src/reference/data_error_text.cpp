// The array interface's view of the explanation kept for the most recent
// failed data operation (reference/legacy_snapshot.h).
#include <cstring>
#include <string>

#include "graticule/transform.h"
#include "reference/legacy_snapshot.h"

extern "C" size_t graticule_data_error_text(char* text, size_t size) {
  const std::string failure = graticule::reference::legacy::Last_Failure();
  if (size > 0) {
    const size_t length = failure.size() < size - 1 ? failure.size() : size - 1;
    std::memcpy(text, failure.data(), length);
    text[length] = '\0';
  }
  return failure.size();
}
