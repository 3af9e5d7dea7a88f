// The sounds the buttons ask for: a press and a release per tap on every kind of button, the
// start screen's score, and the autopilot's engaged and arrived, each once per hold.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/sounds.hpp"
#include "ui_world.hpp"

namespace sc {
namespace {

using testing::ui_world;
namespace tw = testing;

int count(const std::vector<std::string>& v, std::string_view s) {
  return int(std::count(v.begin(), v.end(), std::string(s)));
}

TEST(sound_requests, start_screen_plays_its_score_and_a_tap_is_a_press_and_a_release) {
  ui_world u;
  u.t.frames(1);
  EXPECT_EQ(count(u.t.os.sounds, "score " + std::string(sounds::score_start)), 1);
  u.t.os.sounds.clear();
  u.t.press(0, tw::k_starfield_x, tw::k_starfield_y);
  u.t.frames(5);  // held: it keeps growing, but that is still one press
  EXPECT_EQ(count(u.t.os.sounds, sounds::button_press), 1);
  EXPECT_EQ(count(u.t.os.sounds, sounds::button_release), 0);
  u.t.release(0);
  u.t.frames(20);
  EXPECT_EQ(count(u.t.os.sounds, sounds::button_release), 1);
  EXPECT_EQ(count(u.t.os.sounds, sounds::button_press), 1);
}

TEST(sound_requests, autopilot_engages_on_the_press_and_arrives_once_per_hold) {
  ui_world u;
  u.enter_solar_system();
  player_base& ship = u.one<player_base>();
  earth& planet = u.one<earth>();
  u.t.frames(1);
  ship.x = planet.x - 60;
  ship.y = planet.y;
  ship.direction = 0;
  u.t.os.sounds.clear();
  u.t.press(0, tw::k_earth_button_x, tw::k_earth_button_y);
  u.t.frames(1);
  EXPECT_EQ(count(u.t.os.sounds, sounds::autopilot_engaged), 1);
  EXPECT_EQ(count(u.t.os.sounds, sounds::autopilot_arrived), 0);
  // From 60 units the ship closes on six Earth sizes (38.2) by a hundredth of the gap a frame;
  // within half a size of it takes about 150 frames.
  u.t.frames(100);
  EXPECT_EQ(count(u.t.os.sounds, sounds::autopilot_arrived), 0);
  u.t.frames(200);
  EXPECT_EQ(count(u.t.os.sounds, sounds::autopilot_arrived), 1);
  EXPECT_EQ(count(u.t.os.sounds, sounds::autopilot_engaged), 1);
}

}  // namespace
}  // namespace sc
