// Time on touch: a small button under the time buttons halts time, and a second tap brings
// back the normal scale of one simulated hour per second.
#pragma once

#include "engine/entity.hpp"

namespace sc {

// Below the time buttons grown (to y 154), left of the UFO icon (from x 1147).
inline constexpr double k_halt_x = 1075, k_halt_y = 186, k_halt_scale = 0.75;

class button_time_halt : public entity {
  SC_KIND(button_time_halt, entity)
 public:
  void controls(control_sink& out) const override;
  void on_create() override;
  void on_pointer_pressed() override;
  void gui(renderer& r) override;
  bool halted() const;
};

}  // namespace sc
