// The four buttons of the start screen: enter the solar system, switch the sky, step through
// the cockpit images, unlock the UFO hunt. The starfield button also draws the backdrop.
#pragma once

#include <string>

#include "ui/flag_button.hpp"

namespace sc {

class button_explore : public flag_button {
  SC_KIND(button_explore, entity)
 public:
  button_explore() : flag_button(1, 1.2) {}
  std::string text;
  void on_create() override;
  void gui(renderer& r) override;
  void controls(control_sink& out) const override;
  void describe(field_sink& out) const override;

 protected:
  void release_action() override;
};

class button_starfield : public flag_button {
  SC_KIND(button_starfield, entity)
 public:
  button_starfield() : flag_button(1, 1.2) {}
  void on_create() override;
  void gui_begin(renderer& r) override;
  void gui(renderer& r) override;
  void controls(control_sink& out) const override;

 protected:
  void release_action() override;
};

class button_cockpit : public flag_button {
  SC_KIND(button_cockpit, entity)
 public:
  button_cockpit() : flag_button(1, 1.2) {}
  std::string text;
  void on_create() override;
  void gui(renderer& r) override;
  void controls(control_sink& out) const override;
  void describe(field_sink& out) const override;

 protected:
  void release_action() override;
};

class button_enable_ufos : public flag_button {
  SC_KIND(button_enable_ufos, entity)
 public:
  button_enable_ufos() : flag_button(2, 1.2) {}
  std::string text;
  void on_create() override;
  void gui(renderer& r) override;
  void controls(control_sink& out) const override;
  void describe(field_sink& out) const override;

 protected:
  void release_action() override;
};

}  // namespace sc
