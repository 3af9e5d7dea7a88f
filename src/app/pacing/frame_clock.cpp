#include "app/pacing/frame_clock.hpp"

#include <algorithm>

namespace sc {

int frame_clock::advance(double now) {
  if (!started_) {
    started_ = true;
    last_ = now;
    acc_ = step_;  // the first call runs one frame at once
  } else {
    acc_ += std::max(0.0, now - last_);
    last_ = now;
  }
  int n = 0;
  while (acc_ >= step_ && n < max_catch_up_) {
    acc_ -= step_;
    ++n;
  }
  // Too far behind (a stall): drop the backlog rather than run a burst of frames later.
  if (acc_ >= step_) acc_ = 0;
  return n;
}

double frame_clock::wait_time(double now) const {
  if (!started_) return 0;
  return std::max(0.0, step_ - acc_ - (now - last_));
}

}  // namespace sc
