// Replays every file of the regression corpus (tests/regress/<reader>/) and of
// the BMP Suite through the reader it was found with, and sweeps every prefix
// of a small file of each format: no reader may paint outside its frame, leave
// the frame with impossible edges, or (under the sanitizer build) read outside
// a buffer or leak. A file whose name contains ".refused." must also give
// result 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/reader_harness.h"
#include "fuzz/seed_files.h"

namespace fs = std::filesystem;
using ribfuzz::Outcome;
using ribfuzz::Reader;

namespace {

fs::path source_dir() {
#ifdef RIBPAINT_SOURCE_DIR
  return RIBPAINT_SOURCE_DIR;
#else
  return fs::path(__FILE__).parent_path().parent_path().parent_path();
#endif
}

std::vector<uint8_t> slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> files_in(const fs::path& dir) {
  std::vector<fs::path> out;
  if (!fs::is_directory(dir)) return out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// No reader may paint even one column past its frame.
int allowance(Reader) { return 0; }

// Checks the invariants every read must keep; returns a description of the
// first broken one, or an empty string.
std::string broken(const Outcome& out) {
  const rect& r = out.final;
  if (out.stray > 0)
    return std::to_string(out.stray) + " pixels painted outside the frame, first at (" +
           std::to_string(out.first_x) + "," + std::to_string(out.first_y) + ")";
  if (r.top > r.bottom || r.left > r.right || r.top < 0 || r.left < 0 ||
      r.right >= platform::kScreenWidth || r.bottom >= platform::kScreenHeight)
    return "frame left as " + std::to_string(r.left) + "," + std::to_string(r.top) + "-" +
           std::to_string(r.right) + "," + std::to_string(r.bottom);
  return "";
}

Outcome run(Reader reader, const std::vector<uint8_t>& bytes, size_t size) {
  static const std::string path = ribfuzz::scratch_path("ribrobust");
  return ribfuzz::run_reader(reader, bytes.data(), size, path, allowance(reader));
}

struct CorpusDir {
  const char* name;
  Reader reader;
};
const CorpusDir kCorpus[] = {
    {"bmp", Reader::Bmp},
    {"rib_picture", Reader::RibPicture},
    {"rib_canvas", Reader::RibCanvas},
};

TEST(RegressionCorpus, EveryKeptInputReadsSafely) {
  int files = 0;
  for (const CorpusDir& dir : kCorpus) {
    for (const fs::path& file : files_in(source_dir() / "tests/regress" / dir.name)) {
      ++files;
      std::vector<uint8_t> bytes = slurp(file);
      Outcome out = run(dir.reader, bytes, bytes.size());
      EXPECT_EQ(broken(out), "") << file;
      if (file.filename().string().find(".refused.") != std::string::npos) {
        EXPECT_EQ(out.result, 0) << file << " must be refused";
      }
    }
  }
  EXPECT_GT(files, 0) << "no regression corpus under " << source_dir() / "tests/regress";
}

// The BMP Suite's good, questionable and bad files, whole, and every file cut
// at a spread of lengths: every length up to 600 bytes (headers, palettes and
// the first rows), then every 13th.
TEST(BmpSuite, EveryFileAndItsPrefixesReadSafely) {
  fs::path suite = source_dir() / "tests/data/bmpsuite";
  ASSERT_TRUE(fs::is_directory(suite)) << "test data missing: " << suite;
  int files = 0;
  for (const char* sub : {"g", "q", "b"}) {
    for (const fs::path& file : files_in(suite / sub)) {
      ++files;
      std::vector<uint8_t> bytes = slurp(file);
      for (size_t n = 0; n <= bytes.size(); n += (n < 600 ? 1 : 13)) {
        Outcome out = run(Reader::Bmp, bytes, n);
        ASSERT_EQ(broken(out), "") << file << " cut to " << n << " bytes";
      }
      Outcome whole = run(Reader::Bmp, bytes, bytes.size());
      ASSERT_EQ(broken(whole), "") << file;
    }
  }
  EXPECT_GT(files, 20);
}

// Every prefix of a small file of each format, written by the program itself.
struct SweepCase {
  const char* name;
  ribfuzz::Format format;
  Reader reader;
  ribfuzz::Placement at;
};

// Test output names the case instead of printing its bytes.
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class TruncationSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(TruncationSweep, EveryPrefixReadsSafely) {
  const SweepCase& c = GetParam();
  std::string path = ribfuzz::scratch_path("ribsweep-src");
  ribfuzz::write_seed(c.at, true, c.format, path);
  std::vector<uint8_t> bytes = slurp(path);
  fs::remove(path);
  ASSERT_GT(bytes.size(), 19u);
  for (size_t n = 0; n <= bytes.size(); ++n) {
    Outcome out = run(c.reader, bytes, n);
    ASSERT_EQ(broken(out), "") << c.name << " cut to " << n << " of " << bytes.size() << " bytes";
    // A file cut short is never taken for a picture.
    if (n < bytes.size()) {
      ASSERT_EQ(out.result, 0) << c.name << " cut to " << n << " bytes";
    }
  }
  // The whole file is accepted by its own reader.
  EXPECT_EQ(run(c.reader, bytes, bytes.size()).result, 1);
}

INSTANTIATE_TEST_SUITE_P(
    SmallFiles, TruncationSweep,
    ::testing::Values(
        SweepCase{"canvas", ribfuzz::Format::Canvas, Reader::RibCanvas, ribfuzz::kSmallCanvas},
        SweepCase{"icon_canvas", ribfuzz::Format::Canvas, Reader::RibCanvas, ribfuzz::kIconCanvas},
        SweepCase{"picture", ribfuzz::Format::Picture, Reader::RibPicture, ribfuzz::kIconCanvas},
        SweepCase{"bmp", ribfuzz::Format::Bmp, Reader::Bmp, ribfuzz::kSmallCanvas}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
