// How the 3D world's resolution follows the frames: down when the game keeps falling behind,
// up only with room to spare, and no flickering between two steps.
#include <gtest/gtest.h>

#include "app/pacing/resolution_governor.hpp"

namespace sc {
namespace {

constexpr double k_budget = 1.0 / 30;

// Feeds `frames` presented frames alike; returns the scales seen after each.
std::vector<double> feed(resolution_governor& g, int frames, int steps, double busy) {
  std::vector<double> seen;
  for (int i = 0; i < frames; ++i) {
    g.frame(steps, busy);
    seen.push_back(g.scale());
  }
  return seen;
}

// `rounds` times: `calm` frames of one step and `calm_busy` seconds, then one of `steps` steps
// and `busy` seconds.
void feed_rounds(resolution_governor& g, int rounds, int calm, double calm_busy, int steps,
                 double busy) {
  for (int i = 0; i < rounds; ++i) {
    feed(g, calm, 1, calm_busy);
    feed(g, 1, steps, busy);
  }
}

TEST(resolution_governor, keeps_full_resolution_while_the_game_keeps_up) {
  resolution_governor g(k_budget);
  // Busy right up to the budget, and a single slow frame now and then.
  feed_rounds(g, 30, 9, 0.033, 3, 0.09);
  EXPECT_EQ(g.scale(), 1.0);
}

// A machine whose frame is all fill: its work grows with the world's pixels.
std::vector<double> feed_fill(resolution_governor& g, int frames, int steps, double full_busy) {
  std::vector<double> seen;
  for (int i = 0; i < frames; ++i) {
    g.frame(steps, full_busy * g.scale() * g.scale());
    seen.push_back(g.scale());
  }
  return seen;
}

TEST(resolution_governor, steps_down_while_behind_and_back_up_with_room) {
  resolution_governor g(k_budget);
  // Presenting every other step (15 fps) even at the lowest step: down a step at a time, with
  // pauses between.
  const auto down = feed_fill(g, 200, 2, 0.25);
  EXPECT_EQ(down.front(), 1.0);
  EXPECT_EQ(down.back(), resolution_governor::k_steps.back());
  int changes = 0;
  for (std::size_t i = 1; i < down.size(); ++i)
    if (down[i] != down[i - 1]) {
      ++changes;
      EXPECT_LT(down[i], down[i - 1]);
    }
  EXPECT_EQ(changes, static_cast<int>(resolution_governor::k_steps.size()) - 1);
  // Plenty of room: back up to full, never faster than a step per two seconds.
  const auto up = feed(g, 600, 1, 0.010);
  EXPECT_EQ(up.back(), 1.0);
  int first_rise = -1;
  for (std::size_t i = 1; i < up.size() && first_rise < 0; ++i)
    if (up[i] > up[i - 1]) first_rise = static_cast<int>(i);
  EXPECT_GE(first_rise, 59);
}

TEST(resolution_governor, a_frame_that_would_not_fit_a_step_up_stays_down) {
  // Keeping up at 0.85 with 26 ms of work: one step up would take 26 * (1/0.85)^2 = 36 ms.
  resolution_governor g(k_budget);
  while (g.scale() == 1.0) g.frame(2, 0.066);
  ASSERT_EQ(g.scale(), 0.85);
  const auto held = feed(g, 600, 1, 0.026);
  for (double s : held) EXPECT_EQ(s, 0.85);
}

TEST(resolution_governor, a_little_behind_with_every_frame_over_budget_steps_down) {
  // 26 presents a second: every frame 38 ms of work at full resolution (all fill), one step
  // in eight caught up.
  resolution_governor g(k_budget);
  for (int i = 0; i < 20; ++i) {
    feed_fill(g, 7, 1, 0.038);
    feed_fill(g, 1, 2, 0.038);
  }
  EXPECT_LT(g.scale(), 1.0);
  // The same work while keeping up (a present that waits for the display): no change.
  resolution_governor vsync(k_budget);
  feed(vsync, 300, 1, 0.038);
  EXPECT_EQ(vsync.scale(), 1.0);
}

TEST(resolution_governor, a_first_guess_holds_only_until_frames_are_measured) {
  // The nearest step at or above the guess; a guess above full resolution is full resolution.
  const std::pair<double, double> guesses[] = {{0.5, 0.5}, {0.667, 0.72}, {0.8, 0.85},
                                               {0.2, 0.5}, {1.0, 1.0},    {3.0, 1.0}};
  for (const auto& [guess, step] : guesses) {
    resolution_governor g(k_budget);
    g.start_near(guess);
    EXPECT_EQ(g.scale(), step) << guess;
  }
  // Measured frames win: a machine with room climbs from the guess, and a later guess (the
  // next visit, another window) no longer moves it.
  resolution_governor g(k_budget);
  g.start_near(0.5);
  feed(g, 600, 1, 0.005);
  EXPECT_EQ(g.scale(), 1.0);
  g.reset();
  g.start_near(0.5);
  EXPECT_EQ(g.scale(), 1.0);
}

// Where the frame's cost is not in the world's pixels (the copy to the screen, the overlays at
// the window's size), a lower resolution only blurs.
TEST(resolution_governor, a_step_down_that_saves_nothing_is_undone_and_not_retried_soon) {
  resolution_governor g(k_budget);
  // Behind whatever the resolution: 40 ms of work a frame, two steps each.
  const auto seen = feed(g, 900, 2, 0.040);
  long full = 0, changes = 0;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_GE(seen[i], resolution_governor::k_steps[1]) << "frame " << i;
    full += seen[i] == 1.0;
    changes += i > 0 && seen[i] != seen[i - 1];
  }
  EXPECT_EQ(seen.back(), 1.0);
  // One try of the step below every ten seconds at most, each as short as the measuring.
  EXPECT_LE(changes, 6);
  EXPECT_GT(full, 800);
}

TEST(resolution_governor, a_step_up_not_yet_tried_is_tried_when_its_frames_would_fit) {
  // A first guess of 0.72 on a machine whose 19 ms frame does not depend on the world's
  // pixels: the cautious guess (19 ms grown by the pixels of each step up) stays under the
  // budget, so each step up is tried, measured, and kept.
  resolution_governor flat(k_budget);
  flat.start_near(0.72);
  feed(flat, 400, 1, 0.019);
  EXPECT_EQ(flat.scale(), 1.0);
  // 20 ms at 0.72 and 22 ms at 0.85, where both guesses fit; full resolution costs more than
  // its pixels say (45 ms: say, a copy that only it pays for), falls behind and is left again
  // for 0.85, where the world stays: no step is tried twice.
  resolution_governor g(k_budget);
  g.start_near(0.72);
  std::vector<double> seen;
  for (int i = 0; i < 900; ++i) {
    const double busy = g.scale() == 1.0 ? 0.045 : g.scale() == 0.85 ? 0.022 : 0.020;
    g.frame(busy > k_budget ? 2 : 1, busy);
    seen.push_back(g.scale());
  }
  long at_full = 0, changes = 0;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    at_full += seen[i] == 1.0;
    changes += i > 0 && seen[i] != seen[i - 1];
  }
  EXPECT_EQ(seen.back(), 0.85);
  EXPECT_EQ(changes, 3);
  EXPECT_LT(at_full, 60);
}

}  // namespace
}  // namespace sc
