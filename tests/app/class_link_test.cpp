// The desktop game opens a teacher's set from a file (--missions) and from the link the
// teacher's page makes (--missions-link): the same set kept either way, a damaged link said on
// the console with nothing of it kept, and a file that cannot be read a clear error.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "classroom/set_link.hpp"
#include "game_process.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(class_link, the_same_set_opens_from_a_file_and_from_its_link) {
  const std::string file = std::string(SC_EXAMPLES_DIR) + "/teacher/my_missions.txt";
  const std::string text = read(file);
  ASSERT_FALSE(text.empty());
  const std::string link = "https://school.example/solar/#set=" + set_link_value(text);
  for (const std::vector<std::string>& given :
       {std::vector<std::string>{"--missions", file}, {"--missions-link", link}}) {
    testing::temp_dir dir;
    std::vector<std::string> args{"--headless", "--frames", "3", "--data-dir", dir.path};
    args.insert(args.end(), given.begin(), given.end());
    const auto r = testing::run_game(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("missions:"), std::string::npos) << r.out;
    EXPECT_EQ(read(dir.path + "/class_set.txt"), text) << given[0];
  }
}

TEST(class_link, a_damaged_link_keeps_nothing_and_a_missing_file_is_an_error) {
  testing::temp_dir dir;
  std::string link = "#set=" + set_link_value("level A\n");
  link[link.size() / 2 + 3] ^= 1;
  auto r = testing::run_game(
      {"--headless", "--frames", "3", "--data-dir", dir.path, "--missions-link", link});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("missions: the link's set was not used: This link is damaged."),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(std::ifstream(dir.path + "/class_set.txt").good());
  r = testing::run_game({"--headless", "--frames", "1", "--data-dir", dir.path, "--missions",
                         dir.path + "/none.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("cannot read the mission set"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace sc
