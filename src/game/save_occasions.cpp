#include "game/save_occasions.hpp"

#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "game/settings.hpp"
#include "platform/platform.hpp"

namespace sc {

void save_occasions::check_background(world& w) {
  const bool paused = w.os().app_paused();
  if (paused && !was_paused_ && w.has_screen() && w.screen().name == k_rm_start) save_settings(w);
  was_paused_ = paused;
}

void save_occasions::end_of_run(world& w) {
  // Before the start-up entity has run, the state holds nothing read from the file yet.
  if (w.has_screen()) save_settings(w);
}

}  // namespace sc
