// Fuzzes Frame::ReadRIBFile, the icon reader, on the icon-design frame.
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ribfuzz::fuzz_one(ribfuzz::Reader::RibPicture, data, size, "ribfuzz-pic");
}
