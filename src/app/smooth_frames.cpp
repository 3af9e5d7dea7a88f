#include "app/smooth_frames.hpp"

#include <algorithm>

#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "render/gl/gl_renderer.hpp"

namespace sc {

smooth_frames::smooth_frames(gl_renderer& gl, const std::string& content_dir, double fps,
                             double fixed_scale)
    : gl_(gl), prep_(gl, content_dir), governor_(1.0 / fps), fixed_scale_(fixed_scale) {}

void smooth_frames::before_step(const world& w) {
  if (!prep_.done() && w.screen().name == k_rm_solar_system) prep_.finish();
  start_drawn_ = start_drawn_ || w.screen().name == k_rm_start;
}

bool smooth_frames::after_pass(const world& w, int steps, double busy) {
  const bool in_visit = w.screen().name == k_rm_solar_system;
  if (steps > 0) driver_busy_ = false;
  if (!in_visit) governor_.reset();
  if (in_visit && steps > 0) governor_.frame(steps, busy);
  gl_.set_world_scale(!in_visit ? 1.0 : fixed_scale_ > 0 ? fixed_scale_ : governor_.scale());
  return in_visit;
}

void smooth_frames::prepare(double budget) {
  prep_.run(std::max(0.006, budget));
  driver_busy_ = prep_.driver_busy();
}

}  // namespace sc
