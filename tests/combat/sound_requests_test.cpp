// The sounds that shots and hits ask the platform for, and the fact panel's reading: it starts
// with the panel, a new fact replaces it, and it reads to its end after the panel has faded.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat_world.hpp"
#include "game/sounds.hpp"
#include "platform/reading_name.hpp"

namespace sc {
namespace {

using namespace testing;

int count(const std::vector<std::string>& v, std::string_view s) {
  return int(std::count(v.begin(), v.end(), std::string(s)));
}

TEST(sound_requests, the_ship_starts_the_solar_system_score_and_its_removal_stops_a_reading) {
  combat_world t;
  EXPECT_EQ(count(t.os.sounds, "score " + std::string(sounds::score_solar_system)), 1);
  t.os.sounds.clear();
  t.w.destroy(t.ship());
  EXPECT_EQ(t.os.sounds, std::vector<std::string>{"stop reading"});
}

TEST(sound_requests, leaving_the_screen_while_a_fact_is_read_stops_the_reading) {
  combat_world t;
  t.body(100, 100, 6.371, "Earth");
  t.bullet_at<bullet_info>(100, 100);
  t.frames(1);
  ASSERT_FALSE(t.ship().text.empty());
  t.os.sounds.clear();
  t.w.goto_screen("rm_boot");
  t.frames(1);
  EXPECT_EQ(count(t.os.sounds, "stop reading"), 1);
}

TEST(sound_requests, each_shoot_button_fires_with_its_own_sound_and_a_press) {
  struct row {
    double x, y;
    std::string_view sound;
  };
  for (const row& r : {row{k_enlarge_x, k_enlarge_y, sounds::shot_enlarge},
                       row{k_shrink_x, k_shrink_y, sounds::shot_shrink},
                       row{k_info_x, k_info_y, sounds::shot_info}}) {
    combat_world t;
    t.os.sounds.clear();
    t.press(0, r.x, r.y);
    t.frames(1);
    EXPECT_EQ(count(t.os.sounds, r.sound), 1) << r.sound;
    EXPECT_EQ(count(t.os.sounds, sounds::button_press), 1) << r.sound;
    // Held for a second: one shot, and the button's shrink back sounds its release once.
    t.frames(30);
    EXPECT_EQ(count(t.os.sounds, r.sound), 1) << r.sound;
    EXPECT_EQ(count(t.os.sounds, sounds::button_release), 1) << r.sound;
  }
}

TEST(sound_requests, each_hit_sounds_what_it_does_to_the_body) {
  combat_world t;
  t.body(100, 100, 6.371, "Earth");
  t.os.sounds.clear();
  t.bullet_at<bullet_enlarge>(100, 100);
  t.frames(1);
  EXPECT_EQ(t.os.sounds, std::vector<std::string>{std::string(sounds::hit_enlarge)});
  t.os.sounds.clear();
  t.bullet_at<bullet_shrink>(100, 100);
  t.frames(1);
  EXPECT_EQ(t.os.sounds, std::vector<std::string>{std::string(sounds::hit_shrink)});
  // At the shrink floor the hit changes nothing, so it says nothing either.
  t.body(300, 300, 2, "Pluto");
  t.os.sounds.clear();
  t.bullet_at<bullet_shrink>(300, 300);
  t.frames(1);
  EXPECT_TRUE(t.os.sounds.empty());
}

TEST(sound_requests, an_info_hit_reads_its_fact_until_a_new_one_even_after_the_fade) {
  combat_world t;
  t.body(100, 100, 6.371, "Earth");
  t.os.sounds.clear();
  t.bullet_at<bullet_info>(100, 100);
  t.frames(1);
  const std::string first = t.ship().text;
  ASSERT_FALSE(first.empty());
  const std::vector<std::string> expected = {std::string(sounds::hit_info),
                                             std::string(sounds::fact_panel),
                                             "read " + reading_file(first)};
  EXPECT_EQ(t.os.sounds, expected);

  t.frames(100);
  t.os.sounds.clear();
  t.bullet_at<bullet_info>(100, 100);
  t.frames(1);
  const std::string second = t.ship().text;
  ASSERT_NE(second, first);
  EXPECT_EQ(t.os.sounds.back(), "read " + reading_file(second));
  EXPECT_NE(reading_file(second), reading_file(first));

  // The panel shows for 330 frames after the hit's frame; a long fact is read on after it has
  // gone (cut off, its last sentence would be lost to a child who cannot read it).
  t.os.sounds.clear();
  t.frames(400);
  ASSERT_LT(t.ship().alarm[0], 1) << "the panel has faded";
  EXPECT_EQ(count(t.os.sounds, "stop reading"), 0);
  EXPECT_EQ(count(t.os.sounds, "reading unseen"), 1);
}

}  // namespace
}  // namespace sc
