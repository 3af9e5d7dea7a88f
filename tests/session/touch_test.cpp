// What a player's touch does in the whole game: a message box owns the pointer, every control
// is hit where it is drawn, a scripted same-frame tap acts as a quick real one, and a seeded
// run repeats as a whole while each visit is arranged anew.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/letterbox.hpp"
#include "bodies/bodies.hpp"
#include "combat/shoot_parent.hpp"
#include "engine/math.hpp"
#include "platform/headless_platform.hpp"
#include "render/record/record_renderer.hpp"
#include "session/game_session.hpp"
#include "ship/player.hpp"
#include "ship/time/time_parent.hpp"
#include "test_world.hpp"
#include "ufo/message_box.hpp"
#include "ufo/ufo_icon.hpp"
#include "ui/button_parent.hpp"
#include "ui/home.hpp"
#include "ui/start_buttons.hpp"

namespace sc {
namespace {

constexpr double k_explore_x = 640, k_explore_y = 250;
constexpr double k_starfield_x = 640, k_starfield_y = 410;

struct game {
  testing::temp_dir dir;
  headless_platform os;
  record_renderer gfx{true};
  std::unique_ptr<game_session> s;

  explicit game(std::uint64_t seed = 42) {
    os.set_settings_dir(dir.path);
    os.set_content_dir(std::string(SC_CONTENT_DIR) + "/");
    os.console = [](std::string_view) {};
    gfx.set_per_frame(true);
    s = std::make_unique<game_session>(os, gfx, seed);
    s->start();
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      s->run_frame();
      s->input.begin_frame();
    }
  }
  void tap(double x, double y, int held_frames = 1) {
    s->input.pointer_down(0, x, y);
    frames(held_frames);
    s->input.pointer_up(0);
    frames(1);
  }
  void explore() {
    tap(k_explore_x, k_explore_y);
    frames(2);
    ASSERT_EQ(s->w.screen().name, "rm_solar_system");
  }
  player& ship() { return *s->w.find<player>(); }
};

TEST(modal_box, the_tap_that_closes_it_reaches_nothing_beneath) {
  // The joystick's area: a drag from here without a box turns and speeds up the ship.
  constexpr double k_x = 300, k_y = 450;
  struct run {
    bool box;
    double x, y, direction, speed;
  };
  std::vector<run> runs;
  for (bool box : {false, true}) {
    game g;
    g.explore();
    if (box) show_message_box(g.s->w, "BRIEFING");
    // The closing press drags on, as a finger does.
    g.s->input.pointer_down(0, k_x, k_y);
    g.frames(2);
    g.s->input.pointer_move(0, k_x + 20, k_y - 60);
    g.frames(4);
    g.s->input.pointer_up(0);
    g.frames(1);
    EXPECT_EQ(g.s->w.count<message_box>(), 0);
    g.frames(10);
    runs.push_back({box, g.ship().x, g.ship().y, g.ship().direction, g.ship().speed});
  }
  // The same run with no tap at all: what an untouched ship does.
  game still;
  still.explore();
  still.frames(6 + 1 + 10);
  const run& free_tap = runs[0];
  const run& boxed = runs[1];
  EXPECT_FALSE(free_tap.x == still.ship().x && free_tap.direction == still.ship().direction)
      << "the tap must reach the joystick when no box is shown";
  EXPECT_EQ(boxed.x, still.ship().x);
  EXPECT_EQ(boxed.y, still.ship().y);
  EXPECT_EQ(boxed.direction, still.ship().direction);
  EXPECT_EQ(boxed.speed, still.ship().speed);
}

TEST(modal_box, presses_beside_the_panel_do_nothing_while_it_is_open) {
  game g;
  g.explore();
  const double before = g.s->gs.time_scale;
  show_message_box(g.s->w, "BRIEFING");
  // The time-forward button lies outside the panel: held, it would speed up time.
  g.tap(1195, 58, 10);
  EXPECT_EQ(g.s->w.count<message_box>(), 1);
  EXPECT_EQ(g.s->gs.time_scale, before);
  g.tap(640, 400);
  ASSERT_EQ(g.s->w.count<message_box>(), 0);
  g.tap(1195, 58, 10);  // once the box is gone, the same press works again
  EXPECT_GT(g.s->gs.time_scale, before);
}

// The box of a sprite's hit mask as drawn by an image call, in screen units.
entity::box drawn_mask_box(const draw_call& c, const sprite_info& spr, double screen_w,
                           double screen_h) {
  double space_w = screen_w, space_h = screen_h;
  if (c.pass == render_pass::gui) {
    if (c.state.gui_width > 0) space_w = c.state.gui_width;
    if (c.state.gui_height > 0) space_h = c.state.gui_height;
  } else if (c.state.projection.type == projection_kind::orthographic) {
    space_w = c.state.projection.w;
    space_h = c.state.projection.h;
  }
  const double kx = screen_w / space_w, ky = screen_h / space_h;
  const double l = (c.a.x + (spr.mask_left - spr.xorigin) * c.xscale) * kx;
  const double r = (c.a.x + (spr.mask_right - spr.xorigin) * c.xscale) * kx;
  const double t = (c.a.y + (spr.mask_top - spr.yorigin) * c.yscale) * ky;
  const double b = (c.a.y + (spr.mask_bottom - spr.yorigin) * c.yscale) * ky;
  return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

bool is_control(const entity& e) {
  return e.is<time_parent>() || e.is<home>() || e.is<shoot_parent>() || e.is<ufo_icon>() ||
         e.is<button_parent>() || e.is<button_explore>() || e.is<button_starfield>() ||
         e.is<button_cockpit>() || e.is<button_enable_ufos>();
}

// Every control of both screens, drawn box against hit box, and the pointer's way back from
// windows of several shapes onto those boxes.
void expect_drawn_where_hit(game& g, int expected_controls) {
  const screen_def& scr = g.s->w.screen();
  int checked = 0;
  for (const auto& owned : g.s->w.entities()) {
    const entity& e = *owned;
    // A control that is not shown (a row folded away) is not drawn and takes no touch.
    if (!e.alive() || !is_control(e) || !e.visible) continue;
    entity::box hit{};
    ASSERT_TRUE(e.bbox(hit)) << e.kind().name;
    const sprite_info& spr = *e.sprite_index;
    const draw_call* drawn = nullptr;
    for (const draw_call& c : g.gfx.calls())
      if (c.op == draw_op::image && c.texture == spr.name && drawn == nullptr) drawn = &c;
    ASSERT_NE(drawn, nullptr) << e.kind().name << " draws " << spr.name;
    const entity::box d = drawn_mask_box(*drawn, spr, scr.width, scr.height);
    EXPECT_NEAR(d.left, hit.left, 2) << e.kind().name;
    EXPECT_NEAR(d.right, hit.right, 2) << e.kind().name;
    EXPECT_NEAR(d.top, hit.top, 2) << e.kind().name;
    EXPECT_NEAR(d.bottom, hit.bottom, 2) << e.kind().name;
    // A press on the drawn box's corners, in a window of any shape, lands inside the hit box.
    for (const auto& [ww, wh] : {std::pair{1280.0, 800.0},
                                 {1920.0, 1080.0},
                                 {800.0, 1280.0},
                                 {1366.0, 768.0},
                                 {641.0, 397.0}}) {
      const letterbox lb = fit_letterbox(ww, wh);
      for (const auto& [sx, sy] : {std::pair{d.left + 1, d.top + 1}, {d.right - 1, d.bottom - 1}}) {
        const glm::dvec2 back =
            window_to_screen(lb.x + sx * lb.w / scr.width, lb.y + sy * lb.h / scr.height, ww, wh);
        EXPECT_GE(back.x, hit.left - 2) << e.kind().name << " in " << ww << "x" << wh;
        EXPECT_LE(back.y, hit.bottom + 2) << e.kind().name << " in " << ww << "x" << wh;
      }
    }
    ++checked;
  }
  EXPECT_EQ(checked, expected_controls);
}

TEST(hit_boxes, every_control_is_hit_where_it_is_drawn) {
  game g;
  g.frames(1);
  ASSERT_EQ(g.s->w.screen().name, "rm_start");
  expect_drawn_where_hit(g, 4);

  g.s->gs.enable_ufos = 1;  // so the UFO icon is drawn
  g.explore();
  // Grown buttons too: the time button held, a planet button pressed.
  g.s->input.pointer_down(0, 1195, 58);
  g.frames(2);
  expect_drawn_where_hit(g, 2 + 1 + 3 + 1 + 8);
  g.s->input.pointer_up(0);
  g.frames(1);
}

TEST(hit_boxes, the_ufo_icon_opens_the_briefing_from_its_lower_part_not_above_it) {
  game g;
  g.s->gs.enable_ufos = 1;
  g.explore();
  const ufo_icon& icon = *g.s->w.find<ufo_icon>();
  const draw_call* drawn = nullptr;
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::image && c.texture == icon.sprite_index->name) drawn = &c;
  ASSERT_NE(drawn, nullptr);
  const entity::box b = drawn_mask_box(*drawn, *icon.sprite_index, 1280, 800);
  g.tap(icon.x, b.top - 6);
  EXPECT_EQ(g.s->w.count<message_box>(), 0) << "above the icon as drawn";
  g.tap(icon.x, b.bottom - 4);
  EXPECT_EQ(g.s->w.count<message_box>(), 1) << "on its lower part as drawn";
}

TEST(script_tap, a_same_frame_press_and_release_acts_as_a_quick_tap) {
  game g;
  g.frames(1);
  const double starfield = g.s->gs.starfield;
  // Down and up in one frame, as an input script may give them.
  g.s->input.pointer_down(0, k_starfield_x, k_starfield_y);
  g.s->input.pointer_up(0);
  g.frames(3);
  EXPECT_NE(g.s->gs.starfield, starfield) << "the tap runs the button's action";
  const auto& b = *g.s->w.find<button_starfield>();
  EXPECT_EQ(b.pressed, 0);
  // A press that starts elsewhere and is released over the button does nothing.
  g.s->input.pointer_down(0, 100, 100);
  g.frames(2);
  g.s->input.pointer_move(0, k_starfield_x, k_starfield_y);
  g.frames(2);
  g.s->input.pointer_up(0);
  g.frames(2);
  EXPECT_NE(g.s->gs.starfield, starfield);
  EXPECT_EQ(g.s->w.find<button_starfield>()->pressed, 0);
}

TEST(script_tap, the_press_is_seen_held_for_one_frame_then_released) {
  input_state in;
  in.begin_frame();
  in.pointer_down(2, 10, 20);
  in.pointer_up(2);
  EXPECT_TRUE(in.device(2).pressed);
  EXPECT_TRUE(in.device(2).held);
  EXPECT_FALSE(in.device(2).released);
  in.begin_frame();
  EXPECT_FALSE(in.device(2).pressed);
  EXPECT_FALSE(in.device(2).held);
  EXPECT_TRUE(in.device(2).released);
  in.begin_frame();
  EXPECT_FALSE(in.device(2).released);
  // A press held across frames is released in the frame of its release, as before.
  in.pointer_down(2, 10, 20);
  in.begin_frame();
  in.pointer_up(2);
  EXPECT_TRUE(in.device(2).released);
  EXPECT_FALSE(in.device(2).held);
}

// The phases of the bodies at the start of a visit.
std::map<std::string, double> phases(game& g) {
  std::map<std::string, double> out;
  g.s->w.each<planet_parent>([&](planet_parent& b) { out[b.kind().name] = b.rev; });
  return out;
}

TEST(seeded_run, repeats_as_a_whole_while_each_visit_gets_new_phases) {
  std::vector<std::map<std::string, double>> visits[2];
  for (auto& v : visits) {
    game g(7);
    for (int visit = 0; visit < 3; ++visit) {
      g.explore();
      v.push_back(phases(g));
      g.s->input.key_down(key::backspace);
      g.frames(1);
      g.s->input.key_up(key::backspace);
      g.frames(2);
      ASSERT_EQ(g.s->w.screen().name, "rm_start");
    }
  }
  EXPECT_EQ(visits[0], visits[1]);
  EXPECT_NE(visits[0][0], visits[0][1]);
  EXPECT_NE(visits[0][1], visits[0][2]);
  EXPECT_NE(visits[0][0], visits[0][2]);
}

}  // namespace
}  // namespace sc
