// The second row: hidden until "+" is tapped, and then each of its buttons flies the ship to its
// body exactly as a planet button does, typing the same caption.
#include <gtest/gtest.h>

#include <cmath>

#include "bodies/bodies.hpp"
#include "engine/math.hpp"
#include "game/player_base.hpp"
#include "guide/body_row.hpp"
#include "guide_session.hpp"

namespace sc {
namespace {

using testing::guide_session;

double column(int i) {
  return k_body_row_x0 + i * k_body_row_step;
}

bool caption_drawn(guide_session& g, const std::string& text) {
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::text && c.text == text) return true;
  return false;
}

TEST(body_row, plus_shows_and_hides_the_row_and_a_hidden_row_takes_no_touch) {
  guide_session g;
  g.explore();
  ASSERT_EQ(g.count<body_button>(), 8);
  g.w().each<body_button>([](body_button& b) { EXPECT_FALSE(b.visible) << b.kind_name(); });

  // A hidden Pluto button does not steer.
  player_base& ship = g.one<player_base>();
  const double x0 = ship.x, y0 = ship.y;
  g.s->input.pointer_down(0, column(2), k_body_row_y);
  g.frames(10);
  g.s->input.pointer_up(0);
  g.frames(1);
  EXPECT_EQ(g.one<button_pluto>().pressed, 0);
  EXPECT_NEAR(ship.x, x0, 1e-9);
  EXPECT_NEAR(ship.y, y0, 1e-9);

  g.tap(k_more_x, k_more_y);
  EXPECT_EQ(g.one<button_more_bodies>().open, 1);
  g.w().each<body_button>([](body_button& b) { EXPECT_TRUE(b.visible) << b.kind_name(); });
  g.tap(k_more_x, k_more_y);
  EXPECT_EQ(g.one<button_more_bodies>().open, 0);
  g.w().each<body_button>([](body_button& b) { EXPECT_FALSE(b.visible) << b.kind_name(); });
}

// The names over the row keep their letters' height (larger on a phone) and a gap between
// neighbours: "Makemake" once touched "Haumea" and stood 6 points tall on a phone.
TEST(body_row, names_keep_their_height_and_a_gap_between_them) {
  for (double shown : {800.0, 390.0}) {
    guide_session g;
    g.gfx.set_shown_height(shown);
    g.explore();
    // Where the "+" is: a phone spreads the rows so that each button is a fingertip across.
    const button_more_bodies& more = g.one<button_more_bodies>();
    g.tap(more.x, more.y);
    g.frames(1);
    const double column = g.one<button_moon>().x - g.one<button_sun>().x;
    EXPECT_GE(column, k_body_row_step);
    int names = 0;
    for (const draw_call& c : g.gfx.calls()) {
      if (c.op != draw_op::text) continue;
      bool row_name = false;
      g.w().each<body_button>(
          [&](body_button& b) { row_name = row_name || c.text == b.planet_name; });
      if (!row_name) continue;
      ++names;
      EXPECT_GE(c.yscale, shown < 640 ? 0.9 : 0.7) << c.text << " at " << shown;
      // Courier advances 0.6 of its 24 points: the name's width inside its column.
      EXPECT_LE(14.4 * c.xscale * static_cast<double>(c.text.size()), column - 8) << c.text;
    }
    EXPECT_EQ(names, 8) << shown;
  }
}

TEST(body_row, each_button_names_its_body_in_the_autopilot_caption) {
  struct row {
    const char* kind;
    const char* body;
    const char* caption;
  };
  const row rows[] = {
      {"button_sun", "sun", "AUTOPILOT: SUN"},
      {"button_moon", "moon", "AUTOPILOT: MOON"},
      {"button_pluto", "pluto", "AUTOPILOT: PLUTO"},
      {"button_eris", "eris", "AUTOPILOT: ERIS"},
      {"button_makemake", "makemake", "AUTOPILOT: MAKEMAKE"},
      {"button_haumea", "haumea", "AUTOPILOT: HAUMEA"},
      {"button_ceres", "ceres", "AUTOPILOT: CERES"},
      {"button_halley", "halleys_comet", "AUTOPILOT: HALLEY"},
  };
  guide_session g;
  g.explore();
  g.tap(k_more_x, k_more_y);
  for (int i = 0; i < 8; ++i) {
    const row& r = rows[i];
    body_button* b = nullptr;
    g.w().each<body_button>([&](body_button& e) {
      if (std::string(e.kind_name()) == r.kind) b = &e;
    });
    ASSERT_NE(b, nullptr) << r.kind;
    EXPECT_EQ(std::string(b->planet->name), r.body);
    EXPECT_NEAR(b->x, column(i), 1e-9) << r.kind;
    g.s->input.pointer_down(0, column(i), k_body_row_y);
    bool whole = false;
    for (int f = 0; f < 90 && !whole; ++f) {
      g.frames(1);
      whole = caption_drawn(g, r.caption);
    }
    EXPECT_TRUE(whole) << r.caption;
    g.s->input.pointer_up(0);
    g.frames(30);  // the shrink ends before the next button is held
  }
}

TEST(body_row, holding_pluto_flies_the_ship_there_and_parks_it) {
  guide_session g;
  g.explore();
  g.tap(k_more_x, k_more_y);
  g.gs().time_scale = 0;  // Pluto holds still, so the distance shows the autopilot alone
  player_base& ship = g.one<player_base>();
  pluto& target = g.one<pluto>();
  ship.x = target.x - 400;
  ship.y = target.y + 30;
  const double start = point_distance(ship.x, ship.y, target.x, target.y);

  g.s->input.pointer_down(0, column(2), k_body_row_y);
  g.frames(30);
  const double after_a_second = point_distance(ship.x, ship.y, target.x, target.y);
  EXPECT_LT(after_a_second, start - 80) << "a few units a frame toward Pluto";
  // Inside 500 units of the parking distance the step is a hundredth of what is left.
  g.frames(700);
  const double parked = point_distance(ship.x, ship.y, target.x, target.y);
  EXPECT_LT(parked, 6 * target.size + 1) << "at the autopilot's parking distance";
  EXPECT_GT(parked, target.size);
  g.s->input.pointer_up(0);
  g.frames(1);
  EXPECT_EQ(g.one<button_pluto>().pressed, 0);
}

// Parked at Pluto, the body stands where the open row is drawn: letting go folds the row so the
// player sees it. Letting go on the way keeps the row, for the next hold.
TEST(body_row, letting_go_after_arriving_folds_the_row_and_on_the_way_keeps_it) {
  guide_session g;
  g.explore();
  g.tap(k_more_x, k_more_y);
  g.gs().time_scale = 0;
  player_base& ship = g.one<player_base>();
  pluto& target = g.one<pluto>();
  ship.x = target.x - 400;
  ship.y = target.y + 30;
  button_more_bodies& more = g.one<button_more_bodies>();

  g.s->input.pointer_down(0, column(2), k_body_row_y);
  g.frames(20);
  g.s->input.pointer_up(0);
  g.frames(30);
  EXPECT_EQ(more.open, 1) << "let go on the way";
  EXPECT_TRUE(g.one<button_pluto>().visible);

  g.s->input.pointer_down(0, column(2), k_body_row_y);
  g.frames(700);
  ASSERT_LT(point_distance(ship.x, ship.y, target.x, target.y), 6 * target.size + 1);
  EXPECT_EQ(more.open, 1) << "the row stays while the button is held";
  g.s->input.pointer_up(0);
  g.frames(1);
  EXPECT_EQ(more.open, 0);
  g.w().each<body_button>([](body_button& b) { EXPECT_FALSE(b.visible) << b.kind_name(); });
  g.frames(1);
  for (const draw_call& c : g.gfx.calls())
    EXPECT_FALSE(c.op == draw_op::text && c.text == "Pluto") << "no row name drawn";

  // "+" opens it again as before.
  g.tap(k_more_x, k_more_y);
  EXPECT_EQ(more.open, 1);
  EXPECT_TRUE(g.one<button_pluto>().visible);
}

}  // namespace
}  // namespace sc
