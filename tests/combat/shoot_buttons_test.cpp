// The shoot buttons: what fires a projectile, how many, from where, and how the buttons draw.
#include <gtest/gtest.h>

#include "combat_world.hpp"
#include "engine/math.hpp"
#include "render/renderer.hpp"

namespace sc {
namespace {

using testing::combat_world;
using namespace testing;

TEST(shoot_buttons, each_button_fires_its_own_kind_from_the_ship) {
  combat_world t;
  t.ship().direction = 90;
  t.press(0, k_shrink_x, k_shrink_y);
  t.frames(1);
  ASSERT_EQ(t.w.count<bullet_parent>(), 1);
  ASSERT_EQ(t.w.count<bullet_shrink>(), 1);
  const bullet_shrink& b = *t.w.find<bullet_shrink>();
  EXPECT_EQ(b.direction, t.ship().direction);
  EXPECT_EQ(b.speed, 5);
  // Created in the step phase, it has already moved once along the heading.
  EXPECT_NEAR(b.x, t.ship().x + lengthdir_x(5, b.direction), 1e-9);
  EXPECT_NEAR(b.y, t.ship().y + lengthdir_y(5, b.direction), 1e-9);

  t.release(0);
  t.frames(1);
  t.press(1, k_enlarge_x, k_enlarge_y);
  t.frames(1);
  EXPECT_EQ(t.w.count<bullet_enlarge>(), 1);
  EXPECT_EQ(t.w.count<bullet_parent>(), 2);
  EXPECT_EQ(t.w.find<shoot_parent>()->depth, -101);  // the enlarge button, first created
}

TEST(shoot_buttons, a_press_fires_once_however_long_it_is_held) {
  combat_world t;
  t.press(0, k_info_x, k_info_y);
  t.frames(10);
  EXPECT_EQ(t.w.count<bullet_info>(), 1);
  t.release(0);
  t.frames(1);
  t.press(0, k_info_x, k_info_y);
  t.frames(1);
  EXPECT_EQ(t.w.count<bullet_info>(), 2);

  t.key_down(key::z);
  t.frames(10);
  EXPECT_EQ(t.w.count<bullet_info>(), 3);
}

TEST(shoot_buttons, simultaneous_presses_fire_one_projectile_each) {
  combat_world t;
  t.press(0, k_info_x, k_info_y);
  t.key_down(key::z);
  t.frames(1);
  EXPECT_EQ(t.w.count<bullet_info>(), 2);

  combat_world u;
  u.press(0, k_enlarge_x, k_enlarge_y);
  u.press(1, k_enlarge_x + 10, k_enlarge_y);
  u.frames(1);
  EXPECT_EQ(u.w.count<bullet_enlarge>(), 2);
}

TEST(shoot_buttons, presses_off_the_buttons_and_z_on_others_fire_nothing) {
  combat_world t;
  t.press(0, 640, 400);
  t.press(1, k_info_x, k_info_y + 60);  // just below the info button
  t.frames(2);
  EXPECT_EQ(t.w.count<bullet_parent>(), 0);
  // Only the info button answers Z.
  t.key_down(key::z);
  t.frames(1);
  EXPECT_EQ(t.w.count<bullet_parent>(), 1);
  EXPECT_EQ(t.w.count<bullet_info>(), 1);
}

TEST(shoot_buttons, feedback_raises_the_button_and_returns_it_to_rest) {
  combat_world t;
  const button_shoot_info& b = *t.w.find<button_shoot_info>();
  t.key_down(key::z);
  t.frames(2);
  EXPECT_EQ(b.depth, -101);
  EXPECT_GT(b.image_xscale, 1);
  t.frames(20);
  EXPECT_EQ(b.depth, -100);
  EXPECT_EQ(b.image_xscale, 1);
}

TEST(shoot_buttons, draw_half_transparent_in_the_800_high_overlay_space) {
  combat_world t;
  t.gs.guide.on = false;  // as the game is without its helpers
  t.gfx.clear();
  t.frames(1);
  int seen = 0;
  for (const draw_call& c : t.gfx.calls()) {
    if (c.op != draw_op::image || c.texture.rfind("spr_shoot_", 0) != 0) continue;
    ++seen;
    EXPECT_EQ(c.state.projection.type, projection_kind::orthographic);
    EXPECT_EQ(c.state.projection.w, 1280);
    EXPECT_EQ(c.state.projection.h, 800);
    EXPECT_TRUE(c.state.depth_test);
    EXPECT_FALSE(c.state.lighting);
    EXPECT_FALSE(c.state.fog);
    EXPECT_EQ(c.state.alpha, 1);
    EXPECT_EQ(c.alpha, 0.5);
    EXPECT_EQ(c.blend, colours::white) << c.texture;
  }
  EXPECT_EQ(seen, 3);
}

// With the helpers on the + is lighter and the - darker, so that they differ in lightness for
// a child who sees green and red alike; the info button stays as it is.
TEST(shoot_buttons, with_the_helpers_the_enlarge_is_lighter_and_the_shrink_darker) {
  combat_world t;
  t.gfx.clear();
  t.frames(1);
  int seen = 0;
  for (const draw_call& c : t.gfx.calls()) {
    if (c.op != draw_op::image || c.texture.rfind("spr_shoot_", 0) != 0) continue;
    ++seen;
    if (c.texture == "spr_shoot_enlarge") {
      EXPECT_GT(c.alpha, 0.5);
      EXPECT_EQ(c.blend, colours::white);
    } else if (c.texture == "spr_shoot_shrink") {
      EXPECT_EQ(c.alpha, 0.5);
      EXPECT_LT(c.blend.r, 255);
      EXPECT_EQ(c.blend.r, c.blend.g) << "darker, not another colour";
    } else {
      EXPECT_EQ(c.alpha, 0.5);
      EXPECT_EQ(c.blend, colours::white);
    }
  }
  EXPECT_EQ(seen, 3);
}

}  // namespace
}  // namespace sc
