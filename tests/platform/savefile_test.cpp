// Safe saves: a complete save replaces the file, a failed one leaves the old
// file as it was and no temporary file behind; devices and pipes are written in
// place; a symbolic link keeps pointing at the saved file.
#include "platform/savefile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/support.h"

namespace fs = std::filesystem;

namespace {

class SaveFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char templ[] = "/tmp/ribsave-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir_ = templ;
    platform::set_save_failure_after(-1);
  }
  void TearDown() override {
    platform::set_save_failure_after(-1);
    fs::remove_all(dir_);
  }
  std::string path(const char* name) const { return dir_ + "/" + name; }
  // Saves `content` to `target` through save_open/save_close; returns save_close's result.
  int save(const std::string& target, const std::string& content) {
    FILE* fp = save_open(target.c_str());
    if (!fp) return -1;
    std::fwrite(content.data(), 1, content.size(), fp);
    return save_close(fp);
  }
  size_t entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }
  std::string dir_;
};

TEST_F(SaveFile, ACompleteSaveReplacesTheFileAndKeepsItsPermissions) {
  std::string p = path("pic.rib");
  ribtest::write_file(p, "the old picture, longer than the new one");
  chmod(p.c_str(), 0640);
  FILE* fp = save_open(p.c_str());
  ASSERT_NE(fp, nullptr);
  EXPECT_EQ(ribtest::read_file(p),
            "the old picture, longer than the new one");  // untouched while saving
  std::fputs("abcdef", fp);
  std::fseek(fp, 0, SEEK_SET);  // writers may go back to patch a header
  std::fputc('X', fp);
  EXPECT_EQ(save_close(fp), 1);
  EXPECT_EQ(ribtest::read_file(p), "Xbcdef");
  struct stat st;
  ASSERT_EQ(stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(entries(), 1u);  // no temporary file left
}

TEST_F(SaveFile, ANewFileIsCreated) {
  EXPECT_EQ(save(path("new.bmp"), "BM"), 1);
  EXPECT_EQ(ribtest::read_file(path("new.bmp")), "BM");
  EXPECT_EQ(entries(), 1u);
}

// The temporary's marks do not push a long name past the system's limit:
// names of up to 255 bytes save, new and over an old file alike.
TEST_F(SaveFile, ANameAtTheSystemsLimitIsSaved) {
  for (size_t length : {240u, 241u, 254u, 255u}) {
    const std::string name(length, 'n');
    EXPECT_EQ(save(path(name.c_str()), "first"), 1) << length;
    EXPECT_EQ(save(path(name.c_str()), "second"), 1) << length;
    EXPECT_EQ(ribtest::read_file(path(name.c_str())), "second") << length;
    fs::remove(path(name.c_str()));
  }
  EXPECT_EQ(entries(), 0u);  // no temporary file left
}

TEST_F(SaveFile, AFailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
  struct Case {
    long fail_after;
    size_t size;
    int saved;
  } cases[] = {{0, 100, 0},   {3, 100, 0},    {99, 100, 0},
               {100, 100, 1}, {5000, 100, 1}, {4096, 70000, 0}};
  for (const Case& c : cases) {
    std::string p = path("keep.rib");
    ribtest::write_file(p, "old");
    platform::set_save_failure_after(c.fail_after);
    EXPECT_EQ(save(p, std::string(c.size, 'n')), c.saved) << "fail after " << c.fail_after;
    platform::set_save_failure_after(-1);
    EXPECT_EQ(ribtest::read_file(p), c.saved ? std::string(c.size, 'n') : "old")
        << "fail after " << c.fail_after;
    EXPECT_EQ(entries(), 1u) << "fail after " << c.fail_after;
  }
}

TEST_F(SaveFile, AFailedSaveOfANewFileLeavesNothing) {
  platform::set_save_failure_after(1);
  EXPECT_EQ(save(path("never.rib"), "abc"), 0);
  EXPECT_EQ(entries(), 0u);
}

TEST_F(SaveFile, AMissingFolderCannotBeSavedInto) {
  EXPECT_EQ(save_open(path("no/such/folder.rib").c_str()), nullptr);
  EXPECT_EQ(save_open(dir_.c_str()), nullptr);  // a folder is not replaced either
  EXPECT_TRUE(fs::is_directory(dir_));
}

TEST_F(SaveFile, AWriteProtectedFileIsNotReplaced) {
  // The folder is open to everyone but the file may not be written: writing it
  // in place would fail, so the rename must not get round the protection.
  std::string p = path("locked.rib");
  ribtest::write_file(p, "protected");
  ASSERT_EQ(chmod(p.c_str(), 0444), 0);
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
  auto attempt = [&]() {
    FILE* fp = save_open(p.c_str());
    if (!fp) return 0;
    std::fputs("overwritten", fp);
    return save_close(fp) == 1 ? 1 : 2;
  };
  int result;
  if (geteuid() != 0) {
    result = attempt();
  } else {
    // Root may write any file; try it as an ordinary user.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(9);
      _exit(attempt());
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    result = WEXITSTATUS(status);
    ASSERT_NE(result, 9) << "cannot become an ordinary user";
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ribtest::read_file(p), "protected");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(SaveFile, ASymlinkIsFollowedAndKept) {
  fs::create_directory(path("real"));
  std::string target = path("real/pic.rib");
  ribtest::write_file(target, "old");
  fs::create_symlink("real/pic.rib", path("link.rib"));
  EXPECT_EQ(save(path("link.rib"), "new"), 1);
  EXPECT_TRUE(fs::is_symlink(path("link.rib")));
  EXPECT_EQ(ribtest::read_file(target), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(path("real")), {}), 1);

  // A link to a file that does not exist yet creates that file.
  fs::create_symlink("real/later.rib", path("dangling.rib"));
  EXPECT_EQ(save(path("dangling.rib"), "made"), 1);
  EXPECT_TRUE(fs::is_symlink(path("dangling.rib")));
  EXPECT_EQ(ribtest::read_file(path("real/later.rib")), "made");
}

// With new files only, whatever is at the name already (a file, a link to a
// file, a link leading nowhere, a device) is neither written through nor
// replaced, and a free name gets a private file; a name taken while the file
// is written fails the save, and the one who took it keeps it.
TEST_F(SaveFile, NewFilesOnlyNeverWriteOverOrThroughAnything) {
  ribtest::write_file(path("target.txt"), "the user's text");
  ribtest::write_file(path("taken.rib"), "older");
  fs::create_symlink(path("target.txt"), path("link.rib"));
  fs::create_symlink(path("nowhere.txt"), path("dangling.rib"));
  struct Case {
    std::string name;
    int result;  // of save(): -1 refused at once
  } cases[] = {
      {path("taken.rib"), -1}, {path("link.rib"), -1}, {path("dangling.rib"), -1},
      {"/dev/null", -1},       {path("new.rib"), 1},
  };
  platform::NewFilesOnly new_files_only;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(save(c.name, "new"), c.result);
  }
  EXPECT_EQ(ribtest::read_file(path("target.txt")), "the user's text");
  EXPECT_EQ(ribtest::read_file(path("taken.rib")), "older");
  EXPECT_FALSE(fs::exists(path("nowhere.txt")));
  EXPECT_EQ(ribtest::read_file(path("new.rib")), "new");
  struct stat st;
  ASSERT_EQ(stat(path("new.rib").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  FILE* fp = save_open(path("later.rib").c_str());
  ASSERT_NE(fp, nullptr);
  fs::create_symlink(path("target.txt"), path("later.rib"));
  std::fputs("new", fp);
  EXPECT_EQ(save_close(fp), 0);
  EXPECT_TRUE(fs::is_symlink(path("later.rib")));
  EXPECT_EQ(ribtest::read_file(path("target.txt")), "the user's text");
  EXPECT_EQ(entries(), 6u) << "a temporary file was left";
}

// Once the guard is gone, saves replace and follow links again.
TEST_F(SaveFile, NewFilesOnlyEndsWithItsGuard) {
  ribtest::write_file(path("pic.rib"), "old");
  { platform::NewFilesOnly new_files_only; }
  EXPECT_EQ(save(path("pic.rib"), "new"), 1);
  EXPECT_EQ(ribtest::read_file(path("pic.rib")), "new");
}

TEST_F(SaveFile, DevicesAreWrittenInPlaceAndNeverReplaced) {
  EXPECT_EQ(save("/dev/null", "discarded"), 1);
  platform::set_save_failure_after(2);
  EXPECT_EQ(save("/dev/null", "discarded"), 0);  // a failed write is reported
  struct stat st;
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(SaveFile, APipeIsWrittenInPlace) {
  std::string fifo = path("pipe.rib");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Without a reader the save fails instead of waiting forever.
  EXPECT_EQ(save_open(fifo.c_str()), nullptr);

  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(save(fifo, "through the pipe"), 1);
  char buf[64] = {};
  ssize_t n = read(reader, buf, sizeof buf - 1);
  close(reader);
  EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), "through the pipe");
  struct stat st;
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(entries(), 1u);
}

}  // namespace

namespace {

TEST_F(SaveFile, StaleTemporariesOfTheSameNameAreRemovedByTheNextSave) {
  ribtest::write_file(path(".pic.rib.saving-a1B2c3"), "killed save");
  ribtest::write_file(path(".pic.rib.saving-zzzzzz"), "another one");
  // Not of the pattern, or of another name: kept.
  ribtest::write_file(path(".pic.rib.saving-toolong1"), "user file");
  ribtest::write_file(path(".other.rib.saving-a1B2c3"), "other picture's");
  fs::create_directory(path(".pic.rib.saving-folder"));
  EXPECT_EQ(save(path("pic.rib"), "new"), 1);
  EXPECT_FALSE(fs::exists(path(".pic.rib.saving-a1B2c3")));
  EXPECT_FALSE(fs::exists(path(".pic.rib.saving-zzzzzz")));
  EXPECT_TRUE(fs::exists(path(".pic.rib.saving-toolong1")));
  EXPECT_TRUE(fs::exists(path(".other.rib.saving-a1B2c3")));
  EXPECT_TRUE(fs::is_directory(path(".pic.rib.saving-folder")));
  EXPECT_EQ(ribtest::read_file(path("pic.rib")), "new");
}

// A temporary file another save is writing is held, and stays: both saves
// of the same name succeed, the later one's bytes last.
TEST_F(SaveFile, ATemporaryAnotherSaveHoldsIsNotRemoved) {
  FILE* first = save_open(path("pic.rib").c_str());
  ASSERT_NE(first, nullptr);
  std::fputs("first", first);
  std::fflush(first);
  ribtest::write_file(path(".pic.rib.saving-a1B2c3"), "killed save");  // held by none
  EXPECT_EQ(save(path("pic.rib"), "second"), 1);
  EXPECT_FALSE(fs::exists(path(".pic.rib.saving-a1B2c3")));
  EXPECT_EQ(entries(), 2u) << "the first save's temporary file went";
  EXPECT_EQ(save_close(first), 1);
  EXPECT_EQ(ribtest::read_file(path("pic.rib")), "first");
  EXPECT_EQ(entries(), 1u);
}

// Writes far larger than the stream's buffer, failing at several points: the
// stream must see each failure as "nothing written", never count past its
// buffer (the sanitizer build catches that).
TEST_F(SaveFile, LargeWritesThatFailPartWayAreReportedWithoutOverrun) {
  const std::string big(200000, 'b');
  for (long limit : {0L, 1L, 4095L, 4096L, 16384L, 65537L, 199999L}) {
    std::string p = path("big.rib");
    ribtest::write_file(p, "old");
    platform::set_save_failure_after(limit);
    FILE* fp = save_open(p.c_str());
    ASSERT_NE(fp, nullptr);
    const size_t n = std::fwrite(big.data(), 1, big.size(), fp);
    EXPECT_LE(n, big.size()) << "limit " << limit;
    EXPECT_EQ(save_close(fp), 0) << "limit " << limit;
    platform::set_save_failure_after(-1);
    EXPECT_EQ(ribtest::read_file(p), "old") << "limit " << limit;
    EXPECT_EQ(entries(), 1u) << "limit " << limit;
  }
}

TEST_F(SaveFile, DiscardingASaveKeepsTheOldFile) {
  std::string p = path("kept.png");
  ribtest::write_file(p, "old");
  FILE* fp = save_open(p.c_str());
  ASSERT_NE(fp, nullptr);
  std::fputs("half a picture", fp);
  save_discard(fp);
  EXPECT_EQ(ribtest::read_file(p), "old");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(SaveFile, BuffersFailWhenTheSeamSaysSo) {
  platform::set_save_buffer_failure_after(2);
  unsigned char* a = save_buffer(10);
  unsigned char* b = save_buffer(10);
  unsigned char* c = save_buffer(10);
  platform::set_save_buffer_failure_after(-1);
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(a[9], 0);  // zeroed
  delete[] a;
  delete[] b;
}

}  // namespace
