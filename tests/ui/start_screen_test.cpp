// The start screen: what its buttons set up when created, what each release does, and what
// the backdrop and captions draw.
#include <gtest/gtest.h>

#include "anim/ctrl_tween.hpp"
#include "engine/value_map.hpp"
#include "game/assets.hpp"
#include "ui_world.hpp"

namespace sc {
namespace {

using testing::ui_world;
namespace tw = testing;

TEST(start_screen, creation_sets_up_the_gui_font_and_render_switches_and_one_controller) {
  ui_world u;
  const render_state& rs = u.t.gfx.state();
  EXPECT_EQ(rs.gui_width, tw::k_start_w);
  EXPECT_EQ(rs.gui_height, tw::k_start_h);
  EXPECT_EQ(rs.font, &assets::fnt_courier_24);
  ASSERT_EQ(u.t.w.count<Ctrl_tween>(), 1);
  EXPECT_EQ(u.t.w.find<Ctrl_tween>()->precision, 250);

  // Coming back from the solar system (as Backspace does, leaving its switches on and the
  // buttons in mid-animation).
  const double first_draw = u.t.w.random(1);
  u.tap(0, tw::k_cockpit_x, tw::k_cockpit_y);
  u.enter_solar_system();
  u.t.gfx.set_3d(true);
  u.t.gfx.set_lighting(true);
  u.t.gfx.set_gui_size(1280, 752);
  u.t.gfx.set_font(nullptr);
  u.t.w.goto_screen(k_rm_start);
  u.t.frames(1);
  EXPECT_FALSE(rs.mode_3d);
  EXPECT_FALSE(rs.lighting);
  EXPECT_EQ(rs.gui_width, tw::k_start_w);
  EXPECT_EQ(rs.font, &assets::fnt_courier_24);
  EXPECT_EQ(u.t.w.count<Ctrl_tween>(), 1);
  EXPECT_EQ(u.t.w.find<Ctrl_tween>()->precision, 250);
  auto& c = u.one<button_cockpit>();
  EXPECT_EQ(c.pressed, 0);
  EXPECT_EQ(c.image_xscale, 1);
  // The generator was reseeded (from the fixed seed's own sequence here, from the clock in the
  // game): the visit does not start the first one's sequence over.
  EXPECT_NE(u.t.w.random(1), first_draw);
}

TEST(start_screen, starfield_toggles_the_sky_backdrop_and_its_caption) {
  ui_world u;
  struct seen {
    double starfield;
    const char* caption;
    bool sky;
  };
  const seen want[] = {
      {1, "Starfield  ON", true}, {0, "Starfield OFF", false}, {1, "Starfield  ON", true}};
  for (int i = 0; i < 3; ++i) {
    if (i > 0) u.tap(0, tw::k_starfield_x, tw::k_starfield_y);
    u.t.frames(1);
    EXPECT_EQ(state(u.t.w).starfield, want[i].starfield) << i;
    const auto sky = u.calls(draw_op::background, "tex_starfield");
    const auto planets = u.calls(draw_op::background, "bg_planets");
    ASSERT_EQ(sky.size(), want[i].sky ? 1u : 0u) << i;
    if (want[i].sky) {
      EXPECT_DOUBLE_EQ(sky[0].xscale, tw::k_start_w / 1024.0);
      EXPECT_DOUBLE_EQ(sky[0].yscale, tw::k_start_h / 1024.0);
      EXPECT_EQ(sky[0].pass, render_pass::gui);
    }
    ASSERT_EQ(planets.size(), 1u) << i;
    EXPECT_EQ(planets[0].xscale, 1);
    bool caption = false;
    for (const draw_call& c : u.calls(draw_op::text))
      caption = caption || c.text == want[i].caption;
    EXPECT_TRUE(caption) << want[i].caption;
  }
}

TEST(start_screen, cockpit_counts_up_without_bound_and_previews_its_image_modulo_the_count) {
  ui_world u;
  const int frames = assets::spr_cockpit1.frames;
  for (int n = 1; n <= frames + 1; ++n) {
    u.tap(0, tw::k_cockpit_x, tw::k_cockpit_y);
    u.t.frames(20);  // back at rest before the next tap
    EXPECT_EQ(state(u.t.w).cockpit, n);
    const auto preview = u.calls(draw_op::image, "spr_cockpit1");
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_EQ(preview[0].frame, n % frames);
    EXPECT_EQ(preview[0].a.x, tw::k_start_w / 2.0);
    EXPECT_EQ(preview[0].a.y, tw::k_start_h / 2.0);
    EXPECT_EQ(preview[0].xscale, 2);
  }
}

TEST(start_screen, explore_saves_and_enters_the_solar_system_in_3d_with_lighting) {
  ui_world u;
  state(u.t.w).cockpit = 7;
  u.tap(0, tw::k_explore_x, tw::k_explore_y);
  EXPECT_EQ(u.t.w.screen().name, k_rm_solar_system);
  EXPECT_TRUE(u.t.gfx.state().mode_3d);
  EXPECT_TRUE(u.t.gfx.state().lighting);
  ASSERT_TRUE(u.settings_written());
  EXPECT_NE(u.t.os.read_first_line(settings_path(u.t.w)).value_or("").find("7"), std::string::npos);
}

TEST(start_screen, the_other_buttons_save_nothing) {
  ui_world u;
  u.tap(0, tw::k_starfield_x, tw::k_starfield_y);
  u.tap(0, tw::k_cockpit_x, tw::k_cockpit_y);
  u.tap(0, tw::k_ufos_x, tw::k_ufos_y);
  EXPECT_EQ(state(u.t.w).enable_ufos, 1);
  EXPECT_FALSE(u.settings_written());
}

TEST(start_screen, enable_ufos_on_a_phone_shows_the_video_only_when_one_is_ready) {
  for (os_branch os : {os_branch::android, os_branch::ios}) {
    ui_world u;
    u.t.os.set_os(os);
    scripted_video& video = u.t.os.video();
    u.tap(0, tw::k_ufos_x, tw::k_ufos_y);
    EXPECT_TRUE(video.shown.empty());
    u.t.frames(20);
    video.ready = true;
    u.tap(0, tw::k_ufos_x, tw::k_ufos_y);
    ASSERT_EQ(video.shown.size(), 1u);
    EXPECT_EQ(video.shown[0], "rewardedVideo");
    EXPECT_EQ(state(u.t.w).enable_ufos, 0) << "the reward comes from the finish event";
  }
}

TEST(start_screen, enable_ufos_caption_dims_while_no_video_is_ready_and_says_when_enabled) {
  struct row {
    bool ready;
    double enabled;
    const char* caption;
    double alpha;
    bool icon;
  };
  const row rows[] = {{false, 0, "ENABLE UFOs   ", 0.25, true},
                      {true, 0, "ENABLE UFOs   ", 1, true},
                      {false, 1, "UFOs ENABLED", 0.5, false},
                      {true, 1, "UFOs ENABLED", 0.5, false}};
  for (const row& r : rows) {
    ui_world u(0.9);
    u.t.os.video().ready = r.ready;
    state(u.t.w).enable_ufos = r.enabled;
    u.t.frames(1);
    int captions = 0;
    for (const draw_call& c : u.calls(draw_op::text)) {
      if (c.text != r.caption) continue;
      ++captions;
      EXPECT_EQ(c.alpha, r.alpha) << r.caption << " ready=" << r.ready;
    }
    EXPECT_EQ(captions, 3) << r.caption << " ready=" << r.ready;
    const auto button = u.calls(draw_op::image, "spr_button_enable_ufos");
    ASSERT_EQ(button.size(), 1u);
    EXPECT_EQ(button[0].alpha, 1);
    const auto icon = u.calls(draw_op::image, "spr_video_icon");
    ASSERT_EQ(icon.size(), r.icon ? 1u : 0u);
    if (r.icon) {
      EXPECT_DOUBLE_EQ(icon[0].a.x, tw::k_ufos_x + 180 * 0.9);
      EXPECT_EQ(icon[0].a.y, tw::k_ufos_y);
      EXPECT_EQ(icon[0].alpha, 1);
    }
    EXPECT_EQ(u.t.gfx.state().alpha, 1) << "left opaque for the next drawer";
  }
}

TEST(start_screen, captions_are_outlined_in_black_and_scale_with_the_button) {
  struct row {
    const char* caption;
    double k;
    rgb face;
    double x, y;
  };
  const row rows[] = {{"EXPLORE", 2, colours::yellow, tw::k_explore_x, tw::k_explore_y},
                      {"Starfield  ON", 1.5, colours::white, tw::k_starfield_x, tw::k_starfield_y},
                      {"Change Cockpit", 1.5, colours::white, tw::k_cockpit_x, tw::k_cockpit_y},
                      {"ENABLE UFOs   ", 1.5, colours::white, tw::k_ufos_x, tw::k_ufos_y}};
  ui_world u(0.8);
  u.t.os.video().ready = true;
  u.t.frames(1);
  for (const row& r : rows) {
    std::vector<draw_call> got;
    for (const draw_call& c : u.calls(draw_op::text))
      if (c.text == r.caption) got.push_back(c);
    ASSERT_EQ(got.size(), 3u) << r.caption;
    const double dx[] = {-1, 1, 0};
    const rgb colour[] = {colours::black, colours::black, r.face};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(got[i].a.x, r.x + dx[i]) << r.caption << " " << i;
      EXPECT_EQ(got[i].a.y, r.y + dx[i]) << r.caption << " " << i;
      EXPECT_EQ(got[i].blend, colour[i]) << r.caption << " " << i;
      EXPECT_DOUBLE_EQ(got[i].xscale, r.k * 0.8) << r.caption;
      EXPECT_DOUBLE_EQ(got[i].yscale, r.k * 0.8) << r.caption;
      EXPECT_EQ(got[i].state.text_halign, halign::center);
      EXPECT_EQ(got[i].state.text_valign, valign::middle);
      EXPECT_EQ(got[i].pass, render_pass::gui);
    }
  }
  EXPECT_EQ(u.t.gfx.state().colour, colours::white);
}

}  // namespace
}  // namespace sc
