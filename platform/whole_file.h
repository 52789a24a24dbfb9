// Reading a file whole: the one way every picture reader opens its file.
// Only a regular file is opened (read_open: never a pipe, a device or a
// folder, and never waiting for a writer); the reader is handed the stream
// and the file's size, and the stream is closed whatever the reader did.
#pragma once
#include <cstdio>
#include <new>
#include <vector>

#include "platform/savefile.h"

enum class WholeFile {
  kRead,      // the reader took the file whole
  kUnopened,  // no regular file could be opened (errno tells why)
  kRefused,   // the reader refused what it found
  kNoMemory,  // memory ran out while reading
};

namespace whole_file {
// `open(long* size)` gives the stream (null when it cannot), `read(FILE*,
// long size)` returns true when the file held what it should.
template <class Open, class Reader>
WholeFile read_through(Open open, Reader& read) {
  long size = 0;
  FILE* fp = nullptr;
  try {
    fp = open(&size);
  } catch (const std::bad_alloc&) {
    return WholeFile::kNoMemory;
  }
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
}  // namespace whole_file

template <class Reader>
WholeFile read_whole_file(const char* path, Reader&& read) {
  return whole_file::read_through([path](long* size) { return read_open(path, size); }, read);
}

// The same, with the file first taken into memory in one read: for a reader
// that takes it in many small records. A file that cannot be read in full
// counts as not opened.
template <class Reader>
WholeFile read_whole_file_in_memory(const char* path, Reader&& read) {
  std::vector<unsigned char> bytes;  // outlives the stream that reads from it
  return whole_file::read_through(
      [path, &bytes](long* size) { return read_open_in_memory(path, size, bytes); }, read);
}
