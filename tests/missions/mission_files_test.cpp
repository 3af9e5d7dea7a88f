// The files read at start-up: the shipped missions load whole, a teacher's file in the
// per-user folder adds its levels after them, and a bad line there costs only its mission.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "mission_play.hpp"

namespace sc {
namespace {

using testing::mission_play;

std::string example(const std::string& name) {
  std::ifstream in(std::string(SC_EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(mission_files, the_shipped_file_loads_whole_in_three_levels) {
  mission_play p;
  p.start();
  EXPECT_TRUE(p.console.empty()) << p.console.front();
  const mission_book& book = desk(p.w()).book;
  ASSERT_EQ(book.levels.size(), 3u);
  for (const mission_level& l : book.levels) EXPECT_FALSE(l.missions.empty()) << l.title;
}

TEST(mission_files, a_teachers_file_adds_a_level_and_a_bad_line_costs_one_mission) {
  const std::string good = example("teacher/my_missions.txt");
  ASSERT_NE(good.find("mission class_mars"), std::string::npos);
  struct teacher_case {
    std::string text;
    std::size_t missions;  // the teacher's that load
    std::string problem;   // the console line's end, empty for none
  };
  std::string misspelt = good;
  misspelt.replace(misspelt.find("check near Mars 8"), 17, "check near Mras 8");
  const teacher_case cases[] = {
      {good, 2, ""},
      {misspelt, 1, "my_missions.txt:10: no body is called \"Mras\""},
      {"mission red_spot\n", 0, "my_missions.txt:1: the id \"red_spot\" is taken"},
      {std::string(300 * 1024, 'x'), 0, "my_missions.txt (larger than"},
  };
  for (const teacher_case& c : cases) {
    mission_play p;
    {
      std::ofstream out(p.os.join(p.data.path, "my_missions.txt"), std::ios::binary);
      out << c.text;
    }
    p.start();
    const mission_book& book = desk(p.w()).book;
    std::size_t mine = 0;
    for (const mission& m : book.missions) mine += m.id.rfind("class_", 0) == 0 ? 1 : 0;
    EXPECT_EQ(mine, c.missions) << c.problem;
    EXPECT_EQ(book.levels.size(), c.missions > 0 ? 4u : 3u) << c.problem;
    if (c.missions > 0) {
      ASSERT_EQ(book.levels.size(), 4u);
      EXPECT_EQ(book.levels[3].title, "Our class trip");
    }
    if (c.problem.empty()) {
      EXPECT_TRUE(p.console.empty()) << (p.console.empty() ? "" : p.console.front());
    } else {
      ASSERT_EQ(p.console.size(), 1u) << c.problem;
      EXPECT_EQ(p.console[0].rfind("missions: ", 0), 0u) << p.console[0];
      EXPECT_NE(p.console[0].find(c.problem), std::string::npos) << p.console[0];
    }
  }
}

}  // namespace
}  // namespace sc
