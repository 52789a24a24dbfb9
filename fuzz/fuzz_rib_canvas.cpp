// Fuzzes CANVAS::ReadRIBFile, objects included, on the main canvas.
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ribfuzz::fuzz_one(ribfuzz::Reader::RibCanvas, data, size, "ribfuzz-can");
}
