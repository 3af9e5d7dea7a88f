// One running game: the input state, the shared state and the world with the game's screens,
// on a given platform and renderer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.hpp"
#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "game/given_choice.hpp"

namespace sc {

class platform;
class renderer;

class game_session {
 public:
  game_session(platform& os, renderer& gfx, std::optional<std::uint64_t> seed);
  // Enters the first screen (the start-up entity runs now); the settings given on the command
  // line are applied over the files as they are read.
  void start(std::vector<given_choice> given = {});
  void run_frame() { w.run_frame(); }

  input_state input;
  game_state gs;
  world w;
};

// Whether a --set KEY=VALUE names a setting and a value it takes; if not, one line in `why`.
bool check_given_setting(const std::string& key, double value, std::string& why);

}  // namespace sc
