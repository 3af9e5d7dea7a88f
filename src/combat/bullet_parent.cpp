#include "combat/bullet_parent.hpp"

#include <algorithm>

#include "anim/easing.hpp"
#include "bodies/planet_parent.hpp"
#include "combat/fun_facts.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "game/sounds.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"

namespace sc {

namespace {

constexpr int k_life_frames = 100;
constexpr double k_start_size = 2;
constexpr double k_shrink_ms = 3333;
constexpr double k_hit_scale = 0.125;
constexpr double k_pulse_factor = 1.1;
constexpr double k_pulse_ms = 300;
constexpr double k_shrink_floor = 2;
constexpr int k_user_event_0 = 10;

// A hit cancels whatever size animation the body had, so quick hits compound from the current
// size; the body's user event 0 then takes it back to its catalogue size.
void pulse_body(planet_parent& body, double target) {
  world& w = body.world();
  tween_cancel(w, body.tween_size);
  body.tween_size = tween_create(body, TWEEN_SIZE, body.size, target, k_pulse_ms, EaseBackInOut);
  tween_add_userevent(w, body.tween_size, body, k_user_event_0);
}

}  // namespace

void bullet_parent::on_create() {
  alarm[0] = k_life_frames;
  size = k_start_size;
  angle = world().random(360);
  angle2 = world().random(360);
  const bullet_style& s = style();
  rot = s.rot_base + world().random(s.rot_range);
  mask_index = &assets::spr_projectile_mask;
  image_xscale = image_yscale = k_hit_scale;
  tween_size = tween_create(*this, TWEEN_SIZE, k_start_size, 0, k_shrink_ms, EaseLinear);
}

void bullet_parent::on_alarm(int n) {
  if (n == 0) world().destroy(*this);
}

std::span<const kind_info* const> bullet_parent::collision_kinds() const {
  static const kind_info* const k_kinds[] = {&planet_parent::static_kind()};
  return k_kinds;
}

void bullet_parent::on_collision(entity& other) {
  hit(static_cast<planet_parent&>(other));
  world().destroy(*this);
}

void bullet_parent::draw(renderer& r) {
  const bullet_style& s = style();
  r.set_alpha(1);
  r.set_colour(s.tint);
  r.set_lighting(false);
  image_angle += rot;
  r.transform_identity();
  r.transform_rotate_z(angle);
  r.transform_rotate_axis({dcos(direction + angle2), -dsin(direction + angle2), 0}, image_angle);
  r.transform_translate(x, y, 0);
  const game_state& gs = state(*this);
  const int steps = point_distance(x, y, gs.camx, gs.camy) > 100 * size ? 8 : 24;
  r.ellipsoid({-size, -size, -size}, {size, size, size}, {s.texture, 0}, s.hrepeat, s.vrepeat,
              steps);
  r.transform_identity();
  r.set_lighting(true);
  r.set_colour(colours::white);
  r.set_alpha(1);
}

void bullet_parent::describe(field_sink& out) const {
  entity::describe(out);
  out.real("size", size);
  out.real("rot", rot);
  out.real("angle", angle);
  out.real("angle2", angle2);
  out.real("image_angle", image_angle);
  tween_size.describe(out, "tween_size");
}

const bullet_style& bullet_enlarge::style() const {
  static const bullet_style k{
      merge(colours::white, colours::dark_green, 0.5), &assets::tex_projectile, 1, 1, 10, 40};
  return k;
}

void bullet_enlarge::hit(planet_parent& body) {
  pulse_body(body, body.size * k_pulse_factor);
  world().os().play_sound(sounds::hit_enlarge);
}

const bullet_style& bullet_shrink::style() const {
  static const bullet_style k{
      merge(colours::white, colours::red, 0.5), &assets::tex_projectile, 1, 1, 10, 40};
  return k;
}

void bullet_shrink::hit(planet_parent& body) {
  if (body.size > k_shrink_floor) {
    pulse_body(body, std::max(k_shrink_floor, body.size / k_pulse_factor));
    world().os().play_sound(sounds::hit_shrink);
  }
}

const bullet_style& bullet_info::style() const {
  static const bullet_style k{
      merge(colours::white, colours::blue, 0.5), &assets::tex_projectile_info, 2, 1, 5, 10};
  return k;
}

void bullet_info::hit(planet_parent& body) {
  world().os().play_sound(sounds::hit_info);
  fun_facts_show(world(), body.planet_name);
}

}  // namespace sc
