// Loading pictures of other programs, as Load BMP loads them, against a
// 16-colour BMP of the same size (the working canvas's 503 x 382): a 24-bit
// BMP and a 24-bit PNG of a photograph-like picture are decoded, brought to
// 16 colours and painted. The picture is three gradients, smooth (argument 0)
// or with noise of +-16 in every pixel (argument 16: neighbouring pixels
// rarely share a colour, the worst case for the colour mapping and for the
// PNG's compression). The 16-colour file is the program's own save of that
// picture once shown.
#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "canvas/canvas.h"
#include "widgets/frames1.h"
#include "widgets/picture_file.h"

namespace {

constexpr int kWidth = bench::kCanvasRight - bench::kCanvasLeft + 1;   // 503
constexpr int kHeight = bench::kCanvasBottom - bench::kCanvasTop + 1;  // 382

std::vector<uint8_t> photo(int noise_size) {
  std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
  uint32_t seed = 12345;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      seed = seed * 1103515245u + 12345u;
      const int noise =
          noise_size == 0 ? 0 : static_cast<int>(seed >> 27) * noise_size / 16 - noise_size;
      uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
      p[0] = static_cast<uint8_t>(std::clamp(x * 255 / kWidth + noise, 0, 255));
      p[1] = static_cast<uint8_t>(std::clamp(y * 255 / kHeight - noise, 0, 255));
      p[2] = static_cast<uint8_t>(std::clamp((x + y) * 255 / (kWidth + kHeight) + noise, 0, 255));
    }
  return rgb;
}

void write_bmp24(const std::string& path, const std::vector<uint8_t>& rgb) {
  const int stride = (kWidth * 3 + 3) / 4 * 4;
  std::vector<uint8_t> b(54 + static_cast<size_t>(stride) * kHeight, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, static_cast<uint32_t>(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, kWidth);
  put32(22, kHeight);
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      for (int c = 0; c < 3; ++c)
        b[54 + static_cast<size_t>(kHeight - 1 - y) * stride + 3 * x + c] =
            rgb[(static_cast<size_t>(y) * kWidth + x) * 3 + 2 - c];
  FILE* fp = std::fopen(path.c_str(), "wb");
  std::fwrite(b.data(), 1, b.size(), fp);
  std::fclose(fp);
}

void write_png24(const std::string& path, const std::vector<uint8_t>& rgb) {
  FILE* fp = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, fp);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kHeight; ++y)
    png_write_row(png, const_cast<png_bytep>(&rgb[static_cast<size_t>(y) * kWidth * 3]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(fp);
}

// The files, made once: the 16-colour one is the save of the 24-bit BMP as
// the program shows it.
struct Files {
  std::string bmp4, bmp24, png24;
  explicit Files(int noise) {
    const std::string dir = bench::scratch_dir() + "/picture" + std::to_string(noise);
    bmp4 = dir + "-4.bmp";
    bmp24 = dir + "-24.bmp";
    png24 = dir + "-24.png";
    const std::vector<uint8_t> rgb = photo(noise);
    write_bmp24(bmp24, rgb);
    write_png24(png24, rgb);
    CANVAS canvas(bench::kCanvasTop, bench::kCanvasLeft, bench::kCanvasRight, bench::kCanvasBottom,
                  15);
    canvas.ReadBMPFile(bmp24.c_str());
    canvas.SaveAsBMP(bmp4.c_str());
  }
};
const Files& files(int noise) {
  static const Files smooth(0), noisy(16);
  return noise == 0 ? smooth : noisy;
}

// The steps of Load BMP without its notices: decode, 16 colours, paint.
bool load(CANVAS& canvas, const std::string& path, bool png) {
  const rect area = whole_screen_area();
  SourcePicture picture;
  const PictureProblem problem = png ? read_png_picture(path.c_str(), 639, 478, &picture)
                                     : read_bmp_picture(path.c_str(), 639, 478, &picture);
  if (problem != PictureProblem::kNone) return false;
  return canvas.ShowIndexed(to_sixteen_colours(picture, shown_palette(), true, false),
                            keeps_own_colours(picture), area);
}

void time_loads(benchmark::State& state, const std::string& path, bool png) {
  CANVAS canvas(bench::kCanvasTop, bench::kCanvasLeft, bench::kCanvasRight, bench::kCanvasBottom,
                15);
  bool ok = true;
  for (auto _ : state) ok &= load(canvas, path, png);
  if (!ok) state.SkipWithError("the picture was not loaded");
  state.counters["pixels"] = kWidth * kHeight;
}

void BM_Ours_PictureLoadBmp4(benchmark::State& state) {
  time_loads(state, files(static_cast<int>(state.range(0))).bmp4, false);
}
void BM_Ours_PictureLoadBmp24(benchmark::State& state) {
  time_loads(state, files(static_cast<int>(state.range(0))).bmp24, false);
}
void BM_Ours_PictureLoadPng24(benchmark::State& state) {
  time_loads(state, files(static_cast<int>(state.range(0))).png24, true);
}
BENCHMARK(BM_Ours_PictureLoadBmp4)->Arg(0)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_PictureLoadBmp24)->Arg(0)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_PictureLoadPng24)->Arg(0)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
