// What keeps play smooth on a slow machine, the same for every real-time driver: everything a
// visit draws is prepared ahead (a window does it at once behind its first picture; a page,
// which must keep answering, over the start screen's idle time, and whatever is left at once
// when the player leaves it), and the 3D world's resolution follows how the frames keep up,
// unless the player fixed it. The start screen is all images and text, so only a visit is
// scaled.
#pragma once

#include <string>

#include "app/pacing/rehearsal.hpp"
#include "app/pacing/resolution_governor.hpp"

namespace sc {

class gl_renderer;
class game_session;

class smooth_frames {
 public:
  // `fixed_scale` 0 lets the world's resolution follow the machine; 0.5 to 1 fixes it.
  smooth_frames(gl_renderer& gl, const std::string& content_dir, double fps, double fixed_scale);

  // Before every logic step.
  void before_step(const game_session& s);
  // After every pass of the driver: the steps it ran and the seconds of work they took. Sets
  // the world's resolution for the next frame; true when a visit is shown.
  bool after_pass(const game_session& s, int steps, double busy);
  // A resized window's frames are another kind: what was measured is forgotten.
  void window_resized() { governor_.new_window(); }

  // Work is left to do ahead, and may be done now. `content_ready`: every file a visit draws
  // is in place (the browser's planet maps come in a second download).
  // After a slice that left the driver work of its own, none until a frame has been shown.
  bool may_prepare(bool content_ready) const {
    return !prep_.done() && start_drawn_ && content_ready && !driver_busy_;
  }
  // Prepares for about `budget` seconds. A few milliseconds even when no time is left over,
  // or a slow machine would still be preparing when the player leaves the start screen.
  void prepare(double budget);
  // Everything left, at once: for a driver that may hold its first picture a moment.
  void prepare_all();
  bool prepared() const { return prep_.done(); }

 private:
  double visit_scale();
  template <class Work>
  void rehearse(Work work);

  gl_renderer& gl_;
  rehearsal prep_;
  resolution_governor governor_;
  double fixed_scale_;
  bool start_drawn_ = false;  // the start screen's own images load with its first frame
  bool driver_busy_ = false;
};

}  // namespace sc
