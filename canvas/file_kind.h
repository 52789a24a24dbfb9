// Tells the program's picture files apart by their content: a BMP file starts
// with "BM", a PNG file with its 8-byte signature; the two RIB formats carry no mark, so a RIB file
// is the kind whose reader reads it whole, a canvas file before a picture file, as Load RIB tries
// them.
#pragma once

enum class PictureFileKind {
  kUnreadable,  // missing, not a regular file, or cannot be opened
  kUnknown,     // readable, but none of the formats below
  kBmp,
  kRibCanvas,
  kRibPicture,
  kPng,  // by its signature alone
};

PictureFileKind picture_file_kind(const char* path);

// "BMP", "RIB canvas", "RIB picture", "PNG", or a short description of the failure.
const char* picture_file_kind_name(PictureFileKind kind);
