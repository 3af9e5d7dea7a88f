#include "ufo/ufo.hpp"

#include <algorithm>
#include <string>

#include "combat/bullet_parent.hpp"
#include "combat/fun_facts.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "game/sounds.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"
#include "ship/player.hpp"

namespace sc {

namespace {

constexpr double k_spawn_range = 4000, k_spawn_half = 2000;
constexpr double k_goal_range = 2000, k_goal_half = 1000;
constexpr double k_target_factor_step = 0.025, k_target_factor_min = 0.5;
constexpr double k_vanish_step = 2, k_vanish_end = 15;
constexpr double k_max_tilt = 45;
constexpr double k_near_distance = 500;
constexpr int k_near_steps = 24, k_far_steps = 8;
constexpr double k_skin_repeat = 6;
constexpr double k_shell_scale = 1.02;
// The mask is a disc 128 across, so this scale gives a hit radius of `size`.
constexpr double k_mask_radius = 64;

rgb random_colour(world& w) {
  const double hue = static_cast<double>(w.irandom(256));
  const double sat = 128 + static_cast<double>(w.irandom(128));
  return make_hsv(hue, sat, 255);
}

}  // namespace

ufo::ufo() {
  mask_index = &assets::spr_ufo_mask;
}

// Every draw below is in this order on purpose: replays depend on it.
void ufo::on_create() {
  class world& w = world();
  x = w.random(k_spawn_range) - k_spawn_half;
  y = w.random(k_spawn_range) - k_spawn_half;
  direction = w.random(360);
  speed = 1 + w.random(0.5);
  rot = 0;
  rot_step = w.random(0.1) - 0.05;
  size = 2 + w.random(1);
  image_xscale = image_yscale = size / k_mask_radius;
  tilt = 0;
  turn_max = 1 + w.random(2);
  z_factor = 0.5 + w.random(1);
  target_x = w.random(k_spawn_range) - k_spawn_half;
  target_y = w.random(k_spawn_range) - k_spawn_half;
  target_xx = target_x;
  target_yy = target_y;
  target_factor = 1.5;
  delta_avg = 0;
  destroy = 0;
  destroy_count = 0;
  light_sprite = 1 + static_cast<int>(w.irandom(3));
  c1 = random_colour(w);
  c2 = random_colour(w);
  create_trail_full(*this, assets::spr_ufo_trail, 0, 100, 0, 0.5, 1, 0.35, 5, 0.25, 1, 1, c1, 0);
}

void ufo::step() {
  rot = real_mod(rot + rot_step, 1);
  steer();
  wander();
  target_x = (20 * target_x + target_xx) / 21;
  target_y = (20 * target_y + target_yy) / 21;
  if (destroy == 1) destroy_count += k_vanish_step;
  if (destroy_count >= k_vanish_end) remove_and_replace();
  // A UFO removed just above still reports where it was.
  if (world().input().pressed(key::enter))
    world().os().debug_line(real_to_text(x) + ", " + real_to_text(y));
}

void ufo::steer() {
  const double dir = point_direction(x, y, target_x, target_y);
  const double diff = angle_difference(dir, direction);
  const double delta = clamp(diff, -turn_max, turn_max);
  delta_avg = (15 * delta_avg + delta) / 16;
  tilt = clamp((50 * tilt + 60 * delta_avg) / 51, -k_max_tilt, k_max_tilt);
  direction += delta_avg;
}

void ufo::wander() {
  if (world().irandom(100) != 1) return;
  target_factor = std::max(k_target_factor_min, target_factor - k_target_factor_step);
  target_xx = (world().random(k_goal_range) - k_goal_half) * target_factor;
  target_yy = (world().random(k_goal_range) - k_goal_half) * target_factor;
}

void ufo::remove_and_replace() {
  class world& w = world();
  game_state& gs = state(*this);
  gs.ufo_count += 1;
  const long k = 1 + w.irandom(2);
  for (long i = 0; i < k; ++i)
    if (w.count<ufo>() < k_ufo_max_alive) w.create<ufo>(0, 0);
  w.os().debug_line(real_to_text(w.count<ufo>()) + " UFOS.  Killed: " + real_to_text(gs.ufo_count));
  w.destroy(*this);
}

std::span<const kind_info* const> ufo::collision_kinds() const {
  static const kind_info* const k_kinds[] = {&bullet_info::static_kind(), &player::static_kind()};
  return k_kinds;
}

void ufo::on_collision(entity& other) {
  if (other.is<bullet_info>()) {
    world().os().play_sound(sounds::ufo_invisible);
    fun_facts_show_ufo(world(), "OPERATION H.E.A.L. -UFO INVISIBLE-");
    destroy = 1;
    world().destroy(other);
  } else {
    if (destroy != 1) world().os().play_sound(sounds::ufo_captured);
    fun_facts_show_ufo(world(), "OPERATION H.E.A.L. -UFO CAPTURED-");
    destroy = 1;
  }
}

void ufo::draw(renderer& r) {
  const double af = destroy == 1 ? 1 - destroy_count / k_vanish_end : 1;
  r.set_lighting(true);
  r.set_smooth_shading(true);
  r.transform_identity();
  r.transform_rotate_z(360 * rot);
  r.transform_rotate_x(-tilt);
  r.transform_rotate_z(direction);
  r.transform_translate(x, y, 0);

  const game_state& gs = state(*this);
  const bool near = point_distance(x, y, gs.camx, gs.camy) <= k_near_distance;
  const int steps = near ? k_near_steps : k_far_steps;
  const double s = size, zf = z_factor;

  r.set_colour(c1);
  r.set_alpha(af);
  r.ellipsoid({-s, -s, -s / 5 * zf}, {s, s, s / 5 * zf}, {&assets::spr_ufo_skin, 0}, k_skin_repeat,
              1, steps);
  r.set_colour(c2);
  r.set_alpha(0.75 * af);
  r.ellipsoid({-s / 2, -s / 2, 0}, {s / 2, s / 2, s / 2.5 * zf}, {}, 1, 1, steps);
  if (near) {
    const double e = k_shell_scale * s;
    r.set_colour(colours::white);
    r.set_alpha(1);
    r.ellipsoid({-e, -e, -e / 5 * zf}, {e, e, e / 5 * zf}, {&assets::spr_ufo_skin, light_sprite},
                k_skin_repeat, 1, steps);
  }
  if (destroy == 1) {
    const double g = 1.5 - af;
    r.set_colour(c1);
    r.set_alpha(af / 2);
    r.ellipsoid({-2 * s * g, -2 * s * g, -1.5 * s * g}, {2 * s * g, 2 * s * g, 1.5 * s * g},
                {&assets::tex_ufo_burst, 0}, 1, 1, k_near_steps);
  }

  r.transform_identity();
  r.set_lighting(true);
  r.set_smooth_shading(true);
  r.set_colour(colours::white);
  r.set_alpha(1);
}

void ufo::describe(field_sink& out) const {
  entity::describe(out);
  out.real("rot", rot);
  out.real("rot_step", rot_step);
  out.real("size", size);
  out.real("tilt", tilt);
  out.real("turn_max", turn_max);
  out.real("z_factor", z_factor);
  out.real("target_x", target_x);
  out.real("target_y", target_y);
  out.real("target_xx", target_xx);
  out.real("target_yy", target_yy);
  out.real("target_factor", target_factor);
  out.real("delta_avg", delta_avg);
  out.real("destroy", destroy);
  out.real("destroy_count", destroy_count);
  out.real("light_sprite", light_sprite);
}

}  // namespace sc
