// The time scale's sounds: a rising tone for each faster tier it enters, from the buttons or
// the keys, and the halt; slowing down within or across tiers says nothing.
#include <gtest/gtest.h>

#include "anim/tween.hpp"
#include "game/sounds.hpp"
#include "ship/player.hpp"
#include "ship/time/time_parent.hpp"
#include "ship/time_sound.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

constexpr double k_fwd_x = 1200, k_fwd_y = 56;

struct time_world : testing::test_world {
  time_world() : testing::test_world(screens(), "rm_boot") {
    tween_init(w, 250);
    w.goto_screen("rm_test");
    frames(1);
    os.sounds.clear();
  }
  static std::vector<screen_def> screens() {
    screen_def boot{"rm_boot", 1280, 800, 30, {}};
    screen_def s{"rm_test", 1280, 800, 30, {}};
    s.entries.push_back({&make_entity<player>, 640, 400, {}});
    s.entries.push_back({&make_entity<time_forward>, k_fwd_x, k_fwd_y, {1, 1, -100}});
    return {boot, s};
  }
  // The time sounds asked for so far, in order.
  std::vector<std::string> time_sounds() const {
    std::vector<std::string> out;
    for (const std::string& s : os.sounds)
      if (s.starts_with("snd_time")) out.push_back(s);
    return out;
  }
};

TEST(time_sound, tiers_by_magnitude_either_way) {
  struct row {
    double scale;
    int tier;
  };
  for (const row& r : {row{0, 0}, row{1e-14, 0}, row{0.001, 1}, row{0.006, 2}, row{-0.1, 2},
                       row{0.14, 3}, row{-1.39, 3}, row{1.4, 4}, row{-500, 4}})
    EXPECT_EQ(time_tier(r.scale), r.tier) << r.scale;
}

TEST(time_sound, holding_the_button_rises_through_the_tiers_once_each) {
  time_world t;
  t.press(0, k_fwd_x, k_fwd_y);
  // The finger hears its hold taken at once, not seconds later.
  t.frames(10);
  EXPECT_EQ(t.time_sounds(), std::vector<std::string>{std::string(sounds::time_faster[0])});
  t.frames(590);
  ASSERT_GT(t.gs.time_scale, 1.4);
  const std::vector<std::string> expected = {std::string(sounds::time_faster[0]),
                                             std::string(sounds::time_faster[1]),
                                             std::string(sounds::time_faster[2])};
  EXPECT_EQ(t.time_sounds(), expected);
}

TEST(time_sound, zero_halts_and_a_key_from_halt_enters_the_first_tier) {
  time_world t;
  t.key_down(key::num0);
  t.frames(1);
  t.key_up(key::num0);
  t.frames(1);
  EXPECT_EQ(t.time_sounds(), std::vector<std::string>{std::string(sounds::time_halt)});
  t.key_down(key::l);
  t.frames(3);
  t.key_up(key::l);
  t.frames(1);
  const std::vector<std::string> expected = {std::string(sounds::time_halt),
                                             std::string(sounds::time_faster[0])};
  EXPECT_EQ(t.time_sounds(), expected);
  // Halting an already halted clock, or setting a slower scale, is silent.
  t.os.sounds.clear();
  t.gs.time_scale = 1;
  t.key_down(key::num1);
  t.frames(1);
  EXPECT_TRUE(t.time_sounds().empty());
}

}  // namespace
}  // namespace sc
