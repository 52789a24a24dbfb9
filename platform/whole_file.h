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
  kRefused,   // the reader refused what it found, or memory ran out
};

// `read(FILE*, long size)` returns true when the file held what it should.
template <class Reader>
WholeFile read_whole_file(const char* path, Reader&& read) {
  long size = 0;
  FILE* fp = read_open(path, &size);
  if (fp == nullptr) return WholeFile::kUnopened;
  bool whole = false;
  try {
    whole = read(fp, size);
  } catch (const std::bad_alloc&) {
    whole = false;
  }
  std::fclose(fp);
  return whole ? WholeFile::kRead : WholeFile::kRefused;
}
