// A gamepad played through the same pointer devices the mouse and fingers use, so the game
// needs no input of its own for it: the left stick holds the on-screen joystick, the shoulders
// hold the time buttons, A/B/X tap the info, enlarge and shrink buttons, Start taps home. The
// D-pad and Y serve the helpers: the D-pad's steps go to whatever highlight a helper keeps, and
// Y holds the primary pointer where that helper aims, as a finger would; with no helper aiming,
// Y does nothing.
#pragma once

#include <array>

#include "engine/input.hpp"

namespace sc {

// What the pads show in one frame. The stick runs -1..1 with y growing downwards (as SDL's
// axes do); taps are presses seen since the previous frame, so a quick one is never lost.
struct gamepad_frame {
  double stick_x = 0, stick_y = 0;
  bool time_backward = false, time_forward = false;                                // held
  bool info = false, enlarge = false, shrink = false, home = false;                // tapped
  bool pick_left = false, pick_right = false, pick_up = false, pick_down = false;  // tapped
  bool pick_hold = false;                                                          // held
};

class gamepad_map {
 public:
  // Below this deflection the stick is at rest: worn sticks never centre exactly.
  static constexpr double k_dead_zone = 0.2;
  // The joystick's resting centre and radius in the 1280x800 screen.
  static constexpr double k_stick_x = 175, k_stick_y = 625, k_stick_radius = 75;

  // Applies one frame of the pads, after the frame's real input. `taken` has bit d set while
  // the mouse or a finger holds device d; the pad leaves those alone.
  void apply(const gamepad_frame& pad, unsigned taken, input_state& in);
  // Devices the pad holds now (bit d for device d), for fingers and the mouse to avoid.
  unsigned held() const;
  // The window's surround past the 1280x800 screen (see renderer::surround_x()): the controls
  // the pad presses keep to the window's edges with it.
  void set_surround(double x, double y) {
    surround_x_ = x;
    surround_y_ = y;
  }

 private:
  enum tap { tap_info, tap_enlarge, tap_shrink, tap_home, tap_count };
  void forget_lost(const input_state& in);
  void stick(const gamepad_frame& pad, unsigned taken, input_state& in);
  void time(const gamepad_frame& pad, unsigned taken, input_state& in);
  void taps(const gamepad_frame& pad, unsigned taken, input_state& in);
  void pick(const gamepad_frame& pad, unsigned taken, input_state& in);
  int free_device(std::initializer_list<int> order, unsigned taken, const input_state& in) const;

  double surround_x_ = 0, surround_y_ = 0;
  int stick_device_ = -1;
  int time_device_ = -1;
  int time_dir_ = 0;  // -1 backward, +1 forward
  int pick_device_ = -1;
  std::array<int, k_pointer_devices> tapped_{};  // frames a tap still holds a device (0: none)
  std::array<int, tap_count> pending_{};         // frames a tap has waited for a free device
};

}  // namespace sc
