// Chooses the 3D world's share of the window's resolution from how the frames keep up: a step
// lower when the game keeps falling behind (the clock runs catch-up steps: a measure that a
// display waiting for its refresh cannot inflate), a step higher again only when a frame one
// step up would still leave room, and never two changes close together, so a machine near the
// edge does not flicker between two resolutions. It measures what a step down saves: where the
// frames take as long at the lower resolution (the cost is not in the world's pixels), it goes
// back up and does not try that step again for a while, since it would only blur. A step above
// not yet tried in this window is tried once frames would fit its budget.
#pragma once

#include <array>
#include <cstddef>

namespace sc {

class resolution_governor {
 public:
  // Linear scales, from the window's own resolution down.
  static constexpr std::array<double, 5> k_steps{1.0, 0.85, 0.72, 0.6, 0.5};

  explicit resolution_governor(double budget) : budget_(budget) {}
  // A presented frame: the logic steps it ran (1 when keeping up) and the seconds of work it
  // took (its steps and its present, not the wait).
  void frame(int steps, double busy);
  // Forget what was measured (a new screen, a resized window): its frames were another kind.
  void reset();
  // A window of another size: which steps were tried, and which saved nothing, is forgotten.
  void new_window();
  // Where to start before any frame of a visit was measured: the nearest step at or above
  // `scale`. Once frames were measured, what they showed is kept instead.
  void start_near(double scale);
  double scale() const { return k_steps[step_]; }

 private:
  static constexpr std::size_t k_window = 10;
  double budget_;
  std::size_t step_ = 0;
  std::array<double, k_window> recent_{};
  std::array<int, k_window> steps_{};
  std::size_t seen_ = 0;
  long since_change_ = 0;
  long roomy_ = 0;  // frames in a row that would fit one step up
  bool measured_ = false;
  std::array<bool, k_steps.size()> tried_{};  // drawn at in this window
  // The median work at the step just left downwards; 0 when the last change was not one.
  double before_down_ = 0;
  long no_gain_left_ = 0;  // frames during which going down from no_gain_step_ is not tried
  std::size_t no_gain_step_ = 0;
};

}  // namespace sc
