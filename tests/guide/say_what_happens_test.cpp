// Saying what is happening: the time status in each state, "Aim at a planet first" after a shot
// that met nothing (and not after a hit), and the shoot buttons' names on their first use.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/input.hpp"
#include "guide/guide_words.hpp"
#include "guide/shot_words.hpp"
#include "guide/time_status.hpp"
#include "guide_session.hpp"
#include "ship/player.hpp"

namespace sc {
namespace {

using testing::guide_session;

constexpr double k_info_x = 1190, k_info_y = 695, k_enlarge_y = 455, k_shrink_y = 570;

bool drawn(guide_session& g, const std::string& text) {
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::text && c.text == text) return true;
  return false;
}

TEST(time_status, says_each_state_of_time) {
  constexpr int fps = 30;
  const double hour = 1.0 / (24.0 * fps);  // days a frame at one hour a second
  const struct {
    double scale;
    const char* text;
  } rows[] = {
      {0, "Time: stopped"},
      {1e-14, "Time: stopped"},  // the residue of stepping back to zero
      {hour, "Time: normal"},
      {5 * hour, "Time: faster"},
      {0.25 * hour, "Time: slower"},
      {-hour, "Time: backwards"},
      {19.0 / fps, "1 s = 19 days"},
      {1.0 / fps, "1 s = 1 day"},
      {-19.0 / fps, "1 s = 19 days back"},
      {3 * 365.25 / fps, "1 s = 3 years"},
  };
  std::array<char, 128> out{};
  for (const auto& r : rows) {
    time_status_text(r.scale, fps, out);
    EXPECT_EQ(std::string(out.data()), r.text) << r.scale;
  }
}

TEST(time_status, stays_in_view_after_the_time_panel_has_faded) {
  guide_session g;
  g.explore();
  g.frames(200);  // the time panel is gone
  EXPECT_FALSE(drawn(g, "TIME SCALE:\r\n1 S = 1 HR"));
  EXPECT_TRUE(drawn(g, "Time: normal"));
  g.s->input.key_down(key::num0);  // halt
  g.frames(1);
  g.s->input.key_up(key::num0);
  g.frames(1);
  EXPECT_TRUE(drawn(g, "Time: stopped"));
}

TEST(shot_words, a_shot_that_meets_nothing_says_to_aim_and_a_hit_says_nothing) {
  // At the start the ship faces the Sun: a hit.
  guide_session g;
  g.explore();
  g.tap(k_info_x, k_info_y);
  bool aim = false;
  for (int f = 0; f < 150; ++f)
    g.frames(1), aim = aim || drawn(g, std::string(words::aim_first.english));
  EXPECT_NE(g.one<player>().text, "") << "the shot hit the Sun";
  EXPECT_FALSE(aim);

  // Turned away from everything, the shot flies its course and is gone.
  g.s->input.key_down(key::left);
  g.frames(46);
  g.s->input.key_up(key::left);
  g.frames(10);
  g.tap(k_info_x, k_info_y);
  int first = -1;
  for (int f = 0; f < 150 && first < 0; ++f) {
    g.frames(1);
    if (drawn(g, std::string(words::aim_first.english))) first = f;
  }
  EXPECT_GE(first, 90) << "said when the shot's course has run out, not before";
  g.frames(k_shot_words_frames);
  EXPECT_FALSE(drawn(g, std::string(words::aim_first.english))) << "and gone again";
}

TEST(shot_words, the_green_and_red_buttons_are_named_on_first_use_only) {
  guide_session g;
  g.explore();
  g.frames(5);
  EXPECT_FALSE(drawn(g, std::string(words::enlarge_name.english)));
  g.tap(k_info_x, k_enlarge_y);
  EXPECT_TRUE(drawn(g, std::string(words::enlarge_name.english)));
  EXPECT_FALSE(drawn(g, std::string(words::shrink_name.english)));
  g.tap(k_info_x, k_shrink_y);
  EXPECT_TRUE(drawn(g, std::string(words::shrink_name.english)));
  g.frames(k_shot_words_frames);
  EXPECT_FALSE(drawn(g, std::string(words::enlarge_name.english)));
  g.tap(k_info_x, k_enlarge_y);
  g.frames(2);
  EXPECT_FALSE(drawn(g, std::string(words::enlarge_name.english))) << "once a visit is enough";
}

}  // namespace
}  // namespace sc
