// The two on-screen time buttons: holding one speeds simulated time forward or backward, ever
// faster in tiers, and keeps the ship's time-scale panel on screen.
#pragma once

#include "engine/entity.hpp"
#include "ui/feedback/button_feedback.hpp"

namespace sc {

class renderer;

class time_parent : public entity {
  SC_KIND(time_parent, entity)
 public:
  // Change of time_scale per frame of holding, in days per frame.
  double time_step = 0;
  button_feedback feedback;

  void on_screen_start() override;
  // Device 0 only (the runtime's held-over handler): refreshes the panel and adds the tier.
  void on_pointer_held() override;
  // Devices 0 and 1, each held over the button: one time_step each and the grow.
  void step() override;
  void user_event(int n) override;
  void draw(renderer& r) override;
  void describe(field_sink& out) const override;
  void controls(control_sink& out) const override;
};

class time_forward : public time_parent {
  SC_KIND(time_forward, time_parent)
 public:
  void on_create() override;
};

class time_backward : public time_parent {
  SC_KIND(time_backward, time_parent)
 public:
  void on_create() override;
};

}  // namespace sc
