// A seeded stream of random player input: five touch devices (device 0 doubles as the mouse,
// which also moves while no button is down), keys with random hold times, and on the phone
// branches pauses and rewarded-video events. It aims most presses at the buttons of the screen
// now shown, so it reaches every screen and presses EXPLORE, home and Backspace by itself.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/automation/input_script.hpp"
#include "engine/random.hpp"
#include "platform/platform.hpp"

namespace sc {

class monkey_input {
 public:
  monkey_input(std::uint64_t seed, os_branch branch);
  // Appends the events for frame `frame` to `out`; `screen` is the screen now shown.
  void events_for(long frame, std::string_view screen, std::vector<script_event>& out);

 private:
  struct finger {
    bool down = false;
    bool drags = false;
    long up_at = 0;
    double x = 0, y = 0;
  };
  struct point {
    double x, y;
  };

  bool chance(double p) { return rng_.random(1) < p; }
  double between(double lo, double hi) { return lo + rng_.random(hi - lo); }
  long hold_frames();
  point target(std::string_view screen, bool& drags);
  void touch(long frame, std::string_view screen, std::vector<script_event>& out);
  void press_key(long frame, std::string_view screen, std::vector<script_event>& out);
  void phone_events(long frame, std::vector<script_event>& out);

  random_source rng_;
  os_branch branch_;
  std::array<finger, k_pointer_devices> fingers_{};
  std::array<long, k_key_count> key_up_at_{};  // 0: not held
  bool paused_ = false;
  long resume_at_ = 0;
};

}  // namespace sc
