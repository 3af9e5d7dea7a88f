// After a mission: "Well done!" with its new fact, then its question with three answers; a
// wrong answer shows the right one and why. The level's last mission leads on to its
// certificate. Owns the pointer while open.
#pragma once

#include <string>

#include "engine/entity.hpp"
#include "missions/mission_layout.hpp"

namespace sc {

class mission_card : public entity {
  SC_KIND(mission_card, entity)
 public:
  static constexpr double well_done = 0, asking = 1, answered = 2;
  double phase = well_done;
  double mission = -1;
  double chosen = -1;  // the answer tapped

  void show(int m);
  void on_create() override;
  bool modal() const override { return true; }
  void on_pointer_pressed() override;
  void gui(renderer& r) override;
  void describe(field_sink& out) const override;
  void controls(control_sink& out) const override;

  area answer_row(int i) const;
  area bottom_row() const;
  // True when the mission is the last of its level.
  bool ends_level() const;

 private:
  std::string verdict_;  // made when the answer is tapped
};

}  // namespace sc
