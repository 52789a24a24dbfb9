// The pixels of the RIB files as image blocks in memory: read whole and
// checked before anything is painted, so that a file that cannot be read
// leaves the screen and the frame as they were.
#pragma once
#include <cstdio>
#include <vector>

#include "widgets/frames1.h"

using PieceBlock = std::vector<unsigned char>;

// Reads the pieces of a rectangle `width` columns and `height` rows beyond its
// first (a record's sz): pieces as tall as the rectangle, each moving at least
// one column right, until they reach its width. False when the file does not
// hold them whole or memory runs out.
bool read_pieces(FILE* fp, int width, int height, std::vector<PieceBlock>& out);

// Paints the pieces from the frame's top-left corner, each clipped to the frame.
void paint_pieces(Frame& frame, const std::vector<PieceBlock>& pieces);

// A RIB picture file: its header and its pixels.
struct PictureFile {
  frobheader header;
  std::vector<PieceBlock> pieces;
};

// Reads a picture file from the start of `fp`; false when it does not hold a
// plausible header and its pieces whole. `exact` also asks that the file ends
// right after the pieces, as every picture file does.
bool read_picture(FILE* fp, long size, bool exact, PictureFile& out);
