#include "app/pacing/resolution_governor.hpp"

#include <algorithm>

namespace sc {

namespace {
constexpr long k_settle = 15;    // frames after a change before the next is considered
constexpr long k_room = 60;      // two seconds with room to spare before going up
constexpr double k_fits = 0.75;  // of the budget, for a frame one step up (its fill grown)
constexpr int k_behind = 13;     // steps over the last ten frames before going down (23 fps)
constexpr double k_over = 1.05;  // of the budget: the typical frame's work when a little behind
// A step down must take the median frame's work below this share of the step above's;
// otherwise the world goes back up, and that step down is not tried again for ten seconds.
constexpr double k_gain = 0.9;
constexpr long k_no_gain_frames = 300;
}  // namespace

void resolution_governor::reset() {
  seen_ = 0;
  since_change_ = 0;
  roomy_ = 0;
}

void resolution_governor::new_window() {
  reset();
  tried_ = {};
  before_down_ = 0;
  no_gain_left_ = 0;
}

void resolution_governor::start_near(double scale) {
  if (measured_) return;
  step_ = 0;
  while (step_ + 1 < k_steps.size() && k_steps[step_ + 1] >= scale - 1e-9) ++step_;
}

void resolution_governor::frame(int steps, double busy) {
  measured_ = true;
  tried_[step_] = true;
  if (no_gain_left_ > 0) --no_gain_left_;
  steps_[seen_ % k_window] = steps;
  recent_[seen_ % k_window] = busy;
  ++seen_;
  ++since_change_;
  if (since_change_ < k_settle || seen_ < k_window) return;
  int ran = 0;
  for (int n : steps_) ran += n;
  // A little behind with most frames over the budget (26 fps, say) is as much a reason as
  // being far behind: it is never smooth. Catching up at all is required too, so that a
  // present that waits for the display's refresh does not count as work.
  std::array<double, k_window> sorted = recent_;
  std::nth_element(sorted.begin(), sorted.begin() + k_window / 2, sorted.end());
  const double median = sorted[k_window / 2];
  // The first frames measured after a step down tell whether it saved anything.
  if (before_down_ > 0) {
    const bool saved = median < k_gain * before_down_;
    before_down_ = 0;
    if (!saved) {
      --step_;
      no_gain_step_ = step_;
      no_gain_left_ = k_no_gain_frames;
      reset();
      return;
    }
  }
  const bool over = ran > static_cast<int>(k_window) && median > k_over * budget_;
  const bool pointless = no_gain_left_ > 0 && no_gain_step_ == step_;
  // After a change only frames drawn at the new resolution count.
  if ((ran >= k_behind || over) && step_ + 1 < k_steps.size() && !pointless) {
    before_down_ = median;
    ++step_;
    reset();
    return;
  }
  if (step_ == 0) return;
  // As if all of the frame were fill, which grows with the pixels: the cautious guess. A step
  // not yet drawn at is worth a try while the guess fits the budget at all: what it costs is
  // measured there, and a step down follows if it does not keep up.
  const double up = k_steps[step_ - 1] / k_steps[step_];
  const double slowest = *std::max_element(recent_.begin(), recent_.end());
  const double room = tried_[step_ - 1] ? k_fits : 1.0;
  roomy_ = slowest * up * up < room * budget_ ? roomy_ + 1 : 0;
  if (roomy_ >= k_room) {
    --step_;
    reset();
  }
}

}  // namespace sc
