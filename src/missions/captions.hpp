// Captions: while the ship's computer speaks words that are not on screen (a fact read on after
// its panel has faded, a mission's verdict after its card was closed), they are shown at the
// foot of the view, for a child who cannot hear or plays in a quiet classroom. Here, above the
// missions, because it must know every place a spoken text is shown: the fact panel, the
// mission card and the goal's plate.
#pragma once

#include <string>
#include <string_view>

#include "engine/entity.hpp"

namespace sc {

class captions : public entity {
  SC_KIND(captions, entity)
 public:
  // Not in the trace: whether words are sounding is the sound device's, not the game's, and a
  // run without sound must give the trace of one with it.
  bool showing = false;  // drawn this frame
  std::string text;      // the words shown, kept while they sound

  void end_step() override;
  void gui(renderer& r) override;

 private:
  bool shown_elsewhere(std::string_view words);
  int goal_of_ = -1;  // the mission whose spoken goal goal_ holds
  std::string goal_;
};

}  // namespace sc
