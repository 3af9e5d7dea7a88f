#include "ui/feedback/button_feedback.hpp"

#include "anim/easing.hpp"
#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "game/sounds.hpp"
#include "platform/platform.hpp"

namespace sc {

namespace {
constexpr double k_grow_ms = 100;
constexpr double k_shrink_ms = 500;
constexpr int k_notify_grow_end = 10;    // user event 0
constexpr int k_notify_shrink_end = 11;  // user event 1
}  // namespace

void button_feedback::screen_start(const entity& button) {
  tween_xscale = tween_handle::none(-1);
  tween_yscale = tween_handle::none(-1);
  xscale_start = button.image_xscale;
  yscale_start = button.image_yscale;
  phase_ = phase::rest;
}

void button_feedback::grow(entity& button, double factor, bool raise_depth) {
  world& w = button.world();
  // Held buttons grow again every frame; only the first grow from rest is a press.
  const bool from_rest = at_rest(w);
  if (from_rest) w.os().play_sound(sounds::button_press);
  if (raise_depth) button.depth = k_depth_raised;
  tween_cancel(w, tween_xscale);
  tween_cancel(w, tween_yscale);
  tween_xscale = tween_create(button, TWEEN_XSCALE, button.image_xscale, xscale_start * factor,
                              k_grow_ms, EaseLinear);
  tween_yscale = tween_create(button, TWEEN_YSCALE, button.image_yscale, yscale_start * factor,
                              k_grow_ms, EaseLinear);
  // Only the horizontal grow notifies: both end in the same update, the vertical just after.
  tween_add_userevent(w, tween_xscale, button, k_notify_grow_end);
  // Without a tween controller nothing moves, so the button stays at rest.
  phase_ = tween_xscale.is_pair ? phase::growing : phase::rest;
  grew_from_rest_ = from_rest;
}

void button_feedback::shrink(entity& button, bool chain) {
  world& w = button.world();
  w.os().play_sound(sounds::button_release);
  // The grow tweens have just ended, so there is nothing to cancel.
  tween_xscale = tween_create(button, TWEEN_XSCALE, button.image_xscale, xscale_start, k_shrink_ms,
                              EaseCubicOut);
  tween_yscale = tween_create(button, TWEEN_YSCALE, button.image_yscale, yscale_start, k_shrink_ms,
                              EaseCubicOut);
  if (chain) tween_add_userevent(w, tween_xscale, button, k_notify_shrink_end);
  phase_ = tween_xscale.is_pair ? phase::shrinking : phase::rest;
}

void button_feedback::come_to_rest(entity& button) {
  world& w = button.world();
  tween_cancel(w, tween_xscale);
  tween_cancel(w, tween_yscale);
  button.image_xscale = xscale_start;
  button.image_yscale = yscale_start;
  phase_ = phase::rest;
}

bool button_feedback::at_rest(world& w) const {
  switch (phase_) {
    case phase::rest:
      return true;
    case phase::growing:
      // A grow from rest leaves the button where it was until the tweens take their first step.
      return grew_from_rest_ && tween_exists(w, tween_xscale) &&
             tween_get_progress(w, tween_xscale) == 0;
    case phase::shrinking:
      // The shrink's last step lands on the resting scale; a finished tween soon goes away.
      return !tween_exists(w, tween_xscale) || tween_get_progress(w, tween_xscale) >= 1;
  }
  return true;
}

void button_feedback::describe(field_sink& out) const {
  tween_xscale.describe(out, "tween_xscale");
  tween_yscale.describe(out, "tween_yscale");
  out.real("xscale_start", xscale_start);
  out.real("yscale_start", yscale_start);
}

button_look look_of(const entity& button, const button_feedback& f) {
  if (!motion_reduced(state(button).guide))
    return {button.image_xscale, button.image_yscale, false};
  return {f.xscale_start, f.yscale_start, f.animating(button.world())};
}

}  // namespace sc
