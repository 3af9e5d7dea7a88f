// Where the helper controls are: each hit box is what it draws, and none covers a touch that a
// control of the game's own takes, at rest or grown, nor the joystick's corner.
#include <gtest/gtest.h>

#include "combat/shoot_parent.hpp"
#include "game/assets.hpp"
#include "guide/body_row.hpp"
#include "guide/help_card.hpp"
#include "guide/settings_card.hpp"
#include "guide/settings_rows.hpp"
#include "guide/time_halt.hpp"
#include "guide_session.hpp"
#include "missions/mission_board.hpp"
#include "ship/time/time_parent.hpp"
#include "ufo/ufo_icon.hpp"
#include "ui/home.hpp"
#include "ui/start_buttons.hpp"

namespace sc {
namespace {

using testing::guide_session;

bool overlap(const entity::box& a, const entity::box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The game's own controls, each with its area at rest and, for those that grow, grown.
std::vector<std::pair<std::string, entity::box>> own_controls(world& w) {
  std::vector<std::pair<std::string, entity::box>> out;
  auto add = [&](entity& e, double grow) {
    entity::box b{};
    if (!e.bbox(b)) return;
    out.emplace_back(e.kind_name(), b);
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    const double hw = (b.right - b.left) / 2 * grow, hh = (b.bottom - b.top) / 2 * grow;
    out.emplace_back(std::string(e.kind_name()) + " grown",
                     entity::box{cx - hw, cy - hh, cx + hw, cy + hh});
  };
  w.each<button_parent>([&](button_parent& b) {
    if (!b.is<body_button>()) add(b, 2);
  });
  w.each<time_parent>([&](time_parent& b) { add(b, 2); });
  w.each<shoot_parent>([&](shoot_parent& b) { add(b, 2); });
  w.each<home>([&](home& b) { add(b, 1.5); });
  w.each<button_explore>([&](button_explore& b) { add(b, 1.2); });
  w.each<button_starfield>([&](button_starfield& b) { add(b, 1.2); });
  w.each<button_cockpit>([&](button_cockpit& b) { add(b, 1.2); });
  w.each<button_enable_ufos>([&](button_enable_ufos& b) { add(b, 1.2); });
  w.each<ufo_icon>([&](ufo_icon& b) { add(b, 1); });
  return out;
}

std::vector<std::pair<std::string, entity::box>> helpers(world& w) {
  std::vector<std::pair<std::string, entity::box>> out;
  auto add = [&](entity& e) {
    entity::box b{};
    if (e.bbox(b)) out.emplace_back(e.kind_name(), b);
  };
  w.each<body_button>(add);
  w.each<button_more_bodies>(add);
  w.each<button_help>(add);
  w.each<help_card>(add);
  w.each<button_time_halt>(add);
  w.each<button_missions>(add);
  w.each<mission_board>(add);
  w.each<button_settings>(add);
  // Modal, the settings card takes every press while open; what it draws is its panels.
  if (w.find<settings_card>() != nullptr)
    for (const settings_panel& p : settings_panels()) out.emplace_back(p.title, p.box);
  return out;
}

void expect_clear_of_own_controls(world& w) {
  const auto own = own_controls(w);
  const auto mine = helpers(w);
  ASSERT_FALSE(own.empty());
  ASSERT_FALSE(mine.empty());
  for (const auto& [name, b] : mine) {
    for (const auto& [other, o] : own) EXPECT_FALSE(overlap(b, o)) << name << " covers " << other;
    if (w.screen().name == k_rm_solar_system) {
      // Every touch with x < 400 and y > 200 moves the joystick; its capture region at rest
      // reaches x 375.
      EXPECT_FALSE(b.left < 400 && b.bottom > 200) << name << " is in the joystick's corner";
    }
  }
}

TEST(helper_controls, none_covers_a_control_of_the_game_on_either_screen) {
  guide_session g;
  g.start();
  g.frames(2);
  g.tap(1220, 60);  // the card of the start screen
  ASSERT_EQ(g.count<help_card>(), 1);
  expect_clear_of_own_controls(g.w());
  g.tap(1220, 60);
  g.frames(1);
  g.tap(k_gear_x, k_gear_y);  // the settings card
  ASSERT_EQ(g.count<settings_card>(), 1);
  expect_clear_of_own_controls(g.w());
  g.tap(640, 20);  // beside the card: closes it
  ASSERT_EQ(g.count<settings_card>(), 0);
  g.tap(640, 250);
  g.frames(2);
  ASSERT_EQ(g.w().screen().name, k_rm_solar_system);
  g.tap(k_more_x, k_more_y);
  const help_layout l = help_layout_for(g.w());
  g.tap(l.button_x, l.button_y);
  ASSERT_EQ(g.count<help_card>(), 1);
  expect_clear_of_own_controls(g.w());
}

// The round controls draw the ring image where they are pressed, at the same size.
TEST(helper_controls, each_round_hit_box_is_the_ring_it_draws) {
  guide_session g;
  g.explore();
  g.tap(k_more_x, k_more_y);
  g.frames(1);
  int checked = 0;
  auto check = [&](entity& e, double y_to_drawn) {
    entity::box b{};
    ASSERT_TRUE(e.bbox(b)) << e.kind_name();
    bool found = false;
    for (const draw_call& c : g.gfx.calls()) {
      if (c.op != draw_op::image || c.texture != assets::spr_round_button.name) continue;
      if (std::abs(c.a.x - e.x) > 1e-9 || std::abs(c.a.y - e.y * y_to_drawn) > 1e-9) continue;
      const double half_w = assets::spr_round_button.width / 2.0 * c.xscale;
      const double half_h = assets::spr_round_button.height / 2.0 * c.yscale / y_to_drawn;
      EXPECT_NEAR(b.left, e.x - half_w, 1e-6) << e.kind_name();
      EXPECT_NEAR(b.right, e.x + half_w, 1e-6) << e.kind_name();
      EXPECT_NEAR(b.top, e.y - half_h, 1e-6) << e.kind_name();
      EXPECT_NEAR(b.bottom, e.y + half_h, 1e-6) << e.kind_name();
      found = true;
    }
    EXPECT_TRUE(found) << e.kind_name() << " draws no ring at its place";
    ++checked;
  };
  g.w().each<body_button>([&](body_button& b) { check(b, 1); });
  check(g.one<button_more_bodies>(), 1);
  check(g.one<button_help>(), 752.0 / 800);  // drawn on the 1280x752 GUI layer
  check(g.one<button_time_halt>(), 752.0 / 800);
  EXPECT_EQ(checked, 11);
}

}  // namespace
}  // namespace sc
