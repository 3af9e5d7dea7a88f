// First steps: on the first visit to the solar system, three hints in turn, each pointing at its
// control and worded for the input in use; a hint goes when the player does what it says, or
// after a few seconds. Once all three have gone, later visits show none.
#pragma once

#include "engine/entity.hpp"

namespace sc {

inline constexpr int k_hint_count = 3;
inline constexpr int k_hint_frames = 180;  // six seconds at 30 frames per second

class first_steps : public entity {
  SC_KIND(first_steps, entity)
 public:
  double hint = 0;       // 0..2 the hint shown, 3 when all are done
  double hint_time = 0;  // frames the current hint has been shown
  double keyboard = 0;   // 1 when the player last used keys rather than a pointer
  double gamepad = 0;    // 1 when the player last used a gamepad
  double started = 0;    // 1 once the ship's heading at the start is known
  double start_direction = 0;

  void step() override;
  void gui(renderer& r) override;
  void describe(field_sink& out) const override;

  // True when the player did what hint n says this frame.
  bool done(int n) const;
};

// Starts the hints over on the current screen (after "first steps again").
void restart_first_steps(world& w);
// Makes the hints if the player has not seen them yet.
void add_first_steps(world& w);

}  // namespace sc
