// The settings file: round trip, missing and broken files, and failed writes.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/settings.hpp"
#include "platform/file_io.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

// The bits of a real (std::bit_cast is missing from the browser build's library).
std::uint64_t bits_of(double v) {
  std::uint64_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void spit(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

struct settings_fixture : ::testing::Test {
  testing::temp_dir dir;
  testing::test_world t;
  settings_fixture() { t.os.set_settings_dir(dir.path); }
  std::string file() const { return dir.path + "planet.txt"; }
  void set(double ufos, double star, double cockpit, double count) {
    t.gs.enable_ufos = ufos;
    t.gs.starfield = star;
    t.gs.cockpit = cockpit;
    t.gs.ufo_count = count;
  }
};

TEST_F(settings_fixture, round_trip_keeps_every_bit) {
  const double odd = 0.1 + 0.2;  // not representable as a short decimal
  set(1, 0, 7, 345.0000000000001);
  t.gs.cockpit = odd;
  save_settings(t.w);
  const std::string text = slurp(file());
  EXPECT_EQ(text.find('\n'), std::string::npos) << "one line without a line end";
  set(0, 1, 0, 0);
  load_settings(t.w);
  EXPECT_EQ(bits_of(t.gs.cockpit), bits_of(odd));
  EXPECT_EQ(bits_of(t.gs.ufo_count), bits_of(345.0000000000001));
  EXPECT_EQ(t.gs.enable_ufos, 1);
  EXPECT_EQ(t.gs.starfield, 0);
}

TEST_F(settings_fixture, file_contents_and_what_loading_keeps) {
  struct row {
    const char* content;
    double ufos, star, cockpit, count;  // after loading into (0, 1, 0, 0)
  };
  const row rows[] = {
      {R"({"starfield":0})", 0, 0, 0, 0},
      {R"({"cockpit":3,"bogus":9,"ufo_count":12})", 0, 1, 3, 12},
      {"", 0, 1, 0, 0},
      {"not a map at all", 0, 1, 0, 0},
      {"{\"starfield\":0", 0, 1, 0, 0},  // truncated
      {"\x01\x02\xff\xfe", 0, 1, 0, 0},  // binary
      {"{\"starfield\":\"zero\"}", 0, 1, 0, 0},
      {"{\"cockpit\":2}\n{\"cockpit\":5}", 0, 1, 2, 0},  // only the first line counts
      // A number too large for a real loses only its own key; the keys that parse are kept.
      {R"({"starfield":0,"cockpit":1e999})", 0, 0, 0, 0},
      {R"({"cockpit":-1e999,"ufo_count":7,"enable_ufos":1})", 1, 1, 0, 7},
      {R"({"ufo_count":1e308,"starfield":1e-999})", 0, 0, 0, 1e308},
      {R"({"na\"me":1e999,"cockpit":4})", 0, 1, 4, 0},
  };
  for (const row& r : rows) {
    spit(file(), r.content);
    set(0, 1, 0, 0);
    load_settings(t.w);
    EXPECT_EQ(t.gs.enable_ufos, r.ufos) << r.content;
    EXPECT_EQ(t.gs.starfield, r.star) << r.content;
    EXPECT_EQ(t.gs.cockpit, r.cockpit) << r.content;
    EXPECT_EQ(t.gs.ufo_count, r.count) << r.content;
  }
}

TEST_F(settings_fixture, missing_file_changes_nothing_and_unknown_keys_are_not_written_back) {
  set(0, 1, 0, 0);
  load_settings(t.w);
  EXPECT_EQ(t.gs.starfield, 1);
  spit(file(), R"({"starfield":0,"extra":5})");
  load_settings(t.w);
  save_settings(t.w);
  EXPECT_EQ(slurp(file()), R"({"enable_ufos":0.0,"starfield":0.0,"cockpit":0.0,"ufo_count":0.0})");
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// A file-size limit is how a test fills the disk; Windows and the browser have none, and their
// writers' failures are covered by the missing folder below.
TEST_F(settings_fixture, failed_write_leaves_old_file_and_logs_once_with_the_reason) {
  set(1, 1, 2, 3);
  save_settings(t.w);
  const std::string before = slurp(file());
  // A file-size limit makes every write fail part way, even for root: the closest a test gets
  // to a disk filling up under the save.
  struct sigaction ignore {
  }, old_action{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &old_action);
  rlimit old_limit{};
  ::getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  set(0, 0, 9, 9);
  save_settings(t.w);
  save_settings(t.w);
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  ::sigaction(SIGXFSZ, &old_action, nullptr);
  EXPECT_EQ(slurp(file()), before);
  ASSERT_EQ(t.console.size(), 1u) << "a failing save is reported once, not every frame";
  EXPECT_NE(t.console[0].find(std::strerror(EFBIG)), std::string::npos)
      << "the line says why: " << t.console[0];
  EXPECT_EQ(t.gs.cockpit, 9) << "the state in memory is untouched";
  for (const auto& e : std::filesystem::directory_iterator(dir.path))
    if (e.path().filename() != k_folder_lock_file) {  // the saves' lock stays, empty
      EXPECT_EQ(e.path().filename(), "planet.txt") << "no temporary file is left behind";
    }
  save_settings(t.w);
  load_settings(t.w);
  EXPECT_EQ(t.gs.cockpit, 9) << "saving works again once the obstacle is gone";
}
#endif

TEST_F(settings_fixture, save_into_a_missing_folder_fails_quietly) {
  t.os.set_settings_dir(dir.path + "no/such/folder/");
  save_settings(t.w);
  EXPECT_EQ(t.console.size(), 1u);
}

}  // namespace
}  // namespace sc
