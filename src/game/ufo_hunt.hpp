// Whether the UFO hunt runs: unlocked by the player and not hidden by the settings card. Every
// place that asks for UFOs asks this, so a hidden hunt is as if it had never been unlocked.
#pragma once

#include "engine/math.hpp"
#include "game/game_state.hpp"

namespace sc {

inline bool ufos_enabled(const game_state& gs) {
  return truthy(gs.enable_ufos) && !ufo_hunt_hidden(gs.guide);
}

}  // namespace sc
