// Fixed-step pacing of the 30 fps game logic, independent of the display's refresh: an
// accumulator with a cap on catch-up steps, reset after a pause instead of racing.
#pragma once

#include <cstdint>

namespace sc {

class frame_clock {
 public:
  frame_clock(double fps, int max_catch_up) : step_(1.0 / fps), max_catch_up_(max_catch_up) {}
  // Feeds the time now (seconds); returns how many logic frames to run.
  int advance(double now);
  // Forget the time that passed (after the app was paused or the window hidden).
  void reset() { started_ = false; }
  // Seconds until the next frame is due.
  double wait_time(double now) const;

 private:
  double step_;
  int max_catch_up_;
  bool started_ = false;
  double last_ = 0, acc_ = 0;
};

}  // namespace sc
