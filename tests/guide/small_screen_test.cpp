// On a phone-sized window the helpers' small texts grow as easy reading grows them, so they
// stay readable; at 1280x800 and larger, and before the window is known, nothing changes.
#include <gtest/gtest.h>

#include <string>

#include "combat/fun_facts.hpp"
#include "guide/guide_draw.hpp"
#include "guide_session.hpp"

namespace sc {
namespace {

using testing::guide_session;

double drawn_scale(guide_session& g, const std::string& text) {
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::text && c.text == text) return c.xscale;
  return 0;
}

TEST(small_screen, helper_texts_grow_below_the_phone_height) {
  struct row {
    double shown_height;  // points the 1280x800 screen is shown at; 0: not known yet
    bool easy_reading;
    double factor;
  };
  const row rows[] = {
      {0, false, 1},     {800, false, 1},   {1600, false, 1}, {k_small_screen_height, false, 1},
      {639, false, 1.3}, {480, false, 1.3}, {480, true, 1.3}, {800, true, 1.3},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.shown_height << " easy " << r.easy_reading);
    guide_session g(r.easy_reading ? R"({"easy_reading":1})" : R"({"easy_reading":0})");
    g.gfx.set_shown_height(r.shown_height);
    g.explore();
    EXPECT_DOUBLE_EQ(guide_text_scale(g.w()), r.factor);
    EXPECT_DOUBLE_EQ(drawn_scale(g, "Drag here to fly"), 0.9 * r.factor) << "the first hint";
    fun_facts_show(g.w(), "Mars");
    g.frames(1);
    EXPECT_DOUBLE_EQ(drawn_scale(g, "Moons: 2"), 0.75 * r.factor) << "the fact card";
  }
}

}  // namespace
}  // namespace sc
