// With the real motions on, a button under the halt button brings the sky back to the day the
// visit began, the date in the time panel with it.
#pragma once

#include "engine/entity.hpp"

namespace sc {

// Under the halt button (which reaches down to about y 210), left of the UFO icon.
inline constexpr double k_today_x = 1075, k_today_y = 246, k_today_xscale = 1.5,
                        k_today_yscale = 0.75;

class button_today : public entity {
  SC_KIND(button_today, entity)
 public:
  void controls(control_sink& out) const override;
  void on_create() override;
  void on_pointer_pressed() override;
  void gui(renderer& r) override;
  bool shown() const;
};

}  // namespace sc
