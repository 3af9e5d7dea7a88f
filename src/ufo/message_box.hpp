// An in-game message box that leaves the game running underneath: a panel with the wrapped
// text and a close button, drawn on the GUI layer above every other GUI drawer. A press of the
// primary pointer anywhere on the panel (the close button lies on it) closes it. Like a system
// box it owns the pointer while open: the controls beneath see none of its taps.
#pragma once

#include <string>
#include <string_view>

#include "engine/entity.hpp"

namespace sc {

class message_box : public entity {
  SC_KIND(message_box, entity)
 public:
  message_box();

  std::string text;

  void on_pointer_pressed() override;
  bool modal() const override { return true; }
  void gui(renderer& r) override;
  void describe(field_sink& out) const override;
  void controls(control_sink& out) const override;

  // Places the hit area over the panel as the GUI layer maps onto the pointer's screen space.
  void fit_to_screen(const renderer& r);
};

// Shows the text in a box (the one already open with that text, if any) and hands it to the
// platform's asynchronous message too, so headless runs and their logs see it.
message_box& show_message_box(world& w, std::string_view text);

}  // namespace sc
