// The UFO icon on the solar-system screen's GUI layer: shows the UFO score once the hunt is
// enabled, and opens the mission briefing when pressed (enabled or not, drawn or not).
//
// The image is drawn where the hit area lies, mapped from the screen onto the GUI layer.
#pragma once

#include <string>

#include "engine/entity.hpp"

namespace sc {

class world;

class ufo_icon : public entity {
  SC_KIND(ufo_icon, entity)
 public:
  ufo_icon();
  void on_pointer_pressed() override;
  void gui(renderer& r) override;
};

// The briefing from the content folder, or a short built-in text (and one debug line) when
// the file cannot be read.
std::string load_briefing(world& w);

}  // namespace sc
