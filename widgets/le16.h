// Little-endian 16-bit fields and name fields of the RIB file records.
#pragma once
#include <cstdint>
#include <cstring>

inline void put16(unsigned char* p, int value) {
  p[0] = static_cast<unsigned char>(value & 0xFF);
  p[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

inline short get16(const unsigned char* p) {
  return static_cast<short>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

// Names are written zero-padded after their terminator, so that saving the
// same frame twice gives the same bytes.
inline void put_name(unsigned char* p, const char* name) {
  std::memset(p, 0, 9);
  for (int i = 0; i < 8 && name[i] != '\0'; ++i) p[i] = static_cast<unsigned char>(name[i]);
}
