// The installed program: `cmake --install` into a DESTDIR, then the program
// started from folders of every kind, finding its data where it should.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "shell/tables.h"
#include "tests/e2e/layout.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

// An installation under prefix /usr in a DESTDIR of its own.
class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("DESTDIR", dest_.path().c_str(), 1);
    ribtest::RunResult r = ribtest::run_program(
        {"cmake", "--install", RIBPAINT_BUILD_DIR, "--prefix", "/usr"}, dest_.path());
    unsetenv("DESTDIR");
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  }
  void TearDown() override { unsetenv("RIBPAINT_DATA"); }

  std::string installed(const std::string& path) const { return dest_.path() + "/usr/" + path; }
  std::string program() const { return installed("bin/ribpaint"); }

  ribtest::RunDir dest_{"installed", false};
};

TEST_F(Installed, EveryFileGoesToItsPlace) {
  std::vector<std::string> files = {"bin/ribpaint",
                                    "bin/ribtool",
                                    "share/ribpaint/pellimor.rib",
                                    "share/applications/ribpaint.desktop",
                                    "share/icons/hicolor/64x64/apps/ribpaint.png",
                                    "share/mime/packages/ribpaint.xml",
                                    "share/man/man1/ribpaint.1",
                                    "share/man/man1/ribtool.1"};
  for (const std::string& f : files) {
    EXPECT_TRUE(fs::is_regular_file(installed(f))) << f;
    EXPECT_EQ(ribtest::read_file(installed(f)).empty(), false) << f;
  }
  // The data is the run folder's, file for file.
  int icons = 0;
  for (const auto& entry : fs::directory_iterator(std::string(RIBPAINT_RUN_DIR) + "/newicons")) {
    const std::string name = "share/ribpaint/newicons/" + entry.path().filename().string();
    EXPECT_EQ(ribtest::read_file(installed(name)), ribtest::read_file(entry.path().string()))
        << name;
    ++icons;
  }
  // The distinct icons of the three panels.
  std::set<std::string> panel_icons(paintboxitems, paintboxitems + num_of_paintbox_items);
  panel_icons.insert(draftboxitems, draftboxitems + num_of_draftboxitems);
  panel_icons.insert(LineOptions, LineOptions + num_of_lineoptions);
  EXPECT_EQ(icons, static_cast<int>(panel_icons.size()));
  EXPECT_EQ(ribtest::read_file(installed("share/ribpaint/pellimor.rib")),
            ribtest::read_file(std::string(RIBPAINT_RUN_DIR) + "/pellimor.rib"));

  ribtest::PngImage icon;
  ASSERT_TRUE(ribtest::read_png(installed("share/icons/hicolor/64x64/apps/ribpaint.png"), &icon));
  EXPECT_EQ(icon.width, 64);
  EXPECT_EQ(icon.height, 64);

  // The desktop entry opens the MIME type that the MIME description defines.
  const std::string desktop = ribtest::read_file(installed("share/applications/ribpaint.desktop"));
  const std::string mime = ribtest::read_file(installed("share/mime/packages/ribpaint.xml"));
  EXPECT_NE(desktop.find("\nExec=ribpaint %f\n"), std::string::npos) << desktop;
  EXPECT_NE(desktop.find("\nIcon=ribpaint\n"), std::string::npos) << desktop;
  EXPECT_NE(desktop.find("\nMimeType=application/x-ribpaint;image/bmp;image/png;\n"),
            std::string::npos);
  EXPECT_NE(mime.find("<mime-type type=\"application/x-ribpaint\">"), std::string::npos) << mime;
  EXPECT_NE(mime.find("<glob pattern=\"*.rib\"/>"), std::string::npos) << mime;
}

// A drawing saved from a folder with no data of the program's: the icons come
// from the installation, the saved file and the scratch images stay in the
// folder, and nothing is written into the installation.
TEST_F(Installed, RunsFromAnotherFolderWithItsFilesThere) {
  ribtest::RunDir work("elsewhere", false);
  const auto data_before = ribtest::run_program({"ls", "-lR", installed("share/ribpaint")}, "/");
  const std::string script = std::string(kStart) + colour(4) + tool(3) + drag(150, 100, 260, 180) +
                             "shot drawn.png\n" + save_bmp("bar.bmp") + kQuit;
  ribtest::RunResult r = ribtest::run_ribpaint_binary(program(), work.path(), {}, script);
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_TRUE(fs::exists(work.file("bar.bmp")));
  EXPECT_EQ(ribtest::run_program({"ls", "-lR", installed("share/ribpaint")}, "/").out,
            data_before.out);

  // The same drawing made by the build in its run folder looks the same.
  ribtest::RunDir run("beside-data");
  ASSERT_EQ(ribtest::run_ribpaint(run.path(), {}, script).exit_code, 0);
  ribtest::PngImage there, here;
  ASSERT_TRUE(ribtest::read_png(work.file("drawn.png"), &there));
  ASSERT_TRUE(ribtest::read_png(run.file("drawn.png"), &here));
  EXPECT_EQ(there.indices, here.indices);
  EXPECT_EQ(ribtest::read_file(work.file("bar.bmp")), ribtest::read_file(run.file("bar.bmp")));
}

// Which data folder a start uses, told by the missing icon it stops at.
TEST_F(Installed, TheCurrentFolderComesFirstThenRibpaintDataThenTheInstallation) {
  ribtest::RunDir lacking("lacking-icon");
  ASSERT_TRUE(fs::remove(lacking.file("newicons/thin.rib")));
  ribtest::RunDir empty("empty", false);
  const struct {
    std::string label;
    const ribtest::RunDir* folder;
    const char* data;  // RIBPAINT_DATA, or null
    int exit_code;
    std::string out;  // standard output, "" for any
  } cases[] = {
      // A folder with newicons/ is used even with an installation and
      // RIBPAINT_DATA, so its missing icon stops the start.
      {"newicons here", &lacking, "", 1,
       "Locating Icon files...\nerror finding file newicons/thin.rib\n"},
      {"newicons here, RIBPAINT_DATA", &lacking, RIBPAINT_RUN_DIR, 1,
       "Locating Icon files...\nerror finding file newicons/thin.rib\n"},
      {"no newicons, RIBPAINT_DATA lacking an icon", &empty, "lacking", 1, ""},
      {"no newicons, RIBPAINT_DATA", &empty, RIBPAINT_RUN_DIR, 0, ""},
      {"no newicons", &empty, nullptr, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    unsetenv("RIBPAINT_DATA");
    std::string data = c.data ? c.data : "";
    if (data == "lacking") data = lacking.path();
    if (c.data) setenv("RIBPAINT_DATA", data.c_str(), 1);
    ribtest::RunResult r =
        ribtest::run_ribpaint_binary(program(), c.folder->path(), {}, std::string(kStart) + kQuit);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    if (!c.out.empty()) {
      EXPECT_EQ(r.out, c.out);
    }
    if (data == lacking.path()) {
      EXPECT_NE(r.out.find("error finding file " + lacking.path() + "/newicons/thin.rib\n"),
                std::string::npos)
          << r.out;
    }
  }
}

// The installed tree works wherever it is put: nothing in it depends on the
// prefix it was installed for.
TEST_F(Installed, AMovedInstallationStillFindsItsData) {
  ribtest::RunDir moved("moved", false);
  fs::rename(dest_.path() + "/usr", moved.path() + "/opt");
  ribtest::RunDir work("moved-run", false);
  ribtest::RunResult r = ribtest::run_ribpaint_binary(moved.path() + "/opt/bin/ribpaint",
                                                      work.path(), {}, std::string(kStart) + kQuit);
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
}

}  // namespace
