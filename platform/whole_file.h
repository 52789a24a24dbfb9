// Reading a file whole: the one way every picture reader opens its file.
// Only a regular file is opened (read_open: never a pipe, a device or a
// folder, and never waiting for a writer); the reader is handed the stream
// and the file's size, and the stream is closed whatever the reader did.
#pragma once
#include <cstdio>
#include <new>

#include "platform/savefile.h"

enum class WholeFile {
  kRead,      // the reader took the file whole
  kUnopened,  // no regular file could be opened (errno tells why)
  kRefused,   // the reader refused what it found
  kNoMemory,  // memory ran out while reading
};

// `read(FILE*, long size)` returns true when the file held what it should.
template <class Reader>
WholeFile read_whole_file(const char* path, Reader&& read) {
  long size = 0;
  FILE* fp = read_open(path, &size);
  if (fp == nullptr) return WholeFile::kUnopened;
  WholeFile result = WholeFile::kRefused;
  try {
    if (read(fp, size)) result = WholeFile::kRead;
  } catch (const std::bad_alloc&) {
    result = WholeFile::kNoMemory;
  }
  std::fclose(fp);
  return result;
}
