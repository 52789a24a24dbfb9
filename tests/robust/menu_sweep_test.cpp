// Truncation sweep through the real menu: one script run of the program loads
// every prefix of a small canvas file with "Load RIB", every prefix of a small
// BMP file and every BMP Suite file with "Load BMP", and draws a bar after each
// load. The run must end by running out of script (no crash, no hang, no early
// quit) with no sanitizer report, and at checkpoints a bar drawn on a fresh
// canvas must show in the screenshot: the program stays usable throughout.
#include <gtest/gtest.h>
#include <png.h>

#include "fuzz/seed_files.h"
#include "tests/robust/robust_support.h"

namespace {

using namespace robust;

struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* at(int x, int y) const { return &rgb[3 * (size_t(y) * width + x)]; }
};

bool read_png(const fs::path& file, Shot& shot) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  shot.width = int(image.width);
  shot.height = int(image.height);
  shot.rgb.resize(PNG_IMAGE_SIZE(image));
  bool ok = png_image_finish_read(&image, nullptr, shot.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

// Names of at most 13 characters fit the prompt's field without scrolling.
std::string load(int entry, const std::string& name) {
  return menu(entry) + answer(name) + flush();
}

// A bar in colour c inside the smallest canvas any of the files can leave.
std::string bar(int c) { return tool(3) + colour(c) + drag(121, 52, 126, 56); }

struct Checkpoint {
  std::string shot;
  int colour;
};

TEST(MenuTruncationSweep, EveryLoadEndsAndTheProgramStaysUsable) {
  fs::path dir = make_run_dir("sweep");
  ASSERT_TRUE(fs::exists(dir / "pellimor.rib")) << "run folder not built";
  ribfuzz::write_seed(ribfuzz::kSmallCanvas, true, ribfuzz::Format::Canvas,
                      (dir / "src.rib").string());
  ribfuzz::write_seed(ribfuzz::kSmallCanvas, true, ribfuzz::Format::Bmp,
                      (dir / "src.bmp").string());
  ribfuzz::write_seed(ribfuzz::kMainCanvas, false, ribfuzz::Format::Bmp,
                      (dir / "good.bmp").string());
  std::vector<uint8_t> rib = slurp(dir / "src.rib"), bmp = slurp(dir / "src.bmp");
  std::vector<uint8_t> good = slurp(dir / "good.bmp");
  ASSERT_GT(rib.size(), 100u);

  std::vector<Checkpoint> checks;
  std::string script = "key x\n";
  int loads = 0;
  auto checkpoint = [&]() {
    // The program's own BMP puts its colour table back, so the bar's colour is known.
    int c = checks.size() % 2 ? 4 : 2;
    std::string shot = "check" + std::to_string(checks.size()) + ".png";
    script += menu(1) + load(kLoadBmp, "good.bmp") + tool(3) + colour(c) +
              drag(300, 150, 400, 250) + "shot " + shot + "\n";
    checks.push_back({shot, c});
  };
  auto sweep = [&](const std::vector<uint8_t>& bytes, const char* stem, const char* ext,
                   int entry) {
    for (size_t n = 0; n <= bytes.size(); ++n) {
      std::string name = stem + std::to_string(n) + ext;
      spit(dir / name, std::string(bytes.begin(), bytes.begin() + n));
      script += load(entry, name) + bar(int(n % 14) + 1);
      if (++loads % 100 == 0) checkpoint();
    }
  };
  sweep(rib, "r", ".rib", kLoadRib);
  sweep(bmp, "b", ".bmp", kLoadBmp);
  fs::path suite = source_dir() / "tests/data/bmpsuite";
  int k = 0;
  for (const char* sub : {"g", "q", "b"}) {
    ASSERT_TRUE(fs::is_directory(suite / sub)) << "test data missing: " << suite / sub;
    for (const auto& e : fs::directory_iterator(suite / sub)) {
      std::string name = "s";
      name += std::to_string(++k);
      name += ".bmp";
      fs::copy_file(e.path(), dir / name);
      script += load(kLoadBmp, name) + bar(k % 14 + 1);
    }
  }
  checkpoint();
  script += "wait 3\n";  // the last prompt closes on a poll after its key

  RunResult run = run_program(dir, script);
  ASSERT_EQ(run.exit_code, 3) << "the run did not simply run out of script\n"
                              << run.err.substr(0, 4000);
  EXPECT_FALSE(sanitizer_report(run.err)) << run.err.substr(0, 4000);

  for (const Checkpoint& c : checks) {
    Shot shot;
    ASSERT_TRUE(read_png(dir / c.shot, shot)) << c.shot;
    ASSERT_GE(shot.width, 640);
    const uint8_t* want = good.data() + 54 + 4 * c.colour;  // blue, green, red
    for (int y = 160; y < 240; y += 13)
      for (int x = 310; x < 390; x += 13) {
        const uint8_t* px = shot.at(x * shot.width / 640, y * shot.height / 480);
        ASSERT_EQ(px[0] * 65536 + px[1] * 256 + px[2], want[2] * 65536 + want[1] * 256 + want[0])
            << c.shot << " at (" << x << "," << y << ")";
      }
  }
  fs::remove_all(dir);
}

}  // namespace
