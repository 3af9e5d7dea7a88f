#include "combat/shoot_parent.hpp"

#include "combat/bullet_parent.hpp"
#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "game/sounds.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"
#include "ship/player.hpp"
#include "text/catalogue.hpp"

namespace sc {

namespace {

constexpr double k_bullet_speed = 5;
constexpr double k_grow_factor = 2;
constexpr double k_button_alpha = 0.5;
constexpr double k_lit_alpha = 0.9;  // pressed, with less motion: brighter instead of bigger
// With the helpers on the red shot is drawn darker: to about one boy in twelve the green and the
// red look alike, but not the light and the dark, whatever the colour vision.
constexpr rgb k_shrink_dark{170, 170, 170};
constexpr double k_enlarge_light_alpha = 0.8;

template <class T>
bullet_kind bullet_of() {
  return {&T::static_kind(), &make_entity<T>};
}

}  // namespace

void shoot_parent::on_screen_start() {
  feedback.screen_start(*this);
}

void shoot_parent::step() {
  for (int i = 0; i < 2; ++i) {
    const pointer_device& d = world().input().device(i);
    if (d.pressed && world().at_point_kind(kind(), d.x, d.y) != nullptr) fire();
  }
}

void shoot_parent::fire() {
  // Without a ship there is nowhere to fire from; the button still answers the press.
  if (const player* p = world().find<player>(); p != nullptr && bullet.make != nullptr) {
    entity& b = bullet.make(world(), p->x, p->y, placement{});
    b.direction = p->direction;
    b.speed = k_bullet_speed;
    world().os().play_sound(fire_sound);
  }
  feedback.grow(*this, k_grow_factor, true);
}

void shoot_parent::user_event(int n) {
  if (n == 0) feedback.shrink(*this, true);
  if (n == 1) depth = k_depth_rest;
}

void shoot_parent::draw(renderer& r) {
  if (sprite_index == nullptr) return;
  r.set_projection_ortho(0, 0, 1280, 800, 0);
  r.set_depth_test(true);
  r.set_lighting(false);
  r.set_fog_enabled(false);
  r.set_alpha(1);
  r.set_colour(colours::white);
  const button_look look = look_of(*this, feedback);
  const bool helped = state(*this).guide.on;
  const bool darker = helped && is<button_shoot_shrink>();
  const bool lighter = helped && is<button_shoot_enlarge>();
  r.image(*sprite_index, 0, x, y, look.xscale, look.yscale, 0,
          darker ? k_shrink_dark : colours::white,
          look.lit ? k_lit_alpha : (lighter ? k_enlarge_light_alpha : k_button_alpha));
  r.set_lighting(true);
}

void shoot_parent::describe(field_sink& out) const {
  entity::describe(out);
  out.text("bullet", bullet.kind != nullptr ? bullet.kind->name : "");
  feedback.describe(out);
}

void button_shoot_enlarge::on_create() {
  sprite_index = &assets::spr_shoot_enlarge;
  bullet = bullet_of<bullet_enlarge>();
  fire_sound = sounds::shot_enlarge;
}

void button_shoot_shrink::on_create() {
  sprite_index = &assets::spr_shoot_shrink;
  bullet = bullet_of<bullet_shrink>();
  fire_sound = sounds::shot_shrink;
}

void button_shoot_info::on_create() {
  sprite_index = &assets::spr_shoot_info;
  bullet = bullet_of<bullet_info>();
  fire_sound = sounds::shot_info;
}

void button_shoot_info::on_key_pressed(key k) {
  if (k == key::z) fire();
}

void shoot_parent::controls(control_sink& out) const {
  if (is<button_shoot_enlarge>())
    return out.own_area(*this, tr("controls.bigger", "Make it bigger"));
  if (is<button_shoot_shrink>())
    return out.own_area(*this, tr("controls.smaller", "Make it smaller"));
  out.own_area(*this, tr("controls.fun_fact", "Fun fact"));
}

}  // namespace sc
