// Real motions: every body orbits in its real sidereal year and spins at its real rate, way
// round and tilt, starting where it really is on the visit's first day (the distances stay
// the game's own). The figures come from body_figures.txt, the places from orbits.txt. While
// they are on, the time panel shows the date of the sky, running with time.
#pragma once

#include <array>

#include "engine/entity.hpp"

namespace sc {

class planet_parent;

class real_motions : public entity {
  SC_KIND(real_motions, entity)
 public:
  double start_day = 0;  // days from J2000 at the visit's start
  double days_run = 0;   // simulated days since, back runs subtracting
  bool on = false;

  void on_create() override;
  void step() override;
  void end_step() override;
  void describe(field_sink& out) const override;

  // The sky of the visit's first day again.
  void back_to_today();
  // Days from J2000 of the sky shown.
  double day() const { return start_day + days_run; }

 private:
  struct kept {
    entity_id body;
    double drot, drev, y_axis_rot;
  };
  void switch_on();
  void switch_off();
  std::array<kept, 16> kept_{};
  std::size_t kept_count_ = 0;
  bool dated_ = false;
  std::array<char, 32> date_{};
};

// The rates, tilt and phase the real motions give one body on `day`; false (the body left as
// it is) when the tables have no figures for it.
bool set_real_motion(world& w, planet_parent& b, double day);

}  // namespace sc
