// Game controllers through SDL: opened and closed as they are plugged in and out, extra
// mappings from an optional gamecontrollerdb.txt, and their state read once a frame.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/gamepad_map.hpp"

namespace sc {

class platform;

class gamepads {
 public:
  // Starts SDL's controller support (pads already plugged in arrive as added events) and
  // loads `mapping_file` when it exists. Without controller support the game runs on without.
  gamepads(platform& os, const std::string& mapping_file);
  ~gamepads();
  gamepads(const gamepads&) = delete;
  gamepads& operator=(const gamepads&) = delete;

  // Bounds on gamecontrollerdb.txt that keep its loading within some tens of milliseconds;
  // a larger file is left out with one line and the pads SDL knows still work.
  static constexpr std::size_t k_max_mapping_bytes = 2u << 20;
  static constexpr std::size_t k_max_mappings = 2500;
  // False (and why) when `text` holds more mappings for `platform` (SDL's name) than the bound.
  static bool mappings_fit(std::string_view text, std::string_view platform, std::string& why);

  void handle(const SDL_Event& ev);
  // What the pads show now, with the taps seen since the previous call.
  gamepad_frame frame();
  int count() const { return static_cast<int>(pads_.size()); }

 private:
  platform& os_;
  bool started_ = false;
  bool focused_ = true;
  std::vector<SDL_GameController*> pads_;
  gamepad_frame taps_;
};

}  // namespace sc
