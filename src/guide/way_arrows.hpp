// Where am I: when the Sun, or the body the autopilot last flew to, is out of the view, a small
// arrow with its name at the side of the cockpit window points the way to turn.
#pragma once

#include <string>

#include "engine/entity.hpp"

namespace sc {

// Half the width of the view, in degrees, less a margin for the cockpit frame.
inline constexpr double k_view_half_width = 30;

// -1 when a body at `bearing` (degrees, the game's angle sense) is left of a ship heading
// `heading`, 1 when right, 0 when in view.
int side_of_view(double heading, double bearing);

class way_arrows : public entity {
  SC_KIND(way_arrows, entity)
 public:
  double sun_side = 0;
  double target_side = 0;
  std::string target_name;  // empty until an autopilot button has been held
  const kind_info* target = nullptr;

  void end_step() override;
  void gui(renderer& r) override;
  void describe(field_sink& out) const override;
};

}  // namespace sc
