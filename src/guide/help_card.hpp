// The "?" button on both screens and the card it opens: the controls of the input in use (touch
// and mouse, keyboard, or gamepad), and a row that brings the first-steps hints back. A tap
// anywhere else on the card, or on "?" again, closes it.
#pragma once

#include "engine/entity.hpp"

namespace sc {

// Where the button and the card sit on a screen, in pointer space; each is clear of the
// screen's own controls.
struct help_layout {
  double button_x, button_y;
  double left, top, right, bottom;
};
help_layout help_layout_for(const world& w);

// Which input the card is worded for.
inline constexpr double k_help_touch = 0, k_help_keys = 1, k_help_pad = 2;

class button_help : public entity {
  SC_KIND(button_help, entity)
 public:
  void controls(control_sink& out) const override;
  double device = k_help_touch;  // the input used last
  void on_create() override;
  void step() override;
  void on_pointer_pressed() override;
  void gui(renderer& r) override;
};

class help_card : public entity {
  SC_KIND(help_card, entity)
 public:
  void controls(control_sink& out) const override;
  double again = 0;              // the hints were asked for again while the card was open
  double device = k_help_touch;  // the input the card is worded for
  void on_create() override;
  void on_pointer_pressed() override;
  void gui(renderer& r) override;
  void describe(field_sink& out) const override;

  // The "first steps again" row, in pointer space.
  entity::box again_row() const;
  // On the start screen's taller card, the row above it that opens "How big, how far"; an
  // empty box on the solar system's card, which has no room for it.
  entity::box scale_row() const;
};

// Opens the card, or closes it when it is open.
void toggle_help_card(world& w);

}  // namespace sc
