// Turns SDL events into the game's input events, queued until the frame that consumes them.
#pragma once

#include <SDL.h>

#include <deque>
#include <functional>

#include "app/desktop/touch_devices.hpp"
#include "engine/input.hpp"

namespace sc {

struct queued_input {
  enum kind { key_down, key_up, pointer_down, pointer_move, pointer_up, release_all } op;
  key k = key::up;
  int device = 0;
  double x = 0, y = 0;
};

class sdl_input {
 public:
  // Maps window coordinates (SDL points) to the 1280x800 screen space.
  using to_screen_fn = std::function<void(double wx, double wy, double& sx, double& sy)>;
  explicit sdl_input(to_screen_fn to_screen) : to_screen_(std::move(to_screen)) {}

  void handle(const SDL_Event& ev, int window_w, int window_h);
  // Applies the queued events for one frame. A device pressed and released between two frames
  // keeps its release for the next frame, so a quick tap is seen as held for one frame.
  void apply_frame(input_state& in);
  bool empty() const { return queue_.empty(); }
  // Devices held by the mouse or fingers; and those the gamepad holds, which they then avoid.
  unsigned taken_devices() const { return devices_.taken(); }
  void reserve_devices(unsigned devices) { devices_.reserve(devices); }

 private:
  void push(queued_input q) { queue_.push_back(q); }
  to_screen_fn to_screen_;
  touch_devices devices_;
  std::deque<queued_input> queue_;
};

// SDL key to the game's key; nullopt for keys the game does not read.
std::optional<key> key_from_sdl(SDL_Keycode k);

}  // namespace sc
