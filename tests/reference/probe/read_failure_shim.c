/* Preloaded into a probe process: reads of the file whose path ends with
   $GRATICULE_FAIL_READS_OF return at most 1000 bytes each, and the read
   numbered $GRATICULE_FAIL_READ_NUMBER (1-based, counted over the whole
   process) fails with EIO, as a failing disk would. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int Is_The_File(int descriptor) {
  const char* suffix = getenv("GRATICULE_FAIL_READS_OF");
  if (!suffix) return 0;
  char link[64];
  char path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
  const ssize_t length = readlink(link, path, sizeof path - 1);
  if (length <= 0) return 0;
  path[length] = '\0';
  const size_t suffix_length = strlen(suffix);
  return (size_t)length >= suffix_length && strcmp(path + length - suffix_length, suffix) == 0;
}

ssize_t read(int descriptor, void* bytes, size_t size) {
  static ssize_t (*real_read)(int, void*, size_t);
  static long reads_of_the_file;
  if (!real_read) real_read = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
  if (!Is_The_File(descriptor)) return real_read(descriptor, bytes, size);
  const char* failing = getenv("GRATICULE_FAIL_READ_NUMBER");
  if (++reads_of_the_file == (failing ? atol(failing) : 1)) {
    errno = EIO;
    return -1;
  }
  return real_read(descriptor, bytes, size < 1000 ? size : 1000);
}
