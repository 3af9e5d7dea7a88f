// First steps: on the first visit to the solar system, three hints in turn, each pointing at its
// control and worded for the input in use. A hint stays until the player does what it says or
// taps it away, and waits, hidden, while a card or a box is open: a child reading the card
// must not miss it. Once all three have gone, later visits show none.
#pragma once

#include <string_view>

#include "engine/entity.hpp"

namespace sc {

inline constexpr int k_hint_count = 3;

class first_steps : public entity {
  SC_KIND(first_steps, entity)
 public:
  void controls(control_sink& out) const override;
  double hint = 0;       // 0..2 the hint shown, 3 when all are done
  double hint_time = 0;  // frames the current hint has been shown, since it last waited
  double keyboard = 0;   // 1 when the player last used keys rather than a pointer
  double gamepad = 0;    // 1 when the player last used a gamepad
  double started = 0;    // 1 once the ship's heading at the start is known
  double start_direction = 0;

  void step() override;
  void gui(renderer& r) override;
  void describe(field_sink& out) const override;

  // True when the player did what hint n says this frame.
  bool done(int n) const;
  // A card or a box is open: the hint waits under it.
  bool waiting() const;
  // The shown hint's panel in pointer space; a tap on it puts the hint away.
  box panel() const;
  // The shown hint's words, for the input in use.
  std::string_view text() const;
};

// Starts the hints over on the current screen (after "first steps again").
void restart_first_steps(world& w);
// Makes the hints if the player has not seen them yet.
void add_first_steps(world& w);

}  // namespace sc
