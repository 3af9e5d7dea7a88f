// The helpers in a warm frame allocate nothing: names for every body, the fact card with its
// figures, the arrow to the Sun and the speed dial swinging while the ship flies and turns. Counted
// by replacing the global allocation functions for this test executable (counting only inside the
// test's window).
#include <gtest/gtest.h>

#include "alloc_count.hpp"
#include "combat/fun_facts.hpp"
#include "guide/body_names.hpp"
#include "guide/fact_about.hpp"
#include "guide/real_motions.hpp"
#include "guide/speed_dial.hpp"
#include "guide/way_arrows.hpp"
#include "guide_session.hpp"

namespace sc {
namespace {

using sc::testing::g_allocations;
using sc::testing::g_counting;

TEST(helpers_frame, names_card_arrows_and_dial_allocate_nothing_once_warm) {
  testing::guide_session g("{\"names\":1,\"hints_seen\":1,\"easy_reading\":1}");
  g.gfx.set_keep(false);
  g.explore();
  g.s->input.key_down(key::up);
  g.s->input.key_down(key::left);  // away from the Sun, which the arrow then points to
  g.frames(60);
  fun_facts_show(g.w(), "Saturn");
  g.frames(10);
  ASSERT_NE(g.one<way_arrows>().sun_side, 0);
  ASSERT_TRUE(g.one<fact_about>().has_figures);
  g_allocations = 0;
  g_counting = true;
  g.frames(30);
  g_counting = false;
  EXPECT_EQ(g_allocations, 0);
  EXPECT_GT(g.one<body_names>().labels, 0) << "the names were drawn";
  EXPECT_GT(g.one<speed_dial>().needle, 0) << "the dial moved";
}

// The real motions with time running fast: the date in the time panel changes every frame,
// across months of every length, without a new string.
TEST(helpers_frame, real_motions_and_their_running_date_allocate_nothing_once_warm) {
  testing::guide_session g("{\"hints_seen\":1,\"real_motions\":1}");
  g.gfx.set_keep(false);
  g.os.fix_date(9863.5);  // 3 January 2027
  g.explore();
  g.frames(5);
  ASSERT_TRUE(g.one<real_motions>().on);
  g.gs().time_scale = 3;
  g_allocations = 0;
  g_counting = true;
  g.frames(120);
  g_counting = false;
  EXPECT_EQ(g_allocations, 0);
  EXPECT_GT(g.one<real_motions>().days_run, 300) << "a year of dates went by";
}

}  // namespace
}  // namespace sc
