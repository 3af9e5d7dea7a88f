// The first steps speak the player's input: a gamepad gets gamepad words, and the wording
// follows whichever input was used last.
#include <gtest/gtest.h>

#include "app/desktop/gamepad_map.hpp"
#include "guide/first_steps.hpp"
#include "guide_session.hpp"

namespace sc {
namespace {

using testing::guide_session;

bool drawn(guide_session& g, const std::string& text) {
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::text && c.text == text) return true;
  return false;
}

TEST(first_steps, a_gamepad_gets_gamepad_words_until_another_input_is_used) {
  guide_session g;
  g.explore();
  gamepad_map pad;
  auto pad_frames = [&](const gamepad_frame& f, int n) {
    for (int i = 0; i < n; ++i) {
      pad.apply(f, 0, g.s->input);
      g.frames(1);
    }
  };
  // A nudge inside the dead zone is not the pad being used.
  pad_frames({0.1, 0}, 3);
  EXPECT_TRUE(drawn(g, "Drag here to fly"));
  EXPECT_EQ(g.one<first_steps>().hint, 0);

  gamepad_frame push;
  push.stick_y = -1;
  pad_frames(push, 1);
  EXPECT_TRUE(drawn(g, "Push the left stick to fly"));
  pad_frames(push, 25);  // flying: the first hint is done
  pad_frames({}, 1);
  EXPECT_EQ(g.one<first_steps>().hint, 1);
  EXPECT_TRUE(drawn(g, "D-pad picks a planet, hold Y to fly there"));

  // Keys, then the mouse, then the pad again: each takes the words over.
  g.s->input.key_down(key::left);
  g.frames(1);
  g.s->input.key_up(key::left);
  g.frames(1);
  EXPECT_TRUE(drawn(g, "Click a planet to fly there"));
  g.tap(640, 400);
  EXPECT_TRUE(drawn(g, "Tap a planet to fly there, + for more"));
  gamepad_frame shoulder;
  shoulder.time_forward = true;
  pad_frames(shoulder, 1);
  pad_frames({}, 1);
  EXPECT_TRUE(drawn(g, "D-pad picks a planet, hold Y to fly there"));
  EXPECT_EQ(g.one<first_steps>().gamepad, 1);
}

}  // namespace
}  // namespace sc
