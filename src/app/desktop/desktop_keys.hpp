// The keys a desktop player expects of any game, taken before the game sees them: F11 and
// Alt+Enter toggle fullscreen, F12 and PrintScreen take a screenshot, Ctrl+Q quits and Escape
// goes home from the solar system.
#pragma once

#include <SDL.h>

namespace sc {

struct desktop_key {
  enum action_kind { none, toggle_fullscreen, screenshot, quit, home } action = none;
  // The game never sees the event (Alt+Enter must not also report the UFOs).
  bool swallow = false;
};

desktop_key desktop_key_action(const SDL_Event& ev);

}  // namespace sc
