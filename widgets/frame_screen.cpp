// Frame screen buffers: the screen under a frame kept in memory, and undo
// images kept either in that buffer or in a scratch file "<name>.und".
#include <cstdio>
#include <new>

#include "platform/graphics.h"
#include "platform/scratchfiles.h"
#include "widgets/frames1.h"

namespace {

void scratch_name(const char* frName, char (&out)[16]) {
  std::snprintf(out, sizeof out, "%.8s.und", frName);
}

}  // namespace

int Frame::SaveScreenBmp() {
  delete[] frUnder;
  frUnder = nullptr;
  const unsigned size = imagesize(frLeft, frTop, frRight, frBottom);
  // The platform reports a rectangle too large for one block as 0xFFFF.
  if (size == 0xFFFF || size == 0) return 0;
  frUnder = new (std::nothrow) unsigned char[size];
  if (frUnder == nullptr) return 0;
  getimage(frLeft, frTop, frRight, frBottom, frUnder);
  return 1;
}

void Frame::RestoreScreenBmp() {
  if (frUnder == nullptr) return;
  putimage(frLeft, frTop, frUnder, COPY_PUT);
  delete[] frUnder;
  frUnder = nullptr;
}

void Frame::Save(int mode) {
  if (mode == 1) {
    SaveScreenBmp();
    return;
  }
  char name[16];
  scratch_name(frName, name);
  // Whatever was at the name before is not the program's to remove later,
  // even once it has been written over.
  const bool taken = platform::name_taken(name);
  SaveAsRIBFile(name);
  if (!taken) platform::remember_scratch_file(name);
}

void Frame::Restore() {
  if (frUnder != nullptr) {
    RestoreScreenBmp();
    return;
  }
  char name[16];
  scratch_name(frName, name);
  ReadRIBFile(name);
}
