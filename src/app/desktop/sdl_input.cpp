/*
 * Translates SDL events into queued game input and replays that queue into the input state once a
 * frame. handle() asks devices_ which pointer device a press may use and queues the outcome;
 * apply_frame() drains the queue in arrival order and may stop early. Ownership in devices_
 * changes at once, the input state only when the queue is applied, so the two can differ between
 * frames.
 */
#include "app/desktop/sdl_input.hpp"

#include <array>

namespace sc {

std::optional<key> key_from_sdl(SDL_Keycode k) {
  switch (k) {
    case SDLK_UP:
      return key::up;
    case SDLK_DOWN:
      return key::down;
    case SDLK_LEFT:
      return key::left;
    case SDLK_RIGHT:
      return key::right;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return key::shift;
    case SDLK_i:
      return key::i;
    case SDLK_k:
      return key::k;
    case SDLK_m:
      return key::m;
    case SDLK_e:
      return key::e;
    case SDLK_h:
      return key::h;
    case SDLK_q:
      return key::q;
    case SDLK_z:
      return key::z;
    case SDLK_l:
      return key::l;
    case SDLK_j:
      return key::j;
    case SDLK_0:
    case SDLK_KP_0:
      return key::num0;
    case SDLK_1:
    case SDLK_KP_1:
      return key::num1;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return key::enter;
    case SDLK_SPACE:
      return key::space;
    case SDLK_TAB:
      return key::tab;
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      return key::backspace;  // a phone's back button leaves the solar system
    default:
      return std::nullopt;
  }
}

void sdl_input::handle(const SDL_Event& ev, int window_w, int window_h) {
  double sx = 0, sy = 0;
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (auto k = key_from_sdl(ev.key.keysym.sym))
        push({ev.type == SDL_KEYDOWN ? queued_input::key_down : queued_input::key_up, *k});
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Touches arrive as finger events; SDL's mouse emulation of them would be a second press.
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
      // A refused press leaves mouse_holds() false, so its release is dropped below as well.
      if (!devices_.mouse_down()) break;
      to_screen_(ev.button.x, ev.button.y, sx, sy);
      // key::up only fills the key field, which apply_frame ignores for pointer operations.
      push({queued_input::pointer_down, key::up, 0, sx, sy});
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      to_screen_(ev.motion.x, ev.motion.y, sx, sy);
      // The position of device 0 follows the mouse while no finger or gamepad holds it.
      if (devices_.mouse_holds() || (!devices_.finger_holds(0) && !devices_.reserved(0)))
        push({queued_input::pointer_move, key::up, 0, sx, sy});
      break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
      if (!devices_.mouse_holds()) break;
      devices_.mouse_up();
      push({queued_input::pointer_up, key::up, 0});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window: 0.5 across a window 1280 points wide is
      // point 640.
      to_screen_(ev.tfinger.x * window_w, ev.tfinger.y * window_h, sx, sy);
      const auto id = static_cast<std::int64_t>(ev.tfinger.fingerId);
      // A finger that finds no free device queues nothing, and its later motion and release find
      // no device either.
      if (ev.type == SDL_FINGERDOWN) {
        if (auto d = devices_.finger_down(id))
          push({queued_input::pointer_down, key::up, *d, sx, sy});
      } else if (ev.type == SDL_FINGERMOTION) {
        if (auto d = devices_.device_of(id))
          push({queued_input::pointer_move, key::up, *d, sx, sy});
      } else if (auto d = devices_.finger_up(id)) {
        // apply_frame passes no position with a release, so the lifting point goes ahead of it as
        // a move.
        push({queued_input::pointer_move, key::up, *d, sx, sy});
        push({queued_input::pointer_up, key::up, *d});
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // With ownership cleared, a button or finger lifted later queues no release of its own;
        // release_all stands in for it.
        devices_.clear();
        push({queued_input::release_all});
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      devices_.clear();
      push({queued_input::release_all});
      break;
    default:
      break;
  }
}

void sdl_input::apply_frame(input_state& in) {
  // Starts empty on each call, so a press from an earlier frame no longer holds back its release.
  std::array<bool, k_pointer_devices> pressed_now{};
  while (!queue_.empty()) {
    const queued_input q = queue_.front();
    // The release stays queued with everything behind it, which keeps the order. Down, up, down,
    // up on one device takes three calls: down; up and down; up. Keys have no such hold: a press
    // and release in one call both apply.
    if (q.op == queued_input::pointer_up && pressed_now[static_cast<std::size_t>(q.device)]) break;
    queue_.pop_front();
    switch (q.op) {
      case queued_input::key_down:
        in.key_down(q.k);
        break;
      case queued_input::key_up:
        in.key_up(q.k);
        break;
      case queued_input::pointer_down:
        in.pointer_down(q.device, q.x, q.y);
        pressed_now[static_cast<std::size_t>(q.device)] = true;
        break;
      case queued_input::pointer_move:
        in.pointer_move(q.device, q.x, q.y);
        break;
      case queued_input::pointer_up:
        in.pointer_up(q.device);
        break;
      case queued_input::release_all:
        in.release_all();
        break;
    }
  }
}

}  // namespace sc
