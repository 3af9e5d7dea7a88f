// What the command line and the files around the game can throw at it: scripts that are not
// files or not scripts, folders that cannot hold the settings, disks that fill up, no display.
// Each must end at once with its status and one clear line, or run on without the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "game_process.hpp"
#include "platform/file_io.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

using env_map = std::map<std::string, std::optional<std::string>>;

struct script_case {
  const char* name;
  std::string (*make)(const std::string& dir);  // the --input argument
  const char* says;
};

void PrintTo(const script_case& c, std::ostream* out) {
  *out << c.name;
}

std::string write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class bad_script : public ::testing::TestWithParam<script_case> {};

TEST_P(bad_script, ends_with_status_2_and_a_short_line) {
  testing::temp_dir dir;
  const std::string input = GetParam().make(dir.path);
  const auto r =
      testing::run_game({"--headless", "--data-dir", dir.path, "--input", input}, {}, 20);
  ASSERT_FALSE(r.timed_out) << "a script that is not a file must never hang the game";
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
  EXPECT_LT(r.err.size(), 400u) << "the line quotes only a little of the input";
  EXPECT_LT(r.seconds, 5);
}

INSTANTIATE_TEST_SUITE_P(
    scripts, bad_script,
    ::testing::Values(
        script_case{"folder", [](const std::string& d) { return d; }, "not a regular file"},
        script_case{"fifo",
                    [](const std::string& d) {
                      const std::string p = d + "fifo";
                      ::mkfifo(p.c_str(), 0600);
                      return p;
                    },
                    "not a regular file"},
        script_case{"dev_zero", [](const std::string&) { return std::string("/dev/zero"); },
                    "not a regular file"},
        script_case{"long_line",
                    [](const std::string& d) {
                      return write(d + "s.txt", "1 key_down Up\n2 key_down " +
                                                    std::string(10 << 20, 'A') + "\n");
                    },
                    ":2: longer than 4096 characters"},
        script_case{"long_key_name",
                    [](const std::string& d) {
                      return write(d + "s.txt", "3 key_down " + std::string(4000, 'K') + "\n");
                    },
                    ":1: unknown key 'KKKK"},
        script_case{"long_ad_value",
                    [](const std::string& d) {
                      return write(d + "s.txt", "3 ad_event 402 " + std::string(4000, 'V') + "\n");
                    },
                    "(4000 characters)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(settings_folder, an_empty_data_dir_is_a_bad_option) {
  const auto r = testing::run_game({"--headless", "--frames", "1", "--data-dir", ""});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--data-dir needs a folder"), std::string::npos) << r.err;
}

TEST(settings_folder, a_missing_data_dir_is_made_and_one_that_cannot_be_is_refused) {
  testing::temp_dir dir;
  const std::string file = write(dir.path + "a-file", "x");
  const std::string fresh = dir.path + "new/deeper/";
  auto r = testing::run_game({"--headless", "--frames", "2", "--data-dir", fresh});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(fresh + "planet.txt")) << r.out;
  EXPECT_EQ(r.out.find("could not write"), std::string::npos) << r.out;
  struct refused {
    std::string dir;
    const char* says;
  };
  for (const refused& c :
       {refused{file, "it is not a folder"}, refused{file + "/below", "cannot make the folder"}}) {
    r = testing::run_game({"--headless", "--frames", "2", "--data-dir", c.dir});
    EXPECT_EQ(r.status, 2) << c.dir;
    EXPECT_NE(r.err.find("--data-dir '" + c.dir + "': " + c.says), std::string::npos) << r.err;
  }
  EXPECT_EQ(read_all(file), "x");
}

// No per-user folder: one line, the settings in memory only, nothing written anywhere else (the
// current folder least of all).
TEST(settings_folder, without_a_per_user_folder_nothing_is_written) {
  testing::temp_dir dir;
  const std::string home_file = write(dir.path + "home-is-a-file", "x");
  const std::string cwd = dir.path + "cwd/";
  std::filesystem::create_directory(cwd);
  const std::string script = write(dir.path + "s.txt",
                                   "2 pointer_down 0 640 410\n4 pointer_up 0\n"
                                   "6 pointer_down 0 640 250\n8 pointer_up 0\n");
  const std::vector<env_map> homes = {
      {{"HOME", home_file}, {"XDG_DATA_HOME", std::nullopt}},
      {{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}},
      {{"HOME", "relative/home"}, {"XDG_DATA_HOME", ""}},
  };
  for (const env_map& env : homes) {
    const std::string old = std::filesystem::current_path();
    std::filesystem::current_path(cwd);
    const auto r = testing::run_game({"--headless", "--frames", "30", "--input", script}, env);
    std::filesystem::current_path(old);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("settings are kept in memory only"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::is_empty(cwd)) << "nothing lands in the current folder";
  }
}

TEST(full_disk, a_trace_that_cannot_be_written_ends_with_status_1) {
  testing::temp_dir dir;
  const auto r = testing::run_game(
      {"--headless", "--frames", "60", "--data-dir", dir.path, "--trace", "/dev/full"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("writing the trace file '/dev/full' failed: No space left on device"),
            std::string::npos)
      << r.err;
}

TEST(full_disk, a_screenshot_that_cannot_be_written_leaves_no_file) {
  testing::temp_dir dir;
  const std::string shot = dir.path + "shot.png";
  // The settings (some 60 bytes) still fit; the PNG does not.
  const auto r = testing::run_game(
      {"--headless", "--frames", "2", "--data-dir", dir.path, "--screenshot", shot}, {}, 120, 4096);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("cannot write the screenshot"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
  for (const auto& e : std::filesystem::directory_iterator(dir.path))
    if (e.path().filename() != k_folder_lock_file) {  // the saves' lock stays, empty
      EXPECT_EQ(e.path().filename(), "planet.txt") << "no cut PNG under any name";
    }
}

// A --screenshot that names a FIFO or a device writes into it; it is never replaced by a file.
TEST(screenshot_target, a_fifo_or_device_is_written_through_and_a_folder_refused) {
  testing::temp_dir dir;
  auto shoot = [&](const std::string& target) {
    return testing::run_game(
        {"--headless", "--frames", "2", "--data-dir", dir.path, "--screenshot", target}, {}, 120);
  };
  auto kind = [](const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
  };
  const std::string fifo = dir.path + "fifo.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  {
    // A reader that gives up after a while, so a game that never writes cannot hang the test.
    std::string got;
    std::thread reader([&] {
      const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
      char buf[65536];
      for (int idle = 0; fd >= 0 && idle < 3000;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
          got.append(buf, static_cast<std::size_t>(n));
          idle = 0;
        } else if (n == 0 && !got.empty()) {
          break;
        } else {
          ++idle;
          ::usleep(10000);
        }
      }
      if (fd >= 0) ::close(fd);
    });
    const auto r = shoot(fifo);
    reader.join();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(got.substr(0, 4), "\x89PNG") << "the picture went through the FIFO";
  }
  EXPECT_EQ(kind(fifo), static_cast<unsigned>(S_IFIFO));
  // No reader: a clear failure at once, not a hang and not a file in its place.
  auto r = shoot(fifo);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("nothing reads from the FIFO"), std::string::npos) << r.err;
  EXPECT_EQ(kind(fifo), static_cast<unsigned>(S_IFIFO));
  r = shoot(dir.path);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("it is a folder"), std::string::npos) << r.err;
  // A full device of our own making in the test's folder (root only): the failure is told and
  // the node stays. Where the folder's file system allows no devices, opening fails instead.
  const std::string full = dir.path + "full";
  if (::mknod(full.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0) {
    r = shoot(full);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("cannot write the screenshot"), std::string::npos) << r.err;
    EXPECT_EQ(kind(full), static_cast<unsigned>(S_IFCHR));
  }
}

TEST(no_display, says_so_and_ends_at_once) {
  testing::temp_dir dir;
  const auto r = testing::run_game({"--data-dir", dir.path, "--frames", "100000"},
                                   {{"DISPLAY", std::nullopt},
                                    {"WAYLAND_DISPLAY", std::nullopt},
                                    {"SDL_VIDEODRIVER", std::nullopt}},
                                   20);
  ASSERT_FALSE(r.timed_out);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no display could be opened"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  EXPECT_LT(r.seconds, 5);
}

TEST(console, each_line_arrives_while_the_game_runs) {
  testing::temp_dir dir;
  testing::game_process game({"--headless", "--frames", "100000000"},
                             {{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}});
  EXPECT_TRUE(game.wait_for_output("kept in memory only", 10))
      << "a console line must not wait for the game to exit";
  game.signal(SIGTERM);
  EXPECT_FALSE(game.finish(30).timed_out);
}

// The content folder with one file swapped for a FIFO, a device or a huge file: the game names
// the file and runs on without it, as for a missing one.
struct content_case {
  const char* name;
  const char* file;
  const char* platform;
};

void PrintTo(const content_case& c, std::ostream* out) {
  *out << c.name;
}

class hostile_content : public ::testing::TestWithParam<content_case> {};

std::string mirror_content(const std::string& into) {
  namespace fs = std::filesystem;
  const fs::path from = SC_CONTENT_DIR;
  for (const auto& e : fs::recursive_directory_iterator(from)) {
    const fs::path rel = fs::relative(e.path(), from);
    if (rel.begin()->string() == "CMakeFiles" || !e.is_regular_file()) continue;
    fs::create_directories(fs::path(into) / rel.parent_path());
    fs::create_symlink(e.path(), fs::path(into) / rel);
  }
  return into;
}

TEST_P(hostile_content, names_the_file_and_runs_on) {
  const content_case c = GetParam();
  testing::temp_dir dir;
  const std::string content = mirror_content(dir.path + "content/");
  for (const char* kind : {"fifo", "device", "huge"}) {
    const std::string path = content + c.file;
    std::filesystem::remove(path);
    if (std::string(kind) == "fifo") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else if (std::string(kind) == "device") {
      ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
    } else {
      std::ofstream(path).close();
      std::filesystem::resize_file(path, 1ull << 32);  // sparse: no disk is used
    }
    const std::string script = write(dir.path + "s.txt",
                                     "10 pointer_down 0 640 250\n"
                                     "12 pointer_up 0\n");
    const std::string data = dir.path + "data/";
    std::filesystem::create_directories(data);
    const auto r =
        testing::run_game({"--headless", "--frames", "40", "--data-dir", data, "--input", script,
                           "--platform", c.platform, "--screenshot", dir.path + "shot.png"},
                          {{"SOLAR_COCKPIT_CONTENT", content}}, 60);
    ASSERT_FALSE(r.timed_out) << kind;
    EXPECT_EQ(r.status, 0) << kind << ": " << r.err;
    EXPECT_NE((r.out + r.err).find(path), std::string::npos) << kind << ": a line names the file\n"
                                                             << r.out << r.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    files, hostile_content,
    ::testing::Values(content_case{"facts", "text/facts.txt", "windows"},
                      content_case{"ads_configuration", "config/ads.json", "android"},
                      content_case{"font", "fonts/CourierPrime-Regular.otf", "windows"},
                      content_case{"image", "images/spr_home.png", "windows"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sc
