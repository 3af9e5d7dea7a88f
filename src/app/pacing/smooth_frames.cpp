#include "app/pacing/smooth_frames.hpp"

#include <algorithm>
#include <cmath>

#include "render/gl/gl_renderer.hpp"
#include "session/game_session.hpp"

namespace sc {

namespace {
constexpr double k_affordable_pixels = 1280.0 * 800.0;
}  // namespace

smooth_frames::smooth_frames(gl_renderer& gl, const std::string& content_dir, double fps,
                             double fixed_scale)
    : gl_(gl), prep_(gl, content_dir), governor_(1.0 / fps), fixed_scale_(fixed_scale) {}

void smooth_frames::before_step(const game_session& s) {
  if (s.in_visit()) {
    if (!prep_.done()) prep_.finish();
    // The visit's first frame too.
    gl_.set_world_scale(visit_scale());
  }
  start_drawn_ = start_drawn_ || s.on_start_screen();
}

bool smooth_frames::after_pass(const game_session& s, int steps, double busy) {
  const bool in_visit = s.in_visit();
  if (steps > 0) driver_busy_ = false;
  if (in_visit) {
    // The first guess comes before the first measuring (of the pass that left the start
    // screen), which would otherwise rule it out.
    visit_scale();
    if (steps > 0) governor_.frame(steps, busy);
  } else {
    governor_.reset();
  }
  gl_.set_world_scale(in_visit ? visit_scale() : 1.0);
  return in_visit;
}

double smooth_frames::visit_scale() {
  if (fixed_scale_ > 0) return fixed_scale_;
  // A software renderer filling a large window would fall behind for the seconds that
  // measuring takes: the first visit starts with the world at about 1280x800's pixels.
  if (!gl_.multisampled()) {
    const double pixels = double(gl_.target().width()) * gl_.target().height();
    governor_.start_near(std::sqrt(k_affordable_pixels / std::max(1.0, pixels)));
  }
  return governor_.scale();
}

template <class Work>
void smooth_frames::rehearse(Work work) {
  // The rehearsed visit draws at the scale the real one will start at, into the same frames.
  const double shown = gl_.world_scale();
  gl_.set_world_scale(visit_scale());
  work();
  gl_.set_world_scale(shown);
  driver_busy_ = prep_.driver_busy();
}

void smooth_frames::prepare(double budget) {
  rehearse([&] { prep_.run(std::max(0.006, budget)); });
}

void smooth_frames::prepare_all() {
  rehearse([&] { prep_.finish(); });
}

}  // namespace sc
