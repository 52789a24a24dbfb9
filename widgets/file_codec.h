// The numbers and records of the picture files: little-endian 16- and 32-bit
// fields, the 9-byte name field, and the 19-byte record that is both the header
// of a RIB picture file and the record of each object in a canvas file.
#pragma once
#include <cstdint>
#include <cstring>

#include "widgets/frames1.h"

inline void put16(unsigned char* p, int value) {
  p[0] = static_cast<unsigned char>(value & 0xFF);
  p[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

inline uint16_t get16u(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The RIB files' numbers are signed.
inline short get16(const unsigned char* p) { return static_cast<short>(get16u(p)); }

inline void put32(unsigned char* p, uint32_t value) {
  put16(p, static_cast<int>(value & 0xFFFF));
  put16(p + 2, static_cast<int>(value >> 16));
}

inline uint32_t get32u(const unsigned char* p) {
  return static_cast<uint32_t>(get16u(p)) | (static_cast<uint32_t>(get16u(p + 2)) << 16);
}

// Names are written zero-padded after their terminator, so that saving the
// same frame twice gives the same bytes.
inline void put_name(unsigned char* p, const char* name) {
  std::memset(p, 0, 9);
  for (int i = 0; i < 8 && name[i] != '\0'; ++i) p[i] = static_cast<unsigned char>(name[i]);
}

// sz at 0, where at 4, name at 8, color at 17.
inline void encode_record(const frobheader& r, unsigned char (&out)[kFrobHeaderSize]) {
  put16(out + 0, r.sz.h);
  put16(out + 2, r.sz.v);
  put16(out + 4, r.where.h);
  put16(out + 6, r.where.v);
  put_name(out + 8, r.name);
  put16(out + 17, r.color);
}

// A stored name without a terminator is cut to 8 characters.
inline frobheader decode_record(const unsigned char (&in)[kFrobHeaderSize]) {
  frobheader r;
  r.sz.h = get16(in + 0);
  r.sz.v = get16(in + 2);
  r.where.h = get16(in + 4);
  r.where.v = get16(in + 6);
  std::memcpy(r.name, in + 8, 9);
  r.name[8] = '\0';
  r.color = get16(in + 17);
  return r;
}

// The record of a frame's box, name and colour.
inline frobheader record_of(Frame& f, int color) {
  frobheader r;
  r.sz.h = static_cast<short>(f.frRight - f.frLeft);
  r.sz.v = static_cast<short>(f.frBottom - f.frTop);
  r.where.h = f.frLeft;
  r.where.v = f.frTop;
  std::memcpy(r.name, f.frName, 9);
  r.color = static_cast<short>(color);
  return r;
}
