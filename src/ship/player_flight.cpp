// The ship's step: the checks other layers hang on it, the smoothed flight model, the virtual
// joystick, the look modes and the shift that keeps the ship near the centre.
#include <cmath>

#include "bodies/bodies.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "game/settings.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"
#include "ship/player.hpp"

namespace sc {

namespace {

player::step_hook g_spawn_check = nullptr;

// Relocation only happens in the lower-left part of the screen, where a thumb rests.
constexpr double k_relocate_max_x = 400, k_relocate_min_y = 200;

constexpr double k_shift_bound = 5000;

}  // namespace

void player::set_spawn_check(step_hook hook) {
  g_spawn_check = hook;
}

void player::step() {
  if (world().os().app_paused()) save_settings(world());
  if (g_spawn_check != nullptr) g_spawn_check(*this);

  direction_smooth = (5 * direction_smooth + direction_delta) / 6;
  direction -= direction_smooth / 2;
  speed_smooth = (20 * speed_smooth + speed_delta) / 21;
  speed = speed_smooth / 2;
  if (const sun* s = world().find<sun>()) dist_sun = point_distance(x, y, s->x, s->y);
  speed_delta = 0;
  direction_delta = 0;

  if (control_type == 0) virtual_joystick();
  look_modes();
  shift_at_edges();

  // On the tour path the runtime places the ship on the path after the motion phase, so the
  // path owns the position; holding speed at 0 keeps friction and the flight motion out of it.
  // Turning, the eye height and the smoothed requests go on, so the player can look around
  // and the ship flies on from the path's end at whatever speed the requests have built up.
  if (on_path()) speed = 0;
}

void player::virtual_joystick() {
  const double radius = analog_width / 2;
  // The joystick's area is kept from the view's top-left corner, which is the screen's, unless
  // the screen fills a window of another shape: then it is the window's, out in the surround,
  // and the joystick rests in the window's own lower-left corner.
  const double view_x = -world().gfx().surround_x(), view_y = -world().gfx().surround_y();
  if (view_y != 0) analog_ystart = world().screen().height - 2 * view_y - 250;
  analog_distance = 0;
  point_x = analog_x + radius + view_x;
  point_y = analog_y + radius + view_y;

  const input_state& in = world().input();
  if (device_used == -1 || !in.device(device_used).held) {
    device_used = -1;
    analog_x = analog_xstart;
    analog_y = analog_ystart;
  }

  for (int d = 0; d < k_pointer_devices; ++d) {
    const pointer_device& p = in.device(d);
    if (!p.held) continue;
    const double mx = p.x, my = p.y;
    if (mx - view_x < k_relocate_max_x && my - view_y > k_relocate_min_y && device_used == -1) {
      analog_x = mx - view_x - radius;
      analog_y = my - view_y - radius;
    }
    // The capture bounds scale the area's corners rather than adding a fixed margin.
    const bool inside =
        analog_x / 4 + view_x < mx && mx < (analog_x + analog_width) * 1.5 + view_x &&
        analog_y / 4 + view_y < my && my < (analog_y + analog_height) * 1.5 + view_y;
    if (device_used != d && !inside) continue;

    device_used = d;
    const double dx = mx - (analog_x + view_x + radius);
    const double dy = my - (analog_y + view_y + radius);
    analog_direction = radtodeg(std::atan2(dy, dx + 0.000001));
    analog_direction_ship = radtodeg(std::atan2(-dy, dx + 0.000001));
    analog_distance = std::fmin(std::sqrt(dx * dx + dy * dy), radius);
    point_x = analog_x + radius + analog_distance * dcos(analog_direction) + view_x;
    point_y = analog_y + radius + analog_distance * dsin(analog_direction) + view_y;
    direction_delta = 2 * (analog_distance / radius) * dcos(analog_direction_ship);
    speed_delta = 6 * (analog_distance / radius) * dsin(analog_direction_ship);
  }
}

void player::look_modes() {
  game_state& gs = state(*this);
  const earth* e = world().find<earth>();
  if (real_equal(gs.moon_look, 1)) {
    if (e != nullptr) {
      x = e->x;
      y = e->y;
    }
    if (const moon* m = world().find<moon>()) direction = radtodeg(std::atan2(y - m->y, m->x - x));
  }
  if (real_equal(gs.earth_look, 1)) {
    gs.time_scale = 0.001;
    if (e != nullptr) {
      x = e->x;
      y = e->y;
      direction = 360 * e->rot;
    }
  }
}

// The shift is the bound itself (not twice it), so a ship just past +5000 lands near 0.
void player::shift_at_edges() {
  if (x < -k_shift_bound) x += k_shift_bound;
  if (x > k_shift_bound) x -= k_shift_bound;
  if (y < -k_shift_bound) y += k_shift_bound;
  if (y > k_shift_bound) y -= k_shift_bound;
}

}  // namespace sc
