// UFOs and their trails allocate nothing per frame once the trails are full: counted by
// replacing the global allocation functions (tests/support/alloc_count) in this test executable.
#include <gtest/gtest.h>

#include "alloc_count.hpp"
#include "ufo_world.hpp"

namespace sc::testing {
namespace {

TEST(ufo_alloc, steady_flight_with_drawn_trails_allocates_nothing) {
  test_world t;
  t.gfx.set_keep(false);
  // All near the camera, so every trail is drawn (and its length table rebuilt) each frame.
  for (int i = 0; i < k_ufo_max_alive; ++i) {
    ufo& u = t.w.create<ufo>(0, 0);
    u.x = 10.0 * i - 100;
    u.y = 50;
    u.target_x = u.target_xx = 0;
    u.target_y = u.target_yy = 0;
  }
  t.frames(120);  // trails full
  long drawn = 0;
  t.w.each<trail>([&](trail& tr) { drawn += tr.pinch > 0 ? 1 : 0; });
  ASSERT_EQ(drawn, k_ufo_max_alive);

  g_allocations = 0;
  g_counting = true;
  t.frames(60);
  g_counting = false;
  EXPECT_EQ(g_allocations, 0);
}

}  // namespace
}  // namespace sc::testing
