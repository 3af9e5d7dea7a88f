#include "bodies/planet_parent.hpp"

#include <algorithm>
#include <cmath>

#include "anim/easing.hpp"
#include "bodies/bodies.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "game/player_base.hpp"

namespace sc {

namespace {

// The return from a size pulse to the catalogue size.
constexpr double k_return_ms = 10000;

double hit_scale(double size) {
  return size / 32;
}

}  // namespace

// Every body draws a model instead of its image, so the mask alone gives the hit area; even the
// kinds that skip the base creation need it before their first begin step.
planet_parent::planet_parent() {
  mask_index = &assets::spr_planet_mask;
}

void planet_parent::on_create() {
  image_xscale = image_yscale = hit_scale(size);
  tween_size = tween_handle::none(0);
  original_size = size;
}

void planet_parent::begin_step() {
  if (const player_base* ship = world().find<player_base>())
    depth = point_distance(x, y, ship->x, ship->y);
  image_xscale = image_yscale = hit_scale(size);
}

void planet_parent::step() {
  advance_phases();
  place_on_orbit();
}

void planet_parent::user_event(int n) {
  if (n != 0) return;
  tween_cancel(world(), tween_size);
  tween_size = tween_create(*this, TWEEN_SIZE, size, original_size, k_return_ms, EaseSineInOut);
}

double planet_parent::shown_size() const {
  double low = 0, high = 0;
  if (!motion_reduced(state(*this).guide) || !tween_span(world(), tween_size, low, high))
    return size;
  return std::clamp(size, low, high);
}

void planet_parent::describe(field_sink& out) const {
  entity::describe(out);
  out.text("planet_name", planet_name);
  out.real("rev", rev);
  out.real("rot", rot);
  out.real("drot", drot);
  out.real("drev", drev);
  out.real("dist", dist);
  out.real("size", size);
  out.real("original_size", original_size);
  tween_size.describe(out, "tween_size");
  out.real("y_axis_rot", y_axis_rot);
}

// Only one turn comes off per frame and only above 1: a phase running below 0 is never brought
// back, and neither matters for what is seen, which depends on the phase modulo 1.
void planet_parent::advance_phases() {
  const double ts = state(*this).time_scale;
  rot += drot * ts;
  if (rot > 1) rot -= 1;
  rev += drev * ts;
  if (rev > 1) rev -= 1;
}

void planet_parent::place_on_orbit() {
  const sun* s = world().find<sun>();
  const double sx = s != nullptr ? s->x : 0, sy = s != nullptr ? s->y : 0;
  x = sx + dist * std::cos(2 * k_pi * rev);
  y = sy + dist * std::sin(2 * k_pi * rev);
}

}  // namespace sc
