// Two copies of the game on one per-user folder (two windows, or a second start while the first
// still runs): each saves what it won and chose without taking back what the other saved.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/value_map.hpp"
#include "game/settings.hpp"
#include "guide/guide_settings.hpp"
#include "mission_play.hpp"

namespace sc {
namespace {

using testing::mission_play;

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Both copies start before either saves, so each holds only what the folder held at first.
struct two_copies {
  mission_play a, b;
  explicit two_copies(const std::string& teacher_file = "") {
    b.os.set_settings_dir(a.data.path);
    if (!teacher_file.empty()) write(a.os.join(a.data.path, "my_missions.txt"), teacher_file);
    a.start();
    b.start();
  }
  std::string file(const char* name) { return a.os.join(a.data.path, name); }
  value_map saved(const char* name) { return value_map::from_text(read(file(name))); }
};

TEST(two_copies, each_keeps_the_stars_it_won_and_the_larger_count_wins) {
  two_copies c;
  award_stars(c.a.w(), c.a.index_of("rings"), k_star_answer);
  award_stars(c.b.w(), c.b.index_of("halley"), k_star_done);
  // b never saw a's answer star: its smaller count must not replace it.
  award_stars(c.b.w(), c.b.index_of("rings"), k_star_done);
  award_stars(c.a.w(), c.a.index_of("red_spot"), k_star_done);
  const value_map m = c.saved("stars.txt");
  EXPECT_EQ(m.find("rings"), k_star_answer) << read(c.file("stars.txt"));
  EXPECT_EQ(m.find("halley"), k_star_done) << read(c.file("stars.txt"));
  EXPECT_EQ(m.find("red_spot"), k_star_done) << read(c.file("stars.txt"));
  // A third copy started now sees all three.
  mission_play third;
  third.os.set_settings_dir(c.a.data.path);
  third.start();
  EXPECT_EQ(desk(third.w()).stars_of(third.index_of("halley")), k_star_done);
  EXPECT_EQ(desk(third.w()).stars_of(third.index_of("rings")), k_star_answer);
}

TEST(two_copies, settings_keep_the_unlock_the_larger_score_and_each_copys_own_choices) {
  two_copies c;
  game_state& a = c.a.gs();
  game_state& b = c.b.gs();
  // b unlocks the hunt, scores and switches the sky off; a, started earlier, quits later with a
  // smaller score and a cockpit of its own.
  b.enable_ufos = 1;
  b.ufo_count = 12;
  b.starfield = 0;
  save_settings(c.b.w());
  a.ufo_count = 3;
  a.cockpit = 2;
  save_settings(c.a.w());
  value_map m = c.saved("planet.txt");
  EXPECT_EQ(m.find("enable_ufos"), 1.0) << read(c.file("planet.txt"));
  EXPECT_EQ(m.find("ufo_count"), 12.0);
  EXPECT_EQ(m.find("starfield"), 0.0) << "a never touched the sky: b's choice stays";
  EXPECT_EQ(m.find("cockpit"), 2.0);
  EXPECT_EQ(m.size(), 4u);
  // A choice changed and changed back is still this copy's latest word.
  a.starfield = 0;
  save_settings(c.a.w());
  a.starfield = 1;
  save_settings(c.a.w());
  EXPECT_EQ(c.saved("planet.txt").find("starfield"), 1.0);
  // And b, which has not touched the cockpit since, leaves a's.
  save_settings(c.b.w());
  m = c.saved("planet.txt");
  EXPECT_EQ(m.find("cockpit"), 2.0) << read(c.file("planet.txt"));
  EXPECT_EQ(m.find("starfield"), 1.0);
  EXPECT_EQ(m.find("ufo_count"), 12.0);
}

TEST(two_copies, guide_choices_made_in_either_copy_are_both_kept) {
  two_copies c;
  c.a.gs().guide.names = true;
  save_guide_settings(c.a.w());
  c.b.gs().guide.easy_reading = true;
  save_guide_settings(c.b.w());
  value_map m = c.saved("guide.txt");
  EXPECT_EQ(m.find("names"), 1.0) << read(c.file("guide.txt"));
  EXPECT_EQ(m.find("easy_reading"), 1.0) << read(c.file("guide.txt"));
  c.a.gs().guide.names = false;
  save_guide_settings(c.a.w());
  m = c.saved("guide.txt");
  EXPECT_EQ(m.find("names"), 0.0) << read(c.file("guide.txt"));
  EXPECT_EQ(m.find("easy_reading"), 1.0) << read(c.file("guide.txt"));
}

TEST(stars_file, stars_of_missions_not_loaded_this_run_are_kept) {
  const std::string teacher = read(std::string(SC_EXAMPLES_DIR) + "/teacher/my_missions.txt");
  std::string stars_path;
  {
    two_copies c(teacher);
    award_stars(c.a.w(), c.a.index_of("class_mars"), k_star_answer);
    stars_path = c.file("stars.txt");
    // The teacher's file cannot be read for one run (here it is gone) and a star is won.
    std::remove(c.a.os.join(c.a.data.path, "my_missions.txt").c_str());
    mission_play next;
    next.os.set_settings_dir(c.a.data.path);
    next.start();
    for (const mission& m : desk(next.w()).book.missions) EXPECT_NE(m.id, "class_mars");
    award_stars(next.w(), next.index_of("rings"), k_star_done);
    // Even with the file unreadable at the moment of saving, what was loaded is kept.
    write(stars_path, "not stars");
    award_stars(next.w(), next.index_of("halley"), k_star_done);
    const value_map m = value_map::from_text(read(stars_path));
    EXPECT_EQ(m.find("class_mars"), k_star_answer) << read(stars_path);
    EXPECT_EQ(m.find("rings"), k_star_done) << read(stars_path);
    EXPECT_EQ(m.find("halley"), k_star_done) << read(stars_path);
  }
}

}  // namespace
}  // namespace sc
