// Names for every body: with the choice on, each body in view carries its name label at the
// same size on screen however far it is, drawn with the world under the cockpit and the HUD.
// Bodies near enough for their own label keep it alone; the Moon, which has none, gets one.
// A farther body's label that would cover a nearer one's is left out.
#pragma once

#include "engine/entity.hpp"

namespace sc {

// After every body (their depth is a distance, never negative), before the cockpit.
inline constexpr double k_body_names_depth = -10;

class body_names : public entity {
  SC_KIND(body_names, entity)
 public:
  double labels = 0;  // name labels drawn in the last frame
  // Labels left out in the last frame: they would have covered a nearer body's name.
  int left_out = 0;

  body_names() { depth = k_body_names_depth; }
  void draw(renderer& r) override;
  void describe(field_sink& out) const override;
};

}  // namespace sc
