// The second autopilot row: the Sun, the Moon, the five dwarf planets and Halley's comet, each
// steering and captioned exactly as the planet buttons, plus the button at the end of the
// planet row that shows and hides the row.
#pragma once

#include "render/colour.hpp"
#include "ui/button_parent.hpp"

namespace sc {

// Centres in the 1280x800 overlay space: the row sits above the dashboard, over the planet
// row's columns, clear of the joystick corner and the shoot buttons.
inline constexpr double k_body_row_x0 = 455, k_body_row_step = 72, k_body_row_y = 590;
// The "+" fits between Neptune grown (to x 1023) and the info button grown (from x 1080).
inline constexpr double k_more_x = 1051, k_more_y = 752, k_more_scale = 0.75;

class body_button : public button_parent {
  SC_KIND(body_button, button_parent)
 public:
  rgb tint{255, 255, 255};
  void on_pointer_pressed() override;
  void on_global_released() override;
  void draw(renderer& r) override;

 protected:
  void create_body(const char* name, const kind_info& body, rgb colour);
};

#define SC_BODY_BUTTON(name)        \
  class name : public body_button { \
    SC_KIND(name, body_button)      \
   public:                          \
    void on_create() override;      \
  };

SC_BODY_BUTTON(button_sun)
SC_BODY_BUTTON(button_moon)
SC_BODY_BUTTON(button_pluto)
SC_BODY_BUTTON(button_eris)
SC_BODY_BUTTON(button_makemake)
SC_BODY_BUTTON(button_haumea)
SC_BODY_BUTTON(button_ceres)
SC_BODY_BUTTON(button_halley)
#undef SC_BODY_BUTTON

class button_more_bodies : public entity {
  SC_KIND(button_more_bodies, entity)
 public:
  void controls(control_sink& out) const override;
  double open = 0;
  void set_open(bool now);
  void on_create() override;
  void on_pointer_pressed() override;
  void draw(renderer& r) override;
  void describe(field_sink& out) const override;
};

// Makes the hidden row and its button.
void add_body_row(world& w);

}  // namespace sc
