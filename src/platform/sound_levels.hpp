// The player's sound switches: a master volume and one switch per kind of sound.
#pragma once

namespace sc {

// Master volume 0..1; at 0 the game is silent, which the settings card shows as sound off.
struct sound_levels {
  double master = 0.8;
  bool effects = true;
  bool score = true;
  bool reading = true;
};

}  // namespace sc
