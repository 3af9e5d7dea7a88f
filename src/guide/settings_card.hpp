// The gear button of the start screen and the settings card it opens: names, easy reading,
// the UFO hunt, the first steps, and the sound. The card owns the pointer while it is open;
// a tap on a row changes its choice at once, Close or a tap beside the card closes it.
#pragma once

#include <array>
#include <string>

#include "engine/entity.hpp"
#include "guide/settings_rows.hpp"

namespace sc {

// Just left of the help button, above the card, clear of the start screen's own buttons.
inline constexpr double k_gear_x = 1140, k_gear_y = 60;

class button_settings : public entity {
  SC_KIND(button_settings, entity)
 public:
  void controls(control_sink& out) const override;
  void on_create() override;
  void on_pointer_pressed() override;
  void gui(renderer& r) override;
};

class settings_card : public entity {
  SC_KIND(settings_card, entity)
 public:
  void controls(control_sink& out) const override;
  void on_create() override;
  bool modal() const override { return true; }
  void on_pointer_pressed() override;
  void gui(renderer& r) override;
  const settings_layout& layout() const { return layout_; }

 private:
  settings_layout layout_;  // which page each panel shows
  // Each row's name for a screen reader ("Names: OFF"), made as the rows are offered.
  mutable std::array<std::string, k_panel_count * k_rows_per_panel + k_volume_steps> names_;
};

void open_settings_card(world& w);
// The gear, and the start screen as the player's UFO-hunt choice has it.
void add_settings_controls(world& w);

}  // namespace sc
