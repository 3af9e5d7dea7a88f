#include "app/desktop/desktop_keys.hpp"

namespace sc {

desktop_key desktop_key_action(const SDL_Event& ev) {
  if (ev.type != SDL_KEYDOWN && ev.type != SDL_KEYUP) return {};
  const SDL_Keysym& k = ev.key.keysym;
  const bool down = ev.type == SDL_KEYDOWN;
  // A held key repeats; one press is one toggle.
  const bool first = down && ev.key.repeat == 0;
  const bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
  if (k.sym == SDLK_F11 || (enter && (k.mod & KMOD_ALT) != 0))
    return {first ? desktop_key::toggle_fullscreen : desktop_key::none, down};
  // Ctrl+Q must not also start the ship's tour (Q).
  if (k.sym == SDLK_q && (k.mod & KMOD_CTRL) != 0)
    return {first ? desktop_key::quit : desktop_key::none, true};
  if (k.sym == SDLK_ESCAPE) return {first ? desktop_key::home : desktop_key::none, true};
  // Some desktops hand PrintScreen to the application only on release.
  if (k.sym == SDLK_F12 || k.sym == SDLK_PRINTSCREEN)
    return {down ? desktop_key::none : desktop_key::screenshot, true};
  return {};
}

}  // namespace sc
