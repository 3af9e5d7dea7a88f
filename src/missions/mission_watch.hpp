// The mission under way on the solar-system screen: checks it after every frame's moves and
// collisions, shows its goal on a plate at the top of the window, and on success hands over to
// the "well done" card.
#pragma once

#include <string>

#include "engine/entity.hpp"

namespace sc {

class mission_watch : public entity {
  SC_KIND(mission_watch, entity)
 public:
  double mission = -1;  // the mission watched, -1 for none
  double step_met = 0;  // conditions met so far

  void on_create() override;
  void end_step() override;
  void gui(renderer& r) override;
  void describe(field_sink& out) const override;

 private:
  std::string plate_;  // "MISSION: " and the goal, made when the mission changes
};

}  // namespace sc
