// One running game: the input state, the shared state and the world with the game's screens,
// on a given platform and renderer.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/input.hpp"
#include "engine/world.hpp"
#include "game/game_state.hpp"

namespace sc {

class platform;
class renderer;
struct input_script;
struct script_event;
class headless_platform;

class game_session {
 public:
  game_session(platform& os, renderer& gfx, std::optional<std::uint64_t> seed);
  // Enters the first screen (the start-up entity runs now).
  void start();
  void run_frame() { w.run_frame(); }

  input_state input;
  game_state gs;
  world w;
};

// Applies a scripted event. Pause, readiness and service events need the headless platform;
// on another platform they are ignored.
void apply_script_event(game_session& s, const script_event& ev, headless_platform* scripted);

}  // namespace sc
