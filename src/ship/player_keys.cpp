// The desktop keys of the ship: flight, eye height, look modes, jumps, the tour, the time keys
// and the way back to the start screen.
#include "bodies/bodies.hpp"
#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "ship/player.hpp"
#include "ship/ship_path.hpp"
#include "ship/time_sound.hpp"

namespace sc {

namespace {
constexpr double k_tour_speed = 2;
constexpr double k_shift_time_step = 0.05;
}  // namespace

void player::on_key_held(key k) {
  const bool shift = world().input().held(key::shift);
  game_state& gs = state(*this);
  const double hour_per_second = 1.0 / (24.0 * world().fps());
  const double time_before = gs.time_scale;
  switch (k) {
    case key::up:
      speed_delta = 5;
      break;
    case key::down:
      // Without Shift the key cannot brake a ship that the joystick drives backwards.
      if (shift || speed > -2.5) speed_delta = -3;
      break;
    case key::left:
      direction += shift ? 3 : 1;
      break;
    case key::right:
      direction -= shift ? 3 : 1;
      break;
    case key::i:
      pz += 1;
      break;
    case key::k:
      pz -= 1;
      break;
    case key::l:
      gs.time_scale += shift ? k_shift_time_step : hour_per_second;
      break;
    case key::j:
      gs.time_scale -= shift ? k_shift_time_step : hour_per_second;
      break;
    default:
      break;
  }
  announce_time_change(world(), time_before, gs.time_scale);
}

void player::on_key_pressed(key k) {
  game_state& gs = state(*this);
  const double time_before = gs.time_scale;
  switch (k) {
    case key::m:
      gs.moon_look = 1;
      break;
    case key::e:
      gs.earth_look = 1;
      break;
    case key::h:
      if (world().count<halleys_comet>() == 1) {
        const halleys_comet* c = world().find<halleys_comet>();
        x = c->x;
        y = c->y;
      }
      break;
    case key::q:
      path_start(&ship_path(), k_tour_speed, path_end::stop);
      break;
    case key::backspace:
      // Leaves without saving and without touching the render state.
      world().goto_screen(k_rm_start);
      break;
    case key::num0:
      gs.time_scale = 0;
      break;
    case key::num1:
      gs.time_scale = 0.01;
      break;
    default:
      break;
  }
  announce_time_change(world(), time_before, gs.time_scale);
}

void player::on_key_released(key k) {
  game_state& gs = state(*this);
  if (k == key::m) gs.moon_look = 0;
  if (k == key::e) gs.earth_look = 0;
}

}  // namespace sc
