// The speed dial: one of the cockpit's painted dials comes alive and shows how fast the ship
// flies, by joystick, keys or autopilot, with a needle that eases after the speed.
#pragma once

#include "engine/entity.hpp"

namespace sc {

// After the cockpit (-50), before the joystick (-90) and the buttons (-100).
inline constexpr double k_speed_dial_depth = -60;
// The needle reaches the end of its sweep at the autopilot's top speed, units per frame.
inline constexpr double k_dial_full_speed = 5;

class speed_dial : public entity {
  SC_KIND(speed_dial, entity)
 public:
  double ship_speed = 0;  // units the ship moved in the plane this frame
  double needle = 0;      // 0..1 along the dial's sweep
  double last_x = 0, last_y = 0;
  double tracking = 0;  // 1 once a first position is known

  speed_dial() { depth = k_speed_dial_depth; }
  void end_step() override;
  void draw(renderer& r) override;
  void describe(field_sink& out) const override;
};

}  // namespace sc
