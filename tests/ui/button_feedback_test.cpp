// The shared press feedback as the buttons show it: the shape of a tap's animation, the
// pressed flag across slides, taps and long holds, second fingers, and the planet buttons'
// refusal of a press while they shrink.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "anim/easing.hpp"
#include "game/sounds.hpp"
#include "ui_world.hpp"

namespace sc {
namespace {

using testing::ui_world;
namespace tw = testing;

// The scale at the end of each frame from the press on, until it has been at rest for a while.
std::vector<double> scales_after_tap(ui_world& u, entity& b, double px, double py, int dev) {
  std::vector<double> out;
  u.t.press(dev, px, py);
  u.t.frames(1);
  out.push_back(b.image_xscale);
  u.t.release(dev);
  for (int i = 0; i < 25; ++i) {
    u.t.frames(1);
    out.push_back(b.image_xscale);
  }
  return out;
}

TEST(button_feedback, a_tap_grows_for_three_updates_and_shrinks_for_fifteen_onto_the_rest) {
  struct row {
    const char* name;
    double factor;
    bool raises;
    bool solar;
    int dev;  // home taken by a second finger, which animates it without leaving
    double px, py;
    entity& (*get)(ui_world&);
  };
  const row rows[] = {
      {"button_starfield", 1.2, false, false, 0, tw::k_starfield_x, tw::k_starfield_y,
       [](ui_world& u) -> entity& { return u.one<button_starfield>(); }},
      {"home", 1.5, false, true, 1, tw::k_home_x, tw::k_home_y,
       [](ui_world& u) -> entity& { return u.one<home>(); }},
      {"button_earth", 2, true, true, 0, tw::k_earth_button_x, tw::k_earth_button_y,
       [](ui_world& u) -> entity& { return u.one<button_earth>(); }},
  };
  const double rest = 0.7;  // the shrink must land on this exactly, not just near it
  for (const row& r : rows) {
    ui_world u(rest);
    if (r.solar) u.enter_solar_system();
    entity& b = r.get(u);
    const double depth_before = b.depth;
    const std::vector<double> got = scales_after_tap(u, b, r.px, r.py, r.dev);

    // Where the first update falls depends on the button's place relative to the controller
    // in the step order; the shape after it does not.
    std::size_t first = 0;
    while (first < got.size() && got[first] == rest) ++first;
    ASSERT_LT(first, 2u) << r.name;
    const double top = rest * r.factor;
    std::vector<double> want = {EaseLinear(rest, top - rest, 1, 3),
                                EaseLinear(rest, top - rest, 2, 3)};
    // The grow's third update ends it; the shrink's first update follows in the same update.
    for (int t = 1; t <= 15; ++t) want.push_back(EaseCubicOut(top, rest - top, t, 15));
    for (std::size_t i = 0; i < want.size(); ++i)
      EXPECT_NEAR(got[first + i], want[i], 1e-12) << r.name << " update " << i;
    for (std::size_t i = first + want.size(); i < got.size(); ++i)
      EXPECT_EQ(got[i], rest) << r.name << " frame " << i;
    EXPECT_EQ(b.image_yscale, rest) << r.name;
    EXPECT_EQ(b.depth, r.raises ? k_depth_rest : depth_before) << r.name;
  }
}

TEST(button_feedback, planet_button_rises_while_animating_and_returns_after_the_shrink) {
  ui_world u;
  u.enter_solar_system();
  auto& b = u.one<button_earth>();
  b.depth = -100;
  u.t.press(0, tw::k_earth_button_x, tw::k_earth_button_y);
  u.t.frames(1);
  EXPECT_EQ(b.depth, k_depth_raised);
  u.t.release(0);
  u.t.frames(10);
  EXPECT_EQ(b.depth, k_depth_raised) << "still shrinking";
  u.t.frames(10);
  EXPECT_EQ(b.depth, k_depth_rest);
}

TEST(button_feedback, sliding_off_ends_the_grow_and_sliding_back_neither_regrows_nor_acts) {
  ui_world u;
  auto& b = u.one<button_cockpit>();
  u.t.press(0, tw::k_cockpit_x, tw::k_cockpit_y);
  u.t.frames(10);
  EXPECT_EQ(b.pressed, 1);
  EXPECT_GT(b.image_xscale, 1.19) << "held: close to the grown size";
  EXPECT_LT(b.image_xscale, 1.2) << "held: never quite reaching it";
  u.t.input.pointer_move(0, tw::k_nowhere_x, tw::k_nowhere_y);
  u.t.frames(3);  // the last grow runs out
  EXPECT_EQ(b.pressed, 0);
  u.t.input.pointer_move(0, tw::k_cockpit_x, tw::k_cockpit_y);
  double before = b.image_xscale;
  for (int i = 0; i < 5; ++i) {
    u.t.frames(1);
    EXPECT_LT(b.image_xscale, before) << "shrinking, not growing again";
    before = b.image_xscale;
  }
  u.t.release(0);
  u.t.frames(1);
  EXPECT_EQ(state(u.t.w).cockpit, 0);
}

TEST(button_feedback, release_over_the_button_acts_after_a_quick_tap_or_a_long_hold) {
  for (int hold : {1, 40}) {
    ui_world u;
    auto& b = u.one<button_cockpit>();
    u.t.press(0, tw::k_cockpit_x, tw::k_cockpit_y);
    u.t.frames(hold);
    u.t.release(0);
    u.t.frames(1);
    EXPECT_EQ(state(u.t.w).cockpit, 1) << hold;
    EXPECT_EQ(b.pressed, 0) << "cleared by the global release";
    if (hold == 1) {
      EXPECT_LT(b.image_xscale, 1.2) << "the grow has not ended yet";
      u.t.frames(2);
      EXPECT_GT(b.image_xscale, 1.1) << "it goes on growing, then shrinks";
    }
    u.t.frames(20);
    EXPECT_EQ(b.image_xscale, b.feedback.xscale_start);
    EXPECT_EQ(state(u.t.w).cockpit, 1) << "one release, one action";
  }
}

TEST(button_feedback, a_press_that_starts_outside_runs_no_action_when_released_over) {
  ui_world u;
  auto& b = u.one<button_cockpit>();
  u.t.press(0, tw::k_nowhere_x, tw::k_nowhere_y);
  u.t.frames(1);
  u.t.input.pointer_move(0, tw::k_cockpit_x, tw::k_cockpit_y);
  u.t.frames(5);
  EXPECT_EQ(b.image_xscale, 1) << "held over without a press over it: no grow";
  u.t.release(0);
  u.t.frames(1);
  EXPECT_EQ(state(u.t.w).cockpit, 0);
}

TEST(button_feedback, a_second_finger_animates_enable_ufos_but_only_device_0_acts) {
  ui_world u;
  auto& b = u.one<button_enable_ufos>();
  u.tap(1, tw::k_ufos_x, tw::k_ufos_y);
  EXPECT_GT(b.image_xscale, 1) << "device 1 animates it";
  EXPECT_EQ(state(u.t.w).enable_ufos, 0);
  u.t.frames(20);
  u.tap(0, tw::k_ufos_x, tw::k_ufos_y);
  EXPECT_EQ(state(u.t.w).enable_ufos, 1);
}

TEST(button_feedback, two_fingers_held_on_one_button_grow_it_as_one_does) {
  std::vector<double> scales[2];
  for (int fingers : {1, 2}) {
    ui_world u;
    auto& b = u.one<button_enable_ufos>();
    for (int d = 0; d < fingers; ++d) u.t.press(d, tw::k_ufos_x, tw::k_ufos_y);
    for (int i = 0; i < 6; ++i) {
      u.t.frames(1);
      scales[fingers - 1].push_back(b.image_xscale);
    }
  }
  EXPECT_EQ(scales[0], scales[1]);
}

TEST(button_feedback, planet_button_ignores_a_press_while_it_shrinks) {
  ui_world u;
  u.enter_solar_system();
  auto& b = u.one<button_earth>();
  u.tap(0, tw::k_earth_button_x, tw::k_earth_button_y);
  u.t.frames(4);  // into the shrink
  ASSERT_GT(b.image_xscale, b.feedback.xscale_start);
  u.t.press(0, tw::k_earth_button_x, tw::k_earth_button_y);
  u.t.frames(1);
  EXPECT_EQ(b.pressed, 0);
  u.t.release(0);
  u.t.frames(20);
  ASSERT_EQ(b.image_xscale, b.feedback.xscale_start);
  u.t.press(0, tw::k_earth_button_x, tw::k_earth_button_y);
  u.t.frames(1);
  EXPECT_EQ(b.pressed, 1);
}

// What a planet button did in one frame: its flag, the caption it typed, the sounds it asked for.
struct frame_deeds {
  double pressed;
  std::string caption;
  std::vector<std::string> sounds;
  bool operator==(const frame_deeds&) const = default;
};

// Presses, holds, a press refused in the shrink, and a press at rest again. look, when set,
// redraws the button at another scale after every frame, as a calmer or bigger control would.
std::vector<frame_deeds> planet_button_deeds(double (*look)(double rest)) {
  ui_world u;
  u.enter_solar_system();
  auto& b = u.one<button_mercury>();
  std::vector<frame_deeds> out;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      u.t.os.sounds.clear();
      u.t.frames(1);
      const auto texts = u.calls(draw_op::text);
      out.push_back({b.pressed, texts.empty() ? "" : texts[0].text, u.t.os.sounds});
      if (look != nullptr) b.image_xscale = b.image_yscale = look(b.feedback.xscale_start);
    }
  };
  const double x = tw::k_mercury_button_x, y = tw::k_mercury_button_y;
  u.t.press(0, x, y);
  frames(45);  // long enough for the whole caption
  u.t.release(0);
  frames(6);
  u.t.press(0, x, y);  // in the shrink: refused
  frames(2);
  u.t.release(0);
  frames(20);
  u.t.press(0, x, y);  // at rest again: taken
  frames(2);
  u.t.release(0);
  frames(20);
  return out;
}

TEST(button_feedback, a_planet_button_drawn_at_another_scale_acts_as_it_always_did) {
  const std::vector<frame_deeds> as_tweened = planet_button_deeds(nullptr);
  // The script does press, caption and sound in turn, or the comparison would show nothing.
  auto any = [&](auto pred) { return std::any_of(as_tweened.begin(), as_tweened.end(), pred); };
  ASSERT_TRUE(any([](const frame_deeds& f) { return f.caption == "AUTOPILOT: MERCURY"; }));
  ASSERT_EQ(std::count_if(as_tweened.begin(), as_tweened.end(),
                          [](const frame_deeds& f) {
                            return std::count(f.sounds.begin(), f.sounds.end(),
                                              std::string(sounds::autopilot_engaged)) > 0;
                          }),
            2)
      << "the first press and the press at rest, not the one in the shrink";
  struct row {
    const char* look;
    double (*scale)(double rest);
  };
  const row rows[] = {
      {"still at its resting scale", [](double rest) { return rest; }},
      {"half as big again and still", [](double rest) { return 1.5 * rest; }},
      {"smaller than its rest", [](double rest) { return 0.5 * rest; }},
  };
  for (const row& r : rows) {
    const std::vector<frame_deeds> drawn = planet_button_deeds(r.scale);
    ASSERT_EQ(drawn.size(), as_tweened.size()) << r.look;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].pressed, as_tweened[i].pressed) << r.look << ", frame " << i;
      EXPECT_EQ(drawn[i].caption, as_tweened[i].caption) << r.look << ", frame " << i;
      EXPECT_EQ(drawn[i].sounds, as_tweened[i].sounds) << r.look << ", frame " << i;
    }
  }
}

}  // namespace
}  // namespace sc
