// The planet buttons' autopilot (step length by distance, pausing off the button, the typed
// caption) and the home button's way back to the start screen.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/math.hpp"
#include "game/assets.hpp"
#include "ui_world.hpp"

namespace sc {
namespace {

using testing::ui_world;
namespace tw = testing;

// On the solar-system screen with the ship at `distance` west of Earth, facing it.
struct autopilot_world : ui_world {
  player_base& ship;
  earth& planet;
  autopilot_world() : ship((enter_solar_system(), one<player_base>())), planet(one<earth>()) {
    t.frames(1);  // Earth takes its place on its orbit; with no time passing it stays there
  }
  void place_ship(double distance) {
    ship.x = planet.x - distance;
    ship.y = planet.y;
    ship.direction = 0;
  }
  void hold_earth() { t.press(0, tw::k_earth_button_x, tw::k_earth_button_y); }
};

TEST(autopilot, step_length_follows_the_distance_to_the_planet) {
  const double size = 6.371;
  struct row {
    double distance;
    double moved;  // toward Earth; negative backs away
  };
  const row rows[] = {
      {600, 5},                       // capped
      {6 * size + 500, 5},            // where the cap begins
      {100, (100 - 6 * size) / 100},  // about 0.62
      {6 * size, 0},                  // parked
      {20, (20 - 6 * size) / 100},    // too close: backs off
      {size, 0},                      // arrived
      {3, 0},                         // inside
  };
  for (const row& r : rows) {
    autopilot_world u;
    ASSERT_DOUBLE_EQ(u.planet.size, size);
    u.place_ship(r.distance);
    const double x0 = u.ship.x, y0 = u.ship.y;
    u.hold_earth();
    u.t.frames(1);
    EXPECT_NEAR(u.ship.x - x0, r.moved, 1e-9) << r.distance;
    EXPECT_NEAR(u.ship.y, y0, 1e-9) << r.distance;
    EXPECT_NEAR(u.ship.direction, 0, 1e-9) << "still facing Earth at " << r.distance;
  }
}

TEST(autopilot, steering_pauses_off_the_button_and_resumes_on_it_until_released) {
  autopilot_world u;
  u.place_ship(600);
  u.hold_earth();
  u.t.frames(2);
  EXPECT_NEAR(u.planet.x - u.ship.x, 590, 1e-9);
  u.t.input.pointer_move(0, tw::k_nowhere_x, tw::k_nowhere_y);
  u.t.frames(8);
  EXPECT_NEAR(u.planet.x - u.ship.x, 590, 1e-9) << "paused off the button";
  u.t.input.pointer_move(0, tw::k_earth_button_x, tw::k_earth_button_y);
  u.t.frames(1);
  EXPECT_NEAR(u.planet.x - u.ship.x, 585, 1e-9) << "the flag held through the slide";
  u.t.release(0);
  u.t.frames(1);
  u.t.press(0, tw::k_earth_button_x, tw::k_earth_button_y);
  u.t.frames(1);
  EXPECT_NEAR(u.planet.x - u.ship.x, 585, 1e-9) << "a new press while enlarged is refused";
}

TEST(autopilot, without_a_ship_the_button_still_grows_and_types_its_caption) {
  autopilot_world u;
  u.t.w.destroy(u.ship);
  u.hold_earth();
  u.t.frames(30);
  EXPECT_GT(u.one<button_earth>().image_xscale, 1.5);
  EXPECT_FALSE(u.calls(draw_op::text).empty());
}

TEST(autopilot, caption_types_itself_out_and_starts_empty_after_the_shrink) {
  ui_world u;
  u.enter_solar_system();
  auto& b = u.one<button_mercury>();
  const std::string full = "AUTOPILOT: MERCURY";
  u.t.press(0, tw::k_mercury_button_x, tw::k_mercury_button_y);
  double last_count = 0;
  std::size_t last_len = 0;
  bool complete = false;
  auto check_frame = [&](const char* phase) {
    u.t.frames(1);
    const auto texts = u.calls(draw_op::text);
    if (b.image_xscale <= b.feedback.xscale_start) {
      EXPECT_TRUE(texts.empty()) << phase;
      return;
    }
    const double step = b.autopilot_count - last_count;
    EXPECT_GE(step, 0) << phase;
    EXPECT_LT(step, 1) << phase;
    last_count = b.autopilot_count;
    ASSERT_EQ(texts.size(), 1u) << phase;
    const draw_call& c = texts[0];
    EXPECT_EQ(c.a.x, 10);
    EXPECT_EQ(c.a.y, 10);
    EXPECT_EQ(c.state.text_halign, halign::left);
    EXPECT_EQ(c.state.text_valign, valign::top);
    EXPECT_EQ(c.state.font, &assets::fnt_courier_24);
    EXPECT_FALSE(c.state.lighting);
    const std::size_t want_len =
        std::min<std::size_t>(full.size(), static_cast<std::size_t>(std::lround(last_count)));
    EXPECT_EQ(c.text, full.substr(0, want_len)) << phase;
    EXPECT_GE(c.text.size(), last_len) << phase;
    last_len = c.text.size();
    complete = complete || c.text == full;
  };
  for (int i = 0; i < 60; ++i) check_frame("held");
  EXPECT_TRUE(complete) << "60 frames at half a character a frame on average";
  u.t.release(0);
  const double at_release = b.autopilot_count;
  for (int i = 0; i < 10; ++i) check_frame("shrinking");
  EXPECT_GT(b.autopilot_count, at_release) << "keeps counting through the shrink";
  u.t.frames(10);
  EXPECT_EQ(b.autopilot_count, 0);
  EXPECT_TRUE(u.calls(draw_op::text).empty());
}

TEST(autopilot, overlays_draw_in_their_ortho_space_with_their_alphas) {
  ui_world u;
  u.enter_solar_system();
  u.t.gfx.set_fog_enabled(true);
  u.t.gfx.set_lighting(true);
  u.t.frames(1);
  struct row {
    const char* image;
    double ortho_h, alpha;
  };
  const row rows[] = {
      {"spr_button_earth", 800, 1}, {"spr_round_button", 800, 0.35}, {"spr_home", 752, 0.75}};
  for (const row& r : rows) {
    const auto got = u.calls(draw_op::image, r.image);
    ASSERT_FALSE(got.empty()) << r.image;
    const draw_call& c = got.front();
    EXPECT_EQ(c.alpha, r.alpha) << r.image;
    EXPECT_EQ(c.state.projection.type, projection_kind::orthographic) << r.image;
    EXPECT_EQ(c.state.projection.w, 1280) << r.image;
    EXPECT_EQ(c.state.projection.h, r.ortho_h) << r.image;
    EXPECT_TRUE(c.state.depth_test) << r.image;
    EXPECT_FALSE(c.state.lighting) << r.image;
    EXPECT_FALSE(c.state.fog) << r.image;
  }
  EXPECT_TRUE(u.t.gfx.state().lighting) << "turned back on after drawing";
}

// Traces name the body a button steers to by its kind, beside the caption's name.
TEST(autopilot, trace_names_the_planet_and_its_body) {
  struct text_sink : field_sink {
    std::map<std::string, std::string> texts;
    void real(const char*, double) override {}
    void text(const char* name, std::string_view v) override { texts[name] = std::string(v); }
    void pair(const char*, double, double) override {}
  };
  ui_world u;
  u.enter_solar_system();
  const std::pair<const button_parent*, const char*> rows[] = {
      {&u.one<button_earth>(), "earth"}, {&u.one<button_mercury>(), "mercury"}};
  for (const auto& [button, body] : rows) {
    text_sink s;
    button->describe(s);
    EXPECT_EQ(s.texts["planet"], body) << button->planet_name;
  }
  EXPECT_EQ(u.one<button_mercury>().planet_name, "Mercury");
}

TEST(home, release_puts_the_scale_back_saves_and_goes_to_the_start_screen) {
  ui_world u(0.9);
  u.enter_solar_system();
  u.t.gfx.set_3d(true);
  u.t.gfx.set_lighting(true);
  state(u.t.w).ufo_count = 3;
  u.t.press(0, tw::k_home_x, tw::k_home_y);
  u.t.frames(5);
  ASSERT_GT(u.one<home>().image_xscale, 1.2);
  u.t.release(0);
  u.t.frames(1);
  // Drawn at rest in the frame of the release, before the screen changed.
  const auto drawn = u.calls(draw_op::image, "spr_home");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].xscale, 0.9);
  EXPECT_DOUBLE_EQ(drawn[0].yscale, 0.9 * 752 / 800);  // in the 752-high space
  EXPECT_EQ(u.t.w.screen().name, k_rm_start);
  EXPECT_FALSE(u.t.gfx.state().mode_3d);
  EXPECT_FALSE(u.t.gfx.state().lighting);
  EXPECT_TRUE(u.settings_written());
}

// The desktop's Escape: the home button's action where there is one, nothing elsewhere.
TEST(home, escape_acts_as_the_home_button_on_the_solar_system_only) {
  tw::ui_world u;
  u.t.frames(1);
  EXPECT_FALSE(activate_home(u.t.w)) << "the start screen has no home button";
  u.t.frames(1);
  EXPECT_EQ(u.t.w.screen().name, k_rm_start);
  EXPECT_FALSE(u.settings_written());
  u.enter_solar_system();
  EXPECT_TRUE(activate_home(u.t.w));
  EXPECT_TRUE(u.settings_written());
  u.t.frames(1);
  EXPECT_EQ(u.t.w.screen().name, k_rm_start);
}

TEST(home, a_second_finger_alone_animates_it_but_stays_on_the_screen) {
  ui_world u;
  u.enter_solar_system();
  auto& h = u.one<home>();
  u.tap(1, tw::k_home_x, tw::k_home_y);
  EXPECT_GT(h.image_xscale, 1);
  u.t.frames(30);
  EXPECT_EQ(u.t.w.screen().name, k_rm_solar_system);
  EXPECT_FALSE(u.settings_written());
  EXPECT_EQ(h.image_xscale, 1);
  EXPECT_EQ(h.pressed, 0);
}

}  // namespace
}  // namespace sc
