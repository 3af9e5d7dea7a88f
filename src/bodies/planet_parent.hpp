// The base of the sixteen bodies: catalogue fields, hit area, draw depth, and the size pulse's
// return to the catalogue size.
#pragma once

#include <string>

#include "anim/tween.hpp"
#include "engine/entity.hpp"

namespace sc {

class planet_parent : public entity, public sized {
  SC_KIND(planet_parent, entity)
 public:
  std::string planet_name;
  double rot = 0, rev = 0;
  double drot = 0, drev = 0;
  double dist = 0;
  double original_size = 0;
  tween_handle tween_size = tween_handle::none(0);
  double y_axis_rot = 0;

  planet_parent();

  void on_create() override;  // the base creation: hit scale, tween_size, original_size
  void begin_step() override;
  void step() override;             // phases, then the circular orbit around the Sun
  void user_event(int n) override;  // 0: return to original_size after a hit
  void describe(field_sink& out) const override;
  // The size the body is drawn at: its size, but with less motion asked for, a hit's swell
  // stays between where it starts and where it ends, so it never bounces past either. The
  // size itself, its hit area and its tweens are the same either way.
  double shown_size() const;

 protected:
  // Advances rot and rev by their rates times the time scale (one turn removed when above 1).
  void advance_phases();
  // Places the body on its circular orbit around the Sun.
  void place_on_orbit();
};

}  // namespace sc
