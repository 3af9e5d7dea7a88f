// The one file layer: replacing a file against other writers, planted symlinks and a player's
// chmod, and reading only regular files within a limit.
#include "platform/file_io.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_world.hpp"

namespace sc {
namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
  std::sort(out.begin(), out.end());
  return out;
}

// Two copies of the game saving into one folder: every read sees one writer's whole content.
TEST(replace_file_atomically, two_writers_never_tear_the_file) {
  testing::temp_dir dir;
  const std::string path = dir.path + "planet.txt";
  // Contents large enough that one writer's write is still under way when the other renames.
  const std::string a(256 * 1024, 'a'), b(4096, 'b');
  std::string why;
  ASSERT_TRUE(replace_file_atomically(path, a, why)) << why;
  std::vector<pid_t> writers;
  for (const std::string* content : {&a, &b}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      std::string e;
      for (int i = 0; i < 300; ++i)
        if (!replace_file_atomically(path, *content, e)) std::_Exit(1);
      std::_Exit(0);
    }
    writers.push_back(pid);
  }
  int reads = 0, torn = 0;
  std::vector<int> status(writers.size(), -1);
  auto running = [&] {
    bool any = false;
    for (std::size_t i = 0; i < writers.size(); ++i) {
      if (status[i] != -1) continue;
      int st = 0;
      if (::waitpid(writers[i], &st, WNOHANG) == writers[i])
        status[i] = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
      else
        any = true;
    }
    return any;
  };
  while (running()) {
    const std::string seen = slurp(path);
    ++reads;
    if (seen != a && seen != b) ++torn;
  }
  for (int st : status) EXPECT_EQ(st, 0) << "a save must not fail because another one runs";
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_GT(reads, 10);
  EXPECT_EQ(names_in(dir.path), std::vector<std::string>{"planet.txt"})
      << "each writer cleans up after itself";
}

// A symlink planted where the game writes (its old temporary names, or the file itself) is
// never written through: the link's target keeps its content.
TEST(replace_file_atomically, never_writes_through_a_planted_symlink) {
  for (const char* planted : {"planet.txt.tmp", "window.json.tmp", "planet.txt"}) {
    testing::temp_dir dir;
    const std::string victim = dir.path + "victim";
    std::ofstream(victim) << "precious";
    const std::string link = dir.path + planted;
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    const std::string target =
        dir.path + (std::string(planted).rfind("window", 0) == 0 ? "window.json" : "planet.txt");
    std::string why;
    EXPECT_TRUE(replace_file_atomically(target, "new", why)) << planted << ": " << why;
    EXPECT_EQ(slurp(victim), "precious") << planted;
    EXPECT_EQ(slurp(target), "new") << planted;
    struct stat st {};
    ASSERT_EQ(::lstat(target.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << planted << ": the file is the game's own now";
  }
}

TEST(replace_file_atomically, keeps_the_mode_of_an_existing_file) {
  testing::temp_dir dir;
  const std::string path = dir.path + "planet.txt";
  std::string why;
  const mode_t old_mask = ::umask(022);
  ASSERT_TRUE(replace_file_atomically(path, "one", why)) << why;
  ::umask(old_mask);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u) << "a new file is readable as any saved file";
  for (mode_t mode : {0600u, 0640u, 0444u}) {
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_TRUE(replace_file_atomically(path, "two", why)) << why;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode);
    EXPECT_EQ(slurp(path), "two");
  }
}

TEST(replace_file_atomically, a_failure_gives_the_system_reason_and_leaves_nothing) {
  testing::temp_dir dir;
  std::string why;
  EXPECT_FALSE(replace_file_atomically(dir.path + "no/such/planet.txt", "x", why));
  EXPECT_NE(why.find(std::strerror(ENOENT)), std::string::npos) << why;
  // A folder at the file's name: the content is written, the rename is refused.
  fs::create_directory(dir.path + "planet.txt");
  fs::create_directory(dir.path + "planet.txt/inside");
  why.clear();
  EXPECT_FALSE(replace_file_atomically(dir.path + "planet.txt", "x", why));
  EXPECT_NE(why.find("cannot replace the file"), std::string::npos) << why;
  EXPECT_EQ(names_in(dir.path), std::vector<std::string>{"planet.txt"}) << "no temporary left";
}

struct read_case {
  const char* name;
  std::string (*make)(const std::string& dir);
  const char* why;
};

void PrintTo(const read_case& c, std::ostream* out) {
  *out << c.name;
}

class read_refused : public ::testing::TestWithParam<read_case> {};

TEST_P(read_refused, at_once_with_the_reason) {
  testing::temp_dir dir;
  const std::string path = GetParam().make(dir.path);
  std::string out = "unchanged", why;
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(read_regular_file(path, 1 << 20, out, why));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
  EXPECT_EQ(out, "unchanged");
  EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
}

INSTANTIATE_TEST_SUITE_P(
    files, read_refused,
    ::testing::Values(
        read_case{"missing", [](const std::string& d) { return d + "none"; }, "No such file"},
        read_case{"folder", [](const std::string& d) { return d; }, "not a regular file"},
        read_case{"fifo",
                  [](const std::string& d) {
                    const std::string p = d + "fifo";
                    ::mkfifo(p.c_str(), 0600);
                    return p;
                  },
                  "not a regular file"},
        read_case{"device", [](const std::string&) { return std::string("/dev/zero"); },
                  "not a regular file"},
        read_case{"symlink_to_device",
                  [](const std::string& d) {
                    const std::string p = d + "link";
                    ::symlink("/dev/urandom", p.c_str());
                    return p;
                  },
                  "not a regular file"},
        read_case{"huge",
                  [](const std::string& d) {
                    const std::string p = d + "huge";
                    const int fd = ::open(p.c_str(), O_CREAT | O_WRONLY, 0600);
                    // Sparse: a gigabyte that costs no disk.
                    if (fd >= 0 && ::ftruncate(fd, 1ll << 30) == 0) ::close(fd);
                    return p;
                  },
                  "larger than 1048576 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(read_regular_file, reads_a_file_within_the_limit_whole) {
  testing::temp_dir dir;
  const std::string content = std::string("line\n\0binary", 12) + std::string(5000, 'z');
  std::ofstream(dir.path + "f", std::ios::binary) << content;
  std::string out, why;
  ASSERT_TRUE(read_regular_file(dir.path + "f", content.size(), out, why)) << why;
  EXPECT_EQ(out, content);
  EXPECT_FALSE(read_regular_file(dir.path + "f", content.size() - 1, out, why));
}

}  // namespace
}  // namespace sc
