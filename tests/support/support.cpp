/*
 * Decodes palette PNGs into index arrays, and runs the program as a child process while collecting
 * its output and how it ended. A test typically creates a RunDir, hands its path to run_ribpaint,
 * and inspects the files left there before the RunDir is destroyed and deletes them. Folder setup
 * problems are reported to gtest, while PNG and pipe problems come back to the caller as values.
 */
#include "tests/support/support.h"

#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/screen.h"

namespace fs = std::filesystem;

namespace ribtest {

// *image is assigned only after the whole file has been decoded, so a failed read leaves the
// caller's picture as it was.
bool read_png(const std::string& path, PngImage* image, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  FILE* fp = std::fopen(path.c_str(), "rb");
  if (!fp) return fail("cannot open");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(fp);
    return fail("out of memory");
  }
  PngImage result;
  std::vector<png_bytep> rows;
  // libpng reports errors by jumping back here, so the reading calls must come after this point.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(fp);
    return fail("not a readable PNG");
  }
  png_init_io(png, fp);
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(fp);
    return fail("not a palette image");
  }
  // Unpacks 1, 2 and 4 bit pixels to a byte each, so a row takes exactly width bytes: five 4-bit
  // pixels fill 5 bytes, not 3. It must precede png_read_update_info to take effect.
  if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
  png_read_update_info(png, info);
  result.width = static_cast<int>(png_get_image_width(png, info));
  result.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp plte = nullptr;
  int nplte = 0;
  png_get_PLTE(png, info, &plte, &nplte);
  for (int i = 0; i < nplte; ++i)
    result.palette.push_back({plte[i].red, plte[i].green, plte[i].blue});
  // Sized before the row pointers are taken, since a later resize could move the buffer. At width
  // 100, row 2 starts at index 200.
  result.indices.resize(static_cast<size_t>(result.width) * result.height);
  rows.resize(static_cast<size_t>(result.height));
  for (int y = 0; y < result.height; ++y)
    rows[y] = &result.indices[static_cast<size_t>(y) * result.width];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(fp);
  *image = std::move(result);
  return true;
}

RunDir::RunDir(const std::string& label) {
  std::string templ = (fs::temp_directory_path() / ("ribpaint-" + label + "-XXXXXX")).string();
  if (!mkdtemp(templ.data())) {
    ADD_FAILURE() << "cannot create a temporary folder";
    return;
  }
  // Set before the copy, so the destructor also removes a folder that was only partly filled.
  path_ = templ;
  std::error_code ec;
  fs::copy(RIBPAINT_RUN_DIR, path_, fs::copy_options::recursive, ec);
  if (ec) ADD_FAILURE() << "cannot copy " << RIBPAINT_RUN_DIR << ": " << ec.message();
}

RunDir::~RunDir() {
  // The path is empty when the folder could not be created, and then there is nothing to remove.
  if (path_.empty()) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// A file that cannot be opened yields no characters, so it looks the same as an empty one.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

RunResult run_ribpaint(const std::string& dir, const std::vector<std::string>& args,
                       const std::string& script, int timeout_seconds, const SignalWhen& signal) {
  RunResult r;
  std::vector<std::string> argv_s{RIBPAINT_BINARY};
  if (!script.empty()) {
    write_file(dir + "/test.script", script);
    argv_s.push_back("--script");
    argv_s.push_back("test.script");
  }
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  // These pointers refer into argv_s, which must not change from here until execv.
  std::vector<char*> argv;
  for (std::string& s : argv_s) argv.push_back(s.data());
  argv.push_back(nullptr);

  int out_pipe[2], err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) {
    r.err = "cannot create pipes";
    return r;
  }
  pid_t pid = fork();
  if (pid == 0) {
    int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    close(out_pipe[0]);
    close(err_pipe[0]);
    // Both the script name and relative arguments are resolved from this folder. Exit code 126
    // means it could not be entered, 127 that the program could not be started.
    if (chdir(dir.c_str()) != 0) _exit(126);
    // Files the program keeps between runs go to the run's own folder.
    setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The parent must drop its write ends, or the reads below would never see end of file.
  close(out_pipe[1]);
  close(err_pipe[1]);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  bool signal_sent = false;
  int open_fds = 2;
  char buf[4096];
  // Both pipes are drained in one loop, because a child that fills an unread pipe would block.
  while (open_fds > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      r.timed_out = true;
      kill(pid, SIGKILL);
      break;
    }
    bool signal_pending = !signal_sent && signal.number != 0;
    if (signal_pending && access((dir + "/" + signal.when_file).c_str(), F_OK) == 0) {
      kill(pid, signal.number);
      signal_pending = false;
      signal_sent = true;
    }
    // While a signal is pending, poll wakes at least every 20 ms to look for the file again;
    // otherwise it may sleep for all the time left.
    const int wait_ms = signal_pending ? 20 : static_cast<int>(left.count());
    if (poll(fds, 2, std::min(wait_ms, static_cast<int>(left.count()))) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n <= 0) {
        close(fds[i].fd);
        // poll ignores a negative descriptor, so the other stream can go on alone.
        fds[i].fd = -1;
        --open_fds;
      } else {
        (i == 0 ? r.out : r.err).append(buf, static_cast<size_t>(n));
      }
    }
  }
  for (pollfd& f : fds)
    if (f.fd >= 0) close(f.fd);
  int status = 0;
  // Reaps the child and gets its status; a run killed at the timeout normally reports 128 + 9 =
  // 137.
  waitpid(pid, &status, 0);
  if (WIFEXITED(status))
    r.exit_code = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    r.exit_code = 128 + WTERMSIG(status);
  return r;
}

}  // namespace ribtest
