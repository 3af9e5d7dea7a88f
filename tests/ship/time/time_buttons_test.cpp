// The time buttons: how a hold changes the time scale, who refreshes the time panel, and the
// depth the press feedback gives the button.
#include <gtest/gtest.h>

#include <cmath>

#include "anim/tween.hpp"
#include "render/renderer.hpp"
#include "ship/player.hpp"
#include "ship/time/time_parent.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

constexpr double k_fwd_x = 1200, k_fwd_y = 56;
constexpr double k_back_x = 1090, k_back_y = 56;

std::vector<screen_def> time_screens() {
  screen_def boot{"rm_boot", 1280, 800, 30, {}};
  screen_def s{"rm_test", 1280, 800, 30, {}};
  s.entries.push_back({&make_entity<player>, 640, 400, {}});
  s.entries.push_back({&make_entity<time_forward>, k_fwd_x, k_fwd_y, {1, 1, -100}});
  s.entries.push_back({&make_entity<time_backward>, k_back_x, k_back_y, {1, 1, -100}});
  return {boot, s};
}

// The controller exists before the screen's entities, as in the game, where the start screen
// made it.
struct time_world : testing::test_world {
  time_world() : testing::test_world(time_screens(), "rm_boot") {
    tween_init(w, 250);
    w.goto_screen("rm_test");
    frames(1);
  }
  double& scale() { return gs.time_scale; }
  player& ship() { return *w.find<player>(); }
  time_forward& fwd() { return *w.find<time_forward>(); }
  time_backward& back() { return *w.find<time_backward>(); }
};

TEST(time_buttons, one_frame_back_from_the_default_halts_time) {
  time_world t;
  ASSERT_NEAR(t.scale(), 1.0 / (24 * 30), 1e-12);
  t.press(0, k_back_x, k_back_y);
  t.frames(1);
  EXPECT_NEAR(t.scale(), 0, 1e-5);
}

TEST(time_buttons, primary_pointer_hold_climbs_in_tiers_of_the_magnitude) {
  time_world t;
  const double step = t.fwd().time_step;
  ASSERT_NEAR(step, 1.0 / (48 * 30), 1e-15);
  struct tier_case {
    double from;
    double steps;
  };
  // The per-device step plus the tier: 2, 11, 101, then 1 beyond 14; backwards time brakes by
  // the tier of its magnitude.
  const tier_case cases[] = {{0.1, 2},   {0.14 - step, 2}, {0.14, 11}, {1.0, 11},
                             {1.4, 101}, {13.9, 101},      {14.0, 1},  {50.0, 1},
                             {-0.5, 11}, {-3.0, 101},      {-20.0, 1}};
  t.press(0, k_fwd_x, k_fwd_y);
  for (const tier_case& c : cases) {
    t.scale() = c.from;
    t.frames(1);
    EXPECT_NEAR(t.scale() - c.from, c.steps * step, 1e-9) << "from " << c.from;
  }
}

TEST(time_buttons, hold_refreshes_the_time_panel_only_for_the_primary_pointer) {
  time_world t;
  const double step = t.fwd().time_step;

  t.ship().alarm[1] = 20;
  double before = t.scale();
  t.press(1, k_fwd_x, k_fwd_y);
  t.frames(1);
  EXPECT_NEAR(t.scale() - before, step, 1e-12);
  EXPECT_EQ(t.ship().alarm[1], 19);

  // Both fingers: the step handler adds once per device, the held-over handler adds its tier.
  before = t.scale();
  t.press(0, k_fwd_x, k_fwd_y);
  t.frames(1);
  EXPECT_NEAR(t.scale() - before, 3 * step, 1e-12);
  EXPECT_EQ(t.ship().alarm[1], 150);
}

TEST(time_buttons, pointer_elsewhere_changes_nothing) {
  time_world t;
  const double before = t.scale();
  t.press(0, 640, 400);
  t.press(1, k_fwd_x + 60, k_fwd_y);  // just outside the 48-pixel radius
  t.frames(3);
  EXPECT_EQ(t.scale(), before);
  EXPECT_EQ(t.fwd().depth, -100);
}

TEST(time_buttons, raised_while_animating_and_back_at_rest_after_the_shrink) {
  time_world t;
  time_backward& b = t.back();
  t.press(0, k_back_x, k_back_y);
  t.frames(10);
  EXPECT_EQ(b.depth, -101);
  EXPECT_GT(b.image_xscale, 1.5);  // approaches twice the resting scale while held
  EXPECT_EQ(t.fwd().depth, -100);
  t.release(0);
  t.frames(5);  // the last grow runs out, the shrink has begun
  EXPECT_EQ(b.depth, -101);
  EXPECT_LT(b.image_xscale, 2);
  t.frames(20);
  EXPECT_EQ(b.depth, -100);
  EXPECT_EQ(b.image_xscale, 1);
  EXPECT_EQ(b.image_yscale, 1);
}

TEST(time_buttons, draw_in_the_752_high_overlay_space_unlit) {
  time_world t;
  t.gfx.clear();
  t.frames(1);
  int seen = 0;
  for (const draw_call& c : t.gfx.calls()) {
    if (c.op != draw_op::image || c.texture != "spr_time_forward") continue;
    ++seen;
    EXPECT_EQ(c.state.projection.type, projection_kind::orthographic);
    EXPECT_EQ(c.state.projection.w, 1280);
    EXPECT_EQ(c.state.projection.h, 752);
    EXPECT_TRUE(c.state.depth_test);
    EXPECT_FALSE(c.state.lighting);
    EXPECT_FALSE(c.state.fog);
    // Mapped from pointer space into the 752-high space, so it lands on its hit area.
    EXPECT_DOUBLE_EQ(c.a.x, k_fwd_x);
    EXPECT_DOUBLE_EQ(c.a.y, k_fwd_y * 752 / 800);
    EXPECT_EQ(c.alpha, 1);
  }
  EXPECT_EQ(seen, 1);

  // Like every overlay it sets the draw alpha itself, whatever an earlier drawer left.
  t.gfx.clear();
  t.gfx.set_alpha(0.3);
  t.fwd().draw(t.gfx);
  ASSERT_EQ(t.gfx.calls().size(), 1u);
  EXPECT_EQ(t.gfx.calls()[0].state.alpha, 1);
  EXPECT_EQ(t.gfx.state().alpha, 1);
  EXPECT_TRUE(t.gfx.state().lighting);
}

}  // namespace
}  // namespace sc
