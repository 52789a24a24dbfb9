// Fuzzes Frame::ReadBMPFile on the main canvas.
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ribfuzz::fuzz_one(ribfuzz::Reader::Bmp, data, size, "ribfuzz-bmp");
}
