// Turning true-colour pixels into the 16 colours of a palette.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

using Palette16 = std::array<std::array<uint8_t, 3>, 16>;

// The palette index nearest to (r, g, b) in plain RGB distance; the lowest
// index wins a tie, so a colour of the palette always maps to its first entry.
int nearest_colour(const Palette16& palette, int r, int g, int b);

// width x height RGB pixels (row-major, 3 bytes each) as palette indices: each
// pixel's nearest colour, or with `dither` Floyd-Steinberg error diffusion, so
// that areas of a colour between the palette's keep their average.
std::vector<uint8_t> to_palette(const std::vector<uint8_t>& rgb, int width, int height,
                                const Palette16& palette, bool dither);
