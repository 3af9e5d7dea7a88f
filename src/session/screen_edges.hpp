// With the helpers on, the solar-system screen fills a window of any shape: the window asks
// for it, and the controls keep to the window's edges as the surround grows (the time buttons
// to its top-right corner, the shoot buttons to its right, the autopilot rows to its bottom).
// At 16:10 there is no surround and nothing moves.
#pragma once

#include "engine/entity.hpp"

namespace sc {

// Made after every control it moves.
class screen_edges : public entity {
  SC_KIND(screen_edges, entity)
 public:
  void on_create() override;
  void begin_step() override;
  void on_screen_end() override;
  void on_destroy() override;

 private:
  void fit_fingers();
  double applied_finger_ = 0;             // the fingertip the controls were last grown for
  double applied_x_ = 0, applied_y_ = 0;  // the surround the controls were last moved for
  double cockpit_yscale_ = 1;             // the cockpit's own, for a 16:10 window
};

}  // namespace sc
