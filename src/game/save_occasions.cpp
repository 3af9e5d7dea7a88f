#include "game/save_occasions.hpp"

#include <cmath>

#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "game/settings.hpp"
#include "platform/platform.hpp"

namespace sc {

namespace {

// A hand-edited file may hold a value that never equals itself; that is no change.
bool same(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

void save_occasions::check_background(world& w) {
  const bool paused = w.os().app_paused();
  if (paused && !was_paused_ && w.has_screen() && w.screen().name == k_rm_start) save_settings(w);
  was_paused_ = paused;
}

void save_occasions::check_choices(world& w) {
  if (!w.has_screen() || w.screen().name != k_rm_start) {
    on_start_ = false;
    return;
  }
  const game_state& gs = state(w);
  const bool changed = !same(gs.starfield, starfield_) || !same(gs.cockpit, cockpit_) ||
                       !same(gs.enable_ufos, enable_ufos_);
  if (on_start_ && changed && gs.guide.on) save_settings(w);
  on_start_ = true;
  starfield_ = gs.starfield;
  cockpit_ = gs.cockpit;
  enable_ufos_ = gs.enable_ufos;
}

void save_occasions::end_of_run(world& w) {
  // Before the start-up entity has run, the state holds nothing read from the file yet.
  if (w.has_screen()) save_settings(w);
}

}  // namespace sc
