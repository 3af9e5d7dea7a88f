// A solar-system frame with every body, the ship flying on the joystick, a time button held by
// two fingers and both panels showing allocates nothing once warm: counted by replacing the
// global allocation functions (tests/support/alloc_count) in this test executable.
#include <gtest/gtest.h>

#include "alloc_count.hpp"
#include "anim/tween.hpp"
#include "bodies/bodies.hpp"
#include "ship/cockpit_overlay.hpp"
#include "ship/player.hpp"
#include "ship/time/time_parent.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

using sc::testing::g_allocations;
using sc::testing::g_counting;

constexpr double k_fwd_x = 1195, k_fwd_y = 58;

std::vector<screen_def> busy_screens() {
  screen_def boot{"rm_boot", 1280, 800, 30, {}};
  screen_def s{"rm_busy", 1280, 800, 30, {}};
  auto add = [&](entity& (*make)(world&, double, double, const placement&), double x, double y,
                 placement p = {}) {
    s.entries.push_back({make, x, y, p});
  };
  add(&make_entity<player>, 0, 0);
  add(&make_entity<sun>, 0, 0);
  add(&make_entity<mercury>, 0, 0);
  add(&make_entity<venus>, 0, 0);
  add(&make_entity<earth>, 0, 0);
  add(&make_entity<moon>, 0, 0);
  add(&make_entity<mars>, 0, 0);
  add(&make_entity<jupiter>, 0, 0);
  add(&make_entity<saturn>, 0, 0);
  add(&make_entity<uranus>, 0, 0);
  add(&make_entity<neptune>, 0, 0);
  add(&make_entity<pluto>, 0, 0);
  add(&make_entity<eris>, 0, 0);
  add(&make_entity<makemake>, 0, 0);
  add(&make_entity<haumea>, 0, 0);
  add(&make_entity<ceres>, 0, 0);
  add(&make_entity<halleys_comet>, 0, 0);
  add(&make_entity<cockpit_overlay>, 640, 400, {2, 2, std::nullopt});
  add(&make_entity<time_backward>, 1075, 58, {1, 1, -100});
  add(&make_entity<time_forward>, k_fwd_x, k_fwd_y, {1, 1, -100});
  return {boot, s};
}

TEST(frame_alloc, busy_solar_system_frame_allocates_nothing_once_warm) {
  testing::test_world t(busy_screens(), "rm_boot");
  t.gfx.set_keep(false);
  tween_init(t.w, 250);
  t.w.goto_screen("rm_busy");
  t.frames(1);
  player& ship = *t.w.find<player>();
  // Fly next to the Earth with the E look held: labels, bands and the Earth's label all draw.
  t.key_down(key::e);
  t.press(0, k_fwd_x, k_fwd_y);
  t.press(1, 175, 560);
  ship.alarm[0] = 100000;
  ship.text =
      "A fact of two lines,\r\n\r\nthe second after an empty one, long enough to wrap "
      "at the panel's width of six hundred pixels.\r\n";
  t.frames(30);
  t.key_up(key::e);
  t.frames(30);
  ASSERT_EQ(ship.device_used, 1);
  ASSERT_EQ(t.w.find<time_forward>()->depth, -101);
  ASSERT_GE(ship.alarm[1], 1);

  g_allocations = 0;
  g_counting = true;
  t.frames(60);
  g_counting = false;
  EXPECT_EQ(g_allocations, 0);
}

}  // namespace
}  // namespace sc
