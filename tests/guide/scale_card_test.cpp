// "How big, how far": opened from the start screen's help card and from the fact card, it draws
// the planets at their true widths and distances beside the game's, from the one table, says
// why the game squeezes them, and closes with a tap.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat/fun_facts.hpp"
#include "guide/fact_about.hpp"
#include "guide/help_card.hpp"
#include "guide/scale_card.hpp"
#include "guide_session.hpp"

namespace sc {
namespace {

using testing::guide_session;

// The card's pictures of one planet, top to bottom: true width, game width, true distance,
// game distance.
std::vector<const draw_call*> pictures(guide_session& g, const std::string& sprite) {
  std::vector<const draw_call*> out;
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::image && c.texture == sprite && c.state.gui_height > 0) out.push_back(&c);
  return out;
}

bool drawn(guide_session& g, const std::string& text) {
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::text && c.text.find(text) != std::string::npos) return true;
  return false;
}

// Checks what the open card shows.
void check_card(guide_session& g) {
  g.frames(1);
  ASSERT_EQ(g.count<scale_card>(), 1);
  EXPECT_TRUE(drawn(g, "How big, how far"));
  EXPECT_TRUE(drawn(g, "The Sun is about 10 times as wide as Jupiter"));
  EXPECT_TRUE(drawn(g, "So the game makes them bigger and brings them closer"));
  const auto jupiter = pictures(g, "spr_button_jupiter");
  const auto earth = pictures(g, "spr_button_earth");
  const auto neptune = pictures(g, "spr_button_neptune");
  ASSERT_GE(jupiter.size(), 4u);
  ASSERT_GE(earth.size(), 4u);
  ASSERT_GE(neptune.size(), 4u);
  const std::size_t n = jupiter.size();  // the planet row of the screen may come first
  // Widths: 12,756 km against 142,984; in the game 6.371 against 14.2984.
  EXPECT_NEAR(earth[n - 4]->xscale / jupiter[n - 4]->xscale, 12756.0 / 142984, 1e-3);
  EXPECT_NEAR(earth[n - 3]->xscale / jupiter[n - 3]->xscale, 6.371 / 14.2984, 1e-3);
  // Distances along each line: the Earth's, Jupiter's and Neptune's places, taken as shares of
  // the gap from Jupiter to Neptune, do not depend on where the line starts. For real they
  // follow the years to the power two thirds; in the game, the orbits' radii.
  const auto share = [](const draw_call* e, const draw_call* ne, const draw_call* j) {
    return (e->a.x - j->a.x) / (ne->a.x - j->a.x);
  };
  const double real_e = 1, real_j = std::pow(4332.589 / 365.256, 2.0 / 3),
               real_n = std::pow(60189 / 365.256, 2.0 / 3);
  EXPECT_NEAR(share(earth[n - 2], neptune[n - 2], jupiter[n - 2]),
              (real_e - real_j) / (real_n - real_j), 1e-3);
  EXPECT_NEAR(share(earth[n - 1], neptune[n - 1], jupiter[n - 1]),
              (149.6 - 389.25) / (900.6 - 389.25), 1e-3);
  // A tap anywhere closes it.
  g.tap(640, 400);
  EXPECT_EQ(g.count<scale_card>(), 0);
}

TEST(scale_card, opens_from_the_start_screens_help_card) {
  guide_session g;
  g.start();
  g.frames(2);
  const help_layout l = help_layout_for(g.w());
  g.tap(l.button_x, l.button_y);
  const entity::box row = g.one<help_card>().scale_row();
  ASSERT_GT(row.right, row.left);
  g.tap((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  EXPECT_EQ(g.count<help_card>(), 0);
  check_card(g);
}

TEST(scale_card, opens_from_the_fact_card) {
  guide_session g("{\"hints_seen\":1}");
  g.explore();
  fun_facts_show(g.w(), "Mars");
  g.frames(1);
  EXPECT_TRUE(drawn(g, "How big, how far? Tap here."));
  const fact_about& card = g.one<fact_about>();
  g.tap((card.left + card.right_edge()) / 2, (card.bottom_edge() - 10) * 800 / 752);
  check_card(g);
}

}  // namespace
}  // namespace sc
