// The three shoot buttons: a fresh press of either of the first two pointers on a button fires
// its projectile from the ship along the ship's heading (the Z key fires the info one too).
#pragma once

#include <string_view>

#include "engine/entity.hpp"
#include "engine/screen.hpp"
#include "ui/feedback/button_feedback.hpp"

namespace sc {

class renderer;

// A projectile kind as a button holds it: its name for traces and how to make one.
struct bullet_kind {
  const kind_info* kind = nullptr;
  entity_factory make = nullptr;
};

class shoot_parent : public entity {
  SC_KIND(shoot_parent, entity)
 public:
  bullet_kind bullet;
  std::string_view fire_sound;
  button_feedback feedback;

  void on_screen_start() override;
  void step() override;
  void user_event(int n) override;
  void draw(renderer& r) override;
  void describe(field_sink& out) const override;
  void controls(control_sink& out) const override;

 protected:
  // One projectile from the ship, then the press feedback.
  void fire();
};

class button_shoot_enlarge : public shoot_parent {
  SC_KIND(button_shoot_enlarge, shoot_parent)
 public:
  void on_create() override;
};

class button_shoot_shrink : public shoot_parent {
  SC_KIND(button_shoot_shrink, shoot_parent)
 public:
  void on_create() override;
};

class button_shoot_info : public shoot_parent {
  SC_KIND(button_shoot_info, shoot_parent)
 public:
  void on_create() override;
  void on_key_pressed(key k) override;
};

}  // namespace sc
