// Where the settings live: the XDG rules for the per-user folder, and no folder at all when it
// cannot be made.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/run_options.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

TEST(per_user_folder, follows_the_xdg_rules) {
  testing::temp_dir dir;
  const std::string home = dir.path + "home", xdg = dir.path + "xdg";
  std::filesystem::create_directory(home);
  const std::string in_home = home + "/.local/share/Solar Cockpit/solar-cockpit/";
  const std::string in_xdg = xdg + "/Solar Cockpit/solar-cockpit/";
  struct row {
    const char* name;
    std::optional<std::string> xdg;
    std::string expected;
  };
  const row rows[] = {
      {"unset", std::nullopt, in_home},
      {"empty counts as unset", "", in_home},
      {"relative is ignored", "relative/xdg", in_home},
      {"absolute is used", xdg, in_xdg},
  };
  for (const row& r : rows) {
    std::string why;
    EXPECT_EQ(per_user_folder(r.xdg ? r.xdg->c_str() : nullptr, home.c_str(), why), r.expected)
        << r.name << ": " << why;
    EXPECT_TRUE(std::filesystem::is_directory(r.expected)) << r.name << ": made when missing";
  }
  EXPECT_FALSE(std::filesystem::exists("relative")) << "nothing made in the current folder";
}

TEST(per_user_folder, is_empty_with_the_reason_when_it_cannot_be_made) {
  testing::temp_dir dir;
  const std::string home_file = dir.path + "file";
  std::ofstream(home_file) << "x";
  struct row {
    const char* name;
    const char* xdg;
    const char* home;
    const char* why;
  };
  const row rows[] = {
      {"no HOME", nullptr, nullptr, "neither XDG_DATA_HOME nor HOME"},
      {"empty HOME", "", "", "neither XDG_DATA_HOME nor HOME"},
      {"relative HOME", nullptr, "home", "neither XDG_DATA_HOME nor HOME"},
      {"HOME a file", nullptr, home_file.c_str(), "file/ is not a folder"},
  };
  for (const row& r : rows) {
    std::string why;
    EXPECT_EQ(per_user_folder(r.xdg, r.home, why), "") << r.name;
    EXPECT_NE(why.find(r.why), std::string::npos) << r.name << ": " << why;
  }
}

TEST(per_user_folder, is_empty_under_an_unwritable_home) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder: no unwritable HOME";
  testing::temp_dir dir;
  const std::string locked = dir.path + "locked";
  std::filesystem::create_directory(locked);
  ::chmod(locked.c_str(), 0500);
  std::string why;
  EXPECT_EQ(per_user_folder(nullptr, locked.c_str(), why), "");
  EXPECT_NE(why.find("Permission denied"), std::string::npos) << why;
  ::chmod(locked.c_str(), 0700);
}

}  // namespace
}  // namespace sc
