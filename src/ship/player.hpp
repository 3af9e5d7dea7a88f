// The ship: the player's point of view, flight model and controls, camera and sky, and the two
// HUD panels. It also owns the fun-fact catalogue and its counter.
#pragma once

#include <string>

#include "combat/facts/fun_fact_catalogue.hpp"
#include "game/player_base.hpp"
#include "render/colour.hpp"

namespace sc {

// Above every body's depth (its distance to the ship, at most about 9100 with the ship inside
// the shift bounds), so the ship draws first.
inline constexpr double k_player_depth = 10000;
// With the helpers on the fact panel's title keeps its blue hue, lighter, on a darker plate:
// pure blue on near-black reads at about 2.4:1, this at 5:1 and more even over white.
inline constexpr rgb k_fact_title_light{120, 170, 255};

class player : public player_base {
  SC_KIND(player, player_base)

 public:
  // Scene and camera.
  double pz = 5;

  // Flight.
  double speed_delta = 0, speed_smooth = 0;
  double direction_delta = 0, direction_smooth = 0;
  int control_type = 0;

  // Virtual joystick, in pointer coordinates.
  double analog_width = 150, analog_height = 150;
  double analog_x = 100, analog_y = 0;
  double analog_xstart = 100, analog_ystart = 0;
  double analog_direction = 0, analog_direction_ship = 0, analog_distance = 0;
  double point_x = 0, point_y = 0;
  int device_used = -1;

  // HUD panels (alarm 0: fun facts, alarm 1: time scale).
  std::string fun_facts_title = "Fun Facts:";
  std::string text;
  std::string fun_facts_key;  // the body the shown fact is about, empty for the UFO's lines
  // A body's fact is on the panel now. Read from the fact's own state, never from its title,
  // which other languages translate.
  bool body_fact_shown() const { return alarm[0] >= 1 && !fun_facts_key.empty(); }
  // The day shown at the top of the time panel, which then stays up; empty: the panel as timed.
  std::string date_line;

  // Fun facts.
  fun_fact_catalogue fun_facts;
  long fun_facts_increment = 0;

  void on_create() override;
  void on_destroy() override;
  void on_screen_end() override;
  void on_alarm(int n) override;
  void step() override;
  void end_step() override;
  void on_key_held(key k) override;
  void on_key_pressed(key k) override;
  void on_key_released(key k) override;
  void draw(renderer& r) override;
  void gui(renderer& r) override;
  void describe(field_sink& out) const override;

  // Runs first in the ship's step, after the pause save (the UFO spawn check); set by the
  // layer that knows UFOs, since the ship sits below it.
  using step_hook = void (*)(player&);
  static void set_spawn_check(step_hook hook);

 private:
  void publish_camera();
  void virtual_joystick();
  void look_modes();
  void shift_at_edges();
  void draw_fact_panel(renderer& r);
  void draw_time_panel(renderer& r);

  // The time panel's text is rebuilt every draw; reusing one buffer keeps that allocation-free.
  std::string time_text_;
};

}  // namespace sc
