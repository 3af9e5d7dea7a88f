// "How big, how far": a card, opened from the start screen's help card and from the fact card,
// that sets the planets' true widths and distances from the Sun beside the game's, and says in
// two sentences what the game squeezes and why. Its words are in content/text/scale_card.txt.
#pragma once

#include <string>
#include <string_view>

#include "engine/entity.hpp"

namespace sc {

inline constexpr const char* k_scale_card_file = "text/scale_card.txt";

class scale_card : public entity {
  SC_KIND(scale_card, entity)
 public:
  void on_create() override;
  void on_pointer_pressed() override;
  void controls(control_sink& out) const override;
  void gui(renderer& r) override;
  // While it is open a tap is the card's alone: the one that closes it does nothing else.
  bool modal() const override { return true; }

 private:
  std::string sun_line_;  // made at the first draw, so later frames allocate nothing
};

// Opens the card unless it is open.
void open_scale_card(world& w);
// One text of the card's file by its key; empty (and said once on the console) when missing.
const std::string& scale_card_text(world& w, std::string_view key);

}  // namespace sc
