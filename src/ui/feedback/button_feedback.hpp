// The press feedback every on-screen button shares: grow quickly to a multiple of the resting
// scale, then shrink back slowly; some buttons also rise to depth -101 while they animate.
// Whether it is animating or at rest is the feedback's own state, followed through its tweens'
// clocks, so how a button is drawn (its size, how far it grows) never changes what it does.
#pragma once

#include "anim/tween.hpp"
#include "engine/entity.hpp"

namespace sc {

inline constexpr double k_depth_rest = -100;
inline constexpr double k_depth_raised = -101;

struct button_feedback {
  tween_handle tween_xscale = tween_handle::none(-1);
  tween_handle tween_yscale = tween_handle::none(-1);
  double xscale_start = 1, yscale_start = 1;

  // Screen start: invalid handles, resting scales taken from the button as placed.
  void screen_start(const entity& button);
  // Cancels both scale tweens and grows toward factor x the resting scales over 100 ms, with
  // user event 0 at the end of the horizontal grow. raise_depth: depth -101 first.
  void grow(entity& button, double factor, bool raise_depth);
  // User event 0: shrink back over 500 ms; chain: user event 1 at the end of the horizontal one.
  void shrink(entity& button, bool chain);
  // Cancels both tweens and puts the button back at its resting scales at once.
  void come_to_rest(entity& button);
  // At rest: never grown since screen start, or its grow has not yet taken its first step from
  // rest, or its shrink has ended. Animating otherwise: from the grow's first step to the end of
  // the shrink, held or not. A press is taken only at rest, a caption shows only while animating.
  bool at_rest(world& w) const;
  bool animating(world& w) const { return !at_rest(w); }
  // Trace fields: tween_xscale, tween_yscale, xscale_start, yscale_start. The phase is not
  // among them: the tweens already say it.
  void describe(field_sink& out) const;

 private:
  enum class phase : unsigned char { rest, growing, shrinking };
  phase phase_ = phase::rest;
  bool grew_from_rest_ = false;  // the present grow began at rest, not in a shrink
};

// How a button is drawn this frame: at its own scales, or with less motion asked for at its
// resting ones, lit instead while its feedback runs. Only the drawing reads this; the feedback's
// tweens, the hit area, the depth and everything timed by them run as they always do.
struct button_look {
  double xscale = 1, yscale = 1;
  bool lit = false;  // pressed, shown without moving
};
button_look look_of(const entity& button, const button_feedback& f);

}  // namespace sc
