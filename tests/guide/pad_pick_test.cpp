// The gamepad's way to the autopilot rows: the D-pad walks a highlight along the planet row,
// onto "+" and up into the second row, and Y held there steers and captions exactly as a finger
// holding the same button; without the helpers the D-pad and Y do nothing at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/gamepad_map.hpp"
#include "game/player_base.hpp"
#include "guide/body_row.hpp"
#include "guide/first_steps.hpp"
#include "guide/pad_pick.hpp"
#include "guide_session.hpp"

namespace sc {
namespace {

using testing::guide_session;

// Steps as the D-pad gives them: one letter a frame, l r u d, y for a frame with Y held, and
// . for a frame of nothing.
gamepad_frame pad_step(char c) {
  gamepad_frame f;
  f.pick_left = c == 'l';
  f.pick_right = c == 'r';
  f.pick_up = c == 'u';
  f.pick_down = c == 'd';
  f.pick_hold = c == 'y';
  return f;
}

struct pad_session {
  guide_session g;
  gamepad_map pad;

  explicit pad_session(const std::string& guide = R"({"helpers":1,"hints_seen":1})") : g(guide) {
    g.explore();
  }
  void frame(const gamepad_frame& f) {
    pad.apply(f, 0, g.s->input);
    g.frames(1);
  }
  void play(const std::string& steps) {
    for (char c : steps) frame(pad_step(c));
  }
  void hold_y(int n) {
    for (int i = 0; i < n; ++i) frame(pad_step('y'));
  }
  std::string highlighted() {
    entity* t = g.one<pad_pick>().target();
    return t == nullptr ? "" : t->kind_name();
  }
  bool drawn(const std::string& text) {
    for (const draw_call& c : g.gfx.calls())
      if (c.op == draw_op::text && c.text == text) return true;
    return false;
  }
};

TEST(pad_pick, the_d_pad_walks_the_rows_and_y_opens_the_second_one) {
  struct row {
    const char* steps;
    const char* highlighted;
  };
  const row rows[] = {
      {".", ""},  // nothing shown before the pad is used
      {"r", "button_venus"},
      {"rrl", "button_venus"},
      {"l", "button_mercury"},  // the row's ends hold the highlight
      {"rrrrrrrrrrr", "button_more_bodies"},
      {"rrru", "button_mars"},           // no second row to go up to
      {"rrrrrrrry.u", "button_halley"},  // nearest to "+" above it
      {"rrrrrrrry.ulllll", "button_pluto"},
      {"rrrrrrrry.ullllllllll", "button_sun"},
      {"rrrrrrrry.ulllllllld", "button_mercury"},
      {"rrrrrrrry.ullld", "button_jupiter"},  // Makemake's column is Jupiter's
      {"rrrrrrrry.uy", "button_halley"},      // Y on a body holds it, the highlight stays
  };
  for (const row& r : rows) {
    pad_session p;
    p.play(r.steps);
    EXPECT_EQ(p.highlighted(), r.highlighted) << r.steps;
  }
}

// What one hold leaves behind, frame by frame: the ship and whether the caption was whole.
struct hold_trace {
  std::vector<double> x, y, direction;
  std::vector<bool> captioned;
  bool let_go = false;  // the primary pointer is up again once the hold ends
};

// The steps, then 90 frames holding: Y from the pad, or a finger at (fx, fy). One session at a
// time: the tweens that grow a held button belong to the newest world.
hold_trace hold_run(const std::string& steps, const std::string& caption, bool by_pad, double fx,
                    double fy) {
  pad_session p;
  p.play(steps);
  if (!by_pad) p.g.s->input.pointer_down(0, fx, fy);
  hold_trace t;
  for (int i = 0; i < 90; ++i) {
    p.frame(by_pad ? pad_step('y') : gamepad_frame{});
    const player_base& ship = p.g.one<player_base>();
    t.x.push_back(ship.x);
    t.y.push_back(ship.y);
    t.direction.push_back(ship.direction);
    t.captioned.push_back(p.drawn(caption));
  }
  if (!by_pad) p.g.s->input.pointer_up(0);
  p.frame({});
  p.frame({});
  t.let_go = !p.g.s->input.device(0).held;
  return t;
}

// Y on each highlighted button presses the one a finger would press there: frame by frame the
// ship goes the same way and the caption is typed alike. The finger's run takes the same pad
// steps first (opening the row as the pad does), so both worlds are alike when the holds begin.
TEST(pad_pick, holding_y_flies_as_a_finger_holding_the_button) {
  struct row {
    const char* steps;
    double x, y;  // where a finger holds the same button
    const char* caption;
  };
  const row rows[] = {
      {"rr", 455 + 2 * 72, 752, "AUTOPILOT: EARTH"},
      {"rrrrrrrry.ulllll", k_body_row_x0 + 2 * k_body_row_step, k_body_row_y, "AUTOPILOT: PLUTO"},
      {"rrrrrrrry.ullllllllll", k_body_row_x0, k_body_row_y, "AUTOPILOT: SUN"},
  };
  for (const row& r : rows) {
    const hold_trace pad = hold_run(r.steps, r.caption, true, 0, 0);
    const hold_trace finger = hold_run(r.steps, r.caption, false, r.x, r.y);
    EXPECT_NE(pad.x.front(), pad.x.back()) << r.steps << ": the pad's hold steered";
    EXPECT_EQ(pad.x, finger.x) << r.steps;
    EXPECT_EQ(pad.y, finger.y) << r.steps;
    EXPECT_EQ(pad.direction, finger.direction) << r.steps;
    EXPECT_EQ(pad.captioned, finger.captioned) << r.steps;
    EXPECT_TRUE(pad.captioned.back()) << r.caption;
    EXPECT_TRUE(pad.let_go) << r.steps << ": letting Y go lets the button go";
  }
}

TEST(pad_pick, a_mouse_press_hides_the_highlight_and_y_then_presses_nothing) {
  pad_session p;
  p.play("rr");
  ASSERT_EQ(p.highlighted(), "button_earth");
  p.g.s->input.pointer_down(0, 640, 400);
  p.frame({});
  p.g.s->input.pointer_up(0);
  p.frame({});
  EXPECT_EQ(p.highlighted(), "");
  // Y shows it again; only then does a hold land.
  p.frame(pad_step('y'));
  EXPECT_FALSE(p.g.s->input.device(0).held);
  EXPECT_EQ(p.highlighted(), "button_earth");
  p.hold_y(2);
  EXPECT_TRUE(p.g.s->input.device(0).held);
  EXPECT_EQ(p.g.one<button_earth>().pressed, 1);
}

TEST(pad_pick, a_row_closed_under_the_highlight_hands_it_back_to_plus) {
  pad_session p;
  p.play("rrrrrrrry.ul");
  ASSERT_EQ(p.highlighted(), "button_ceres");
  p.g.s->input.pointer_down(0, k_more_x, k_more_y);  // closed by touch
  p.frame({});
  p.g.s->input.pointer_up(0);
  p.frame({});
  p.frame(pad_step('r'));  // the pad again, at the row's end
  EXPECT_EQ(p.highlighted(), "button_more_bodies");
}

TEST(pad_pick, the_second_hint_tells_the_pad_about_the_d_pad_and_is_done_by_y) {
  pad_session p(R"({"helpers":1,"hints_seen":0})");
  gamepad_frame push;
  push.stick_y = -1;
  for (int i = 0; i < 25; ++i) p.frame(push);
  p.frame({});
  ASSERT_EQ(p.g.one<first_steps>().hint, 1);
  EXPECT_TRUE(p.drawn("D-pad picks a planet, hold Y to fly there"));
  p.play("ryyy");
  EXPECT_EQ(p.g.one<first_steps>().hint, 2);
}

// With the helpers off the rows have no highlight: the D-pad and Y leave input and ship alone.
TEST(pad_pick, without_the_helpers_the_d_pad_and_y_do_nothing) {
  const std::string steps = "rrrryyyyyyyyyyuyyyyyyldyyyyyyy";
  auto run = [&](bool with_pad) {
    pad_session p(R"({"helpers":0,"hints_seen":1})");
    EXPECT_EQ(p.g.count<pad_pick>(), 0);
    for (char c : steps) {
      p.frame(with_pad ? pad_step(c) : gamepad_frame{});
      for (int d = 0; d < k_pointer_devices; ++d)
        EXPECT_FALSE(p.g.s->input.device(d).held) << "device " << d << " at " << c;
    }
    const player_base& ship = p.g.one<player_base>();
    return std::vector<double>{ship.x, ship.y, ship.direction, ship.speed};
  };
  EXPECT_EQ(run(true), run(false));
}

}  // namespace
}  // namespace sc
