#include "app/desktop/gamepads.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/file_io.hpp"
#include "platform/platform.hpp"

namespace sc {

gamepads::gamepads(platform& os, const std::string& mapping_file) : os_(os) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    os_.debug_line(std::string("gamepad: no controller support: ") + SDL_GetError());
    return;
  }
  started_ = true;
  // The file is optional: only one that is there but unusable (a FIFO, a device) is worth a
  // line. Asked of the file system, not told from the reason's wording, which differs by system.
  if (mapping_file.empty() || !os_.path_taken(mapping_file)) return;
  std::string text, why;
  if (!read_regular_file(mapping_file, k_max_mapping_bytes, text, why)) {
    os_.debug_line("gamepad: not using " + mapping_file + ": " + why);
    return;
  }
  if (!mappings_fit(text, SDL_GetPlatform(), why)) {
    os_.debug_line("gamepad: not using " + mapping_file + ": " + why);
    return;
  }
  if (SDL_GameControllerAddMappingsFromRW(
          SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())), 1) < 0)
    os_.debug_line("gamepad: cannot read " + mapping_file + ": " + SDL_GetError());
}

bool gamepads::mappings_fit(std::string_view text, std::string_view platform, std::string& why) {
  // SDL adds a mapping in time growing with those it holds, so start-up pays for their square;
  // lines for other systems it skips at once. The community database's share for one system
  // is well below the bound.
  const std::string this_platform = "platform:" + std::string(platform);
  std::size_t count = 0, pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.empty() || line[0] == '#' || line.find(',') == std::string_view::npos) continue;
    const bool other_system = line.find("platform:") != std::string_view::npos &&
                              line.find(this_platform) == std::string_view::npos;
    if (!other_system && ++count > k_max_mappings) {
      why = "more than " + std::to_string(k_max_mappings) + " mappings for this system";
      return false;
    }
  }
  return true;
}

gamepads::~gamepads() {
  for (SDL_GameController* c : pads_) SDL_GameControllerClose(c);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void gamepads::handle(const SDL_Event& ev) {
  if (!started_) return;
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which)) {
        // Re-added pads (a new mapping for one already open) are opened once.
        if (std::find(pads_.begin(), pads_.end(), c) == pads_.end())
          pads_.push_back(c);
        else
          SDL_GameControllerClose(c);
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (SDL_GameController* c = SDL_GameControllerFromInstanceID(ev.cdevice.which)) {
        pads_.erase(std::remove(pads_.begin(), pads_.end(), c), pads_.end());
        SDL_GameControllerClose(c);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (!focused_) break;
      switch (ev.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
          taps_.info = true;
          break;
        case SDL_CONTROLLER_BUTTON_B:
          taps_.enlarge = true;
          break;
        case SDL_CONTROLLER_BUTTON_X:
          taps_.shrink = true;
          break;
        case SDL_CONTROLLER_BUTTON_START:
          taps_.home = true;
          break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
          taps_.time_backward = true;
          break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
          taps_.time_forward = true;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          taps_.pick_left = true;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          taps_.pick_right = true;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
          taps_.pick_up = true;
          break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          taps_.pick_down = true;
          break;
        case SDL_CONTROLLER_BUTTON_Y:
          taps_.pick_hold = true;
          break;
        default:
          break;
      }
      break;
    case SDL_WINDOWEVENT:
      // Another window has the player's attention; a pad left deflected must not fly on.
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
      break;
    default:
      break;
  }
}

gamepad_frame gamepads::frame() {
  gamepad_frame f = taps_;
  taps_ = {};
  if (!focused_) return {};
  // Several pads play as one: the most deflected stick and any pad's buttons count.
  double best = 0;
  for (SDL_GameController* c : pads_) {
    const double x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0;
    const double y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0;
    if (std::hypot(x, y) > best) {
      best = std::hypot(x, y);
      f.stick_x = std::clamp(x, -1.0, 1.0);
      f.stick_y = std::clamp(y, -1.0, 1.0);
    }
    f.time_backward |= SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) != 0;
    f.time_forward |= SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) != 0;
    f.pick_hold |= SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_Y) != 0;
  }
  return f;
}

}  // namespace sc
