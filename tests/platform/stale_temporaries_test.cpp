// Start-up's sweep of temporary files that saves killed part way left behind: only our own
// names, only older than a minute, only regular files, and never through a link.
#include "platform/stale_temporaries.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_world.hpp"

namespace sc {
namespace {

namespace fs = std::filesystem;

TEST(stale_temporaries, our_names_are_told_from_a_players_files) {
  struct name_case {
    const char* name;
    bool ours;
  };
  const name_case cases[] = {
      {".planet.txt.0123456789abcdef.tmp", true},
      {".stars.txt.ffffffffffffffff.tmp", true},
      {".x.0123456789abcdef.tmp", true},
      {"planet.txt.0123456789abcdef.tmp", false},    // no leading dot
      {"..0123456789abcdef.tmp", false},             // no file name in it
      {".planet.txt.0123456789ABCDEF.tmp", false},   // we write lower-case hex
      {".planet.txt.0123456789abcde.tmp", false},    // 15 digits
      {".planet.txt.0123456789abcdef.tmp~", false},  // an editor's backup
      {".planet.txt.0123456789abcdeg.tmp", false},
      {"notes.tmp", false},
  };
  for (const name_case& c : cases) EXPECT_EQ(is_our_temporary_name(c.name), c.ours) << c.name;
}

// The browser's file system lives in memory and sets no file times back; the browser build
// does not sweep at start-up.
#if !defined(__EMSCRIPTEN__)
TEST(stale_temporaries, only_old_regular_files_of_ours_are_removed) {
  testing::temp_dir dir;
  const fs::path d(dir.path);
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  auto make = [&](const std::string& name, bool aged) {
    std::ofstream(d / name) << "x";
    if (aged) fs::last_write_time(d / name, old);
  };
  make(".planet.txt.0123456789abcdef.tmp", true);  // killed mid-save long ago
  make(".stars.txt.00000000000000aa.tmp", true);
  make(".guide.txt.1111111111111111.tmp", false);  // another copy saving right now
  make("notes.tmp", true);                         // not ours
  make("planet.txt", true);
  fs::create_directory(d / ".dir.2222222222222222.tmp");
#if !defined(_WIN32)
  // An old folder with our name is left too (Windows sets no times on folders this way).
  fs::last_write_time(d / ".dir.2222222222222222.tmp", old);
  // A link with our name is left, and so is the file it names.
  testing::temp_dir elsewhere;
  const fs::path target = fs::path(elsewhere.path) / "keep.txt";
  std::ofstream(target) << "keep";
  fs::last_write_time(target, old);
  fs::create_symlink(target, d / ".link.3333333333333333.tmp");
#endif
  EXPECT_EQ(remove_stale_temporaries(dir.path), 2);
  EXPECT_FALSE(fs::exists(d / ".planet.txt.0123456789abcdef.tmp"));
  EXPECT_FALSE(fs::exists(d / ".stars.txt.00000000000000aa.tmp"));
  for (const char* kept :
       {".guide.txt.1111111111111111.tmp", "notes.tmp", "planet.txt", ".dir.2222222222222222.tmp"})
    EXPECT_TRUE(fs::exists(d / kept)) << kept;
#if !defined(_WIN32)
  EXPECT_TRUE(fs::is_symlink(d / ".link.3333333333333333.tmp"));
  EXPECT_TRUE(fs::exists(target));
#endif
  EXPECT_EQ(remove_stale_temporaries(dir.path + "no-such-folder/"), 0);
}
#endif

}  // namespace
}  // namespace sc
