// Pictures as other programs write them: BMP files of every depth and layout
// and PNG files of every kind, read whole into memory before anything is shown,
// and brought to the 16 colours of the screen. The program's loads and ribtool
// share this code, so both show a file in the same colour indices.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/png_read.h"
#include "widgets/frames1.h"

// Why a picture file is not shown.
enum class PictureProblem {
  kNone,
  kUnreadable,   // missing, not a regular file, or cannot be opened
  kNotAPicture,  // no kind of picture file this program reads
  kUnsupported,  // a BMP of a kind this program does not read
  kDamaged,      // the header promises more than the file holds, or is nonsense
  kTooLarge,     // larger than the area the picture was to go in
  kTooManyObjects,
};

// The second line of a notice: "not a picture", "damaged or cut short" and so on.
const char* picture_problem_reason(PictureProblem problem);

// A decoded picture: colour indices into its own palette, or true colour.
struct SourcePicture {
  int width = 0, height = 0;            // the stored picture's size
  int bits = 0;                         // bits per pixel as stored
  bool indexed = false;                 // indices and palette, else rgb
  std::vector<uint8_t> indices;         // kept_width x kept_height, row-major, top row first
  std::vector<Rgb3> palette;            // indexed: the file's colour table
  std::vector<uint8_t> palette_alpha;   // indexed: one per entry; empty when all are opaque
  std::vector<uint8_t> rgb;             // otherwise: 3 bytes a pixel, laid over white
  int kept_width = 0, kept_height = 0;  // the top-left part decoded
};

// Pictures larger than this each way are refused before any pixel is decoded.
constexpr int kLargestDecodedSide = 1 << 14;

// Reads a BMP or PNG file; only its top-left `keep_width` x `keep_height`
// pixels are kept, the whole file is still checked. The stored size is filled
// in as far as the header could be read, also when a problem is returned.
PictureProblem read_bmp_picture(const char* path, int keep_width, int keep_height,
                                SourcePicture* out);
PictureProblem read_png_picture(const char* path, int keep_width, int keep_height,
                                SourcePicture* out);

// The platform reader's picture as a SourcePicture.
SourcePicture picture_of_png(platform::PngPicture png);

// The frame's pixels as Frame::SaveAsPNG writes them; false with *error (when
// given) filled when the file could not be written.
bool write_frame_png(const Frame& frame, const char* pictname, int scale, std::string* error);

// ---- the 16 colours ----

using Palette16 = std::array<std::array<uint8_t, 3>, 16>;

// The colours the screen shows now.
Palette16 shown_palette();

// The palette index nearest to (r, g, b) in plain RGB distance; the lowest
// index wins a tie, so a colour of the palette always maps to its first entry.
int nearest_colour(const Palette16& palette, int r, int g, int b);

// width x height RGB pixels (row-major, 3 bytes each) as palette indices: each
// pixel's nearest colour, or with `dither` Floyd-Steinberg error diffusion, so
// that areas of a colour between the palette's keep their average.
std::vector<uint8_t> to_palette(const std::vector<uint8_t>& rgb, int width, int height,
                                const Palette16& palette, bool dither);

// A picture of colour indices 0 to 15 and the colours to show them in.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indices;
  Palette16 palette{};
};

// True for a palette picture whose pixels use only its first 16 entries, all
// opaque: it is shown with its own colours, index for index.
bool keeps_own_colours(const SourcePicture& picture);

// The kept part of `picture` in 16 colours: with `own_colours` a picture that
// keeps_own_colours() keeps its indices and puts its colours over `in_use`;
// anything else takes the nearest colours of `in_use` (or dithered ones).
IndexedPicture to_sixteen_colours(const SourcePicture& picture, const Palette16& in_use,
                                  bool own_colours, bool dither);
