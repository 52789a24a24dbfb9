// Tells the program's picture files apart by their content: a BMP file starts
// with "BM"; the two RIB formats carry no mark, so their layouts decide. A RIB
// picture is a 19-byte header followed by image blocks that fill the file to
// its end; a RIB canvas is a 21-byte header whose first block is as high as the
// stored canvas, followed by the object records.
#pragma once

enum class PictureFileKind {
  kUnreadable,  // missing, not a regular file, or cannot be opened
  kUnknown,     // readable, but none of the formats below
  kBmp,
  kRibCanvas,
  kRibPicture,
};

PictureFileKind picture_file_kind(const char* path);

// "BMP", "RIB canvas", "RIB picture", or a short description of the failure.
const char* picture_file_kind_name(PictureFileKind kind);
