// The autopilot: eight planet buttons that steer the ship a step toward their planet in every
// frame the primary pointer holds them, typing out "AUTOPILOT: <PLANET>" meanwhile.
#pragma once

#include <string>

#include "ui/feedback/button_feedback.hpp"

namespace sc {

class button_parent : public entity {
  SC_KIND(button_parent, entity)
 public:
  button_feedback feedback;
  double pressed = 0;
  std::string planet_name;
  const kind_info* planet = nullptr;  // the body kind to steer to
  double autopilot_count = 0;

  void on_create() override;
  void on_screen_start() override;
  void on_pointer_pressed() override;
  void on_pointer_held() override;
  void on_global_released() override;
  void user_event(int n) override;
  void draw(renderer& r) override;
  void gui(renderer& r) override;
  void describe(field_sink& out) const override;
  void controls(control_sink& out) const override;
  // The ship came within the arrival sound's reach during the present (or last) hold.
  bool arrived() const { return arrival_announced_; }
  // What a hold does every frame: a steering step toward the body, and the button kept
  // enlarged so its caption goes on typing. The helpers' tap-to-fly drives these too.
  void steer_ship();
  void grow();

 protected:
  // Sets the image, name and body of a concrete button, then runs the shared creation.
  void create_for(const sprite_info& image, const char* name, const kind_info& body);

 private:
  bool arrival_announced_ = false;  // the arrival sound plays once per hold
  std::string caption_;             // "AUTOPILOT: " and the name, in capitals
  std::string caption_source_;      // the same before casing, in another language
};

#define SC_PLANET_BUTTON(name)        \
  class name : public button_parent { \
    SC_KIND(name, button_parent)      \
   public:                            \
    void on_create() override;        \
  };

SC_PLANET_BUTTON(button_mercury)
SC_PLANET_BUTTON(button_venus)
SC_PLANET_BUTTON(button_earth)
SC_PLANET_BUTTON(button_mars)
SC_PLANET_BUTTON(button_jupiter)
SC_PLANET_BUTTON(button_saturn)
SC_PLANET_BUTTON(button_uranus)
SC_PLANET_BUTTON(button_neptune)
#undef SC_PLANET_BUTTON

}  // namespace sc
