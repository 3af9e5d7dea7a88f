// The gamepad's way to the autopilot rows: the D-pad moves a highlight along the planet row,
// onto the button that opens the second row and up into that row; Y, held, presses the
// highlighted button as a finger would, so the same steering and caption follow.
#pragma once

#include "engine/entity.hpp"

namespace sc {

class pad_pick : public entity {
  SC_KIND(pad_pick, entity)
 public:
  double row = 0;     // 0: the planet row and its "+", 1: the second row
  double column = 0;  // from the left of its row
  double shown = 0;   // 1 while the gamepad is the input in use

  void step() override;
  void draw(renderer& r) override;
  void describe(field_sink& out) const override;
  // The highlighted button, or null while the highlight is hidden.
  entity* target();
};

}  // namespace sc
