// The home button of the solar-system screen: leaves for the start screen when the primary
// pointer is let go over it; a second finger only animates it.
#pragma once

#include "ui/flag_button.hpp"

namespace sc {

class home : public flag_button {
  SC_KIND(home, entity)
 public:
  home() : flag_button(2, 1.5) {}
  void on_create() override;
  void draw(renderer& r) override;
  void controls(control_sink& out) const override;
  // What letting go over the button does (settings saved, start screen next), for the
  // desktop's Escape key.
  void activate() { release_action(); }

 protected:
  void release_action() override;
};

// Escape on the desktop: acts as the home button of the screen that has one; false (and
// nothing done) on a screen without it.
bool activate_home(world& w);

}  // namespace sc
