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
  void controls(control_sink& out) const override;
  void gui(renderer& r) override;
};

// The score as the icon shows it, and the scale that keeps it within the icon: up to six
// characters at full size; a score from a hand-edited file too large to show in full reads
// "999999+", and any longer text is drawn smaller.
struct ufo_score_label {
  std::string text;
  double scale = 1;
};
ufo_score_label ufo_score_text(double ufo_count);

// The briefing from the content folder, or a short built-in text (and one debug line) when
// the file cannot be read.
std::string load_briefing(world& w);

}  // namespace sc
