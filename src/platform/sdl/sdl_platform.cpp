#include "platform/sdl/sdl_platform.hpp"

namespace sc {

sdl_platform::sdl_platform() = default;

sdl_platform::~sdl_platform() = default;

void sdl_platform::modal_message(std::string_view text) {
  headless_platform::modal_message(text);
  const std::string s(text);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Solar Cockpit", s.c_str(), window_) !=
      0)
    debug_line(std::string("message box failed: ") + SDL_GetError());
}

void sdl_platform::handle_event(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      set_paused(true);
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      set_paused(false);
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) set_paused(true);
      if (ev.window.event == SDL_WINDOWEVENT_RESTORED) set_paused(false);
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) sound_.set_focused(false);
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) sound_.set_focused(true);
      break;
    case SDL_KEYDOWN:
      if (ev.key.repeat == 0) sound_.handle_key(ev.key.keysym.sym);
      break;
    default:
      break;
  }
}

void sdl_platform::play_sound(std::string_view name) {
  headless_platform::play_sound(name);
  sound_.play_effect(name);
}

void sdl_platform::play_score(std::string_view name) {
  headless_platform::play_score(name);
  sound_.play_score(name);
}

void sdl_platform::read_aloud(std::string_view text) {
  headless_platform::read_aloud(text);
  if (has_voice()) sound_.read_aloud(text);
}

bool sdl_platform::words_sounding() const {
  return sound_.words_sounding();
}

void sdl_platform::reading_unseen() {
  headless_platform::reading_unseen();
  sound_.reading_unseen();
}

void sdl_platform::stop_reading() {
  headless_platform::stop_reading();
  sound_.stop_reading();
}

void sdl_platform::apply_sound_switches(const sound_levels& l) {
  sound_.set_levels(l);
}

void sdl_platform::set_paused(bool p) {
  if (p != app_paused()) sound_.set_background(p);
  headless_platform::set_paused(p);
}

}  // namespace sc
