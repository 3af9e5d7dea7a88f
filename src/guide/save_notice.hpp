// A short note at the top of the screen when saving fails (the browser's storage refused a
// copy): told once per run of failures, gently, while the game plays on. Helpers only.
#pragma once

#include "engine/entity.hpp"

namespace sc {

inline constexpr int k_save_notice_frames = 240;  // eight seconds at 30 frames per second

class save_notice : public entity {
  SC_KIND(save_notice, entity)
 public:
  double shown = 0;  // frames the note has been shown

  void step() override;
  void gui(renderer& r) override;
  void describe(field_sink& out) const override;
};

// The note's words, kept here so tests and the page's checks read the same text.
extern const char* const k_save_failed_text;

// Shows the note on the current screen, with the helpers on; does nothing while one shows.
void tell_save_failed(world& w);

}  // namespace sc
