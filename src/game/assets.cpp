#include "game/assets.hpp"

namespace sc::assets {

namespace {
constexpr sprite_info texture(const char* name, int w, int h) {
  return {name, w, h, 0, 0, 1, mask_shape::none, 0, 0, 0, 0};
}
constexpr sprite_info strip(const char* name, int w, int h, int frames) {
  return {name, w, h, 0, 0, frames, mask_shape::none, 0, 0, 0, 0};
}
// Centred image whose hit area is the ellipse inscribed in it.
constexpr sprite_info disc(const char* name, int w, int h, int frames = 1) {
  return {name, w, h, w / 2.0, h / 2.0, frames, mask_shape::disc, 0, 0, double(w), double(h)};
}
// Centred image whose hit area is its whole rectangle.
constexpr sprite_info boxed(const char* name, int w, int h, int frames = 1) {
  return {name, w, h, w / 2.0, h / 2.0, frames, mask_shape::box, 0, 0, double(w), double(h)};
}
}  // namespace

const sprite_info tex_sun = texture("tex_sun", 1024, 512);
const sprite_info tex_mercury = texture("tex_mercury", 1024, 512);
const sprite_info tex_venus = texture("tex_venus", 1024, 512);
const sprite_info tex_earth = texture("tex_earth", 1024, 512);
const sprite_info tex_mars = texture("tex_mars", 1024, 512);
const sprite_info tex_jupiter = texture("tex_jupiter", 1024, 512);
const sprite_info tex_saturn = texture("tex_saturn", 1024, 512);
const sprite_info tex_uranus = texture("tex_uranus", 1024, 512);
const sprite_info tex_neptune = texture("tex_neptune", 1024, 512);
const sprite_info tex_small_body = texture("tex_small_body", 1024, 512);
const sprite_info tex_ring_saturn = texture("tex_ring_saturn", 512, 512);
const sprite_info tex_ring_uranus = texture("tex_ring_uranus", 512, 512);
const sprite_info tex_ring_neptune = texture("tex_ring_neptune", 512, 512);
const sprite_info tex_sky = texture("tex_sky", 1024, 512);
const sprite_info tex_comet_tail = texture("tex_comet_tail", 256, 64);
const sprite_info tex_projectile = texture("tex_projectile", 128, 64);
const sprite_info tex_projectile_info = texture("tex_projectile_info", 128, 64);
const sprite_info tex_ufo_burst = texture("tex_ufo_burst", 128, 64);
const sprite_info spr_ufo_skin = strip("spr_ufo_skin", 128, 64, 5);
const sprite_info spr_ufo_trail = strip("spr_ufo_trail", 64, 32, 1);
const sprite_info spr_labels = strip("spr_labels", 256, 256, 16);

const sprite_info tex_starfield = texture("tex_starfield", 1024, 1024);
const sprite_info bg_planets = texture("bg_planets", 1280, 800);
const sprite_info spr_cockpit1 = {"spr_cockpit1",   640, 400, 320, 200, 4,
                                  mask_shape::none, 0,   0,   0,   0};
const sprite_info spr_video_icon = disc("spr_video_icon", 64, 64);
const sprite_info spr_button_explore = boxed("spr_button_explore", 320, 96);
const sprite_info spr_button_starfield = boxed("spr_button_starfield", 360, 80);
const sprite_info spr_button_cockpit = boxed("spr_button_cockpit", 360, 80);
const sprite_info spr_button_enable_ufos = boxed("spr_button_enable_ufos", 440, 80);

const sprite_info spr_joystick_base = disc("spr_joystick_base", 150, 150, 2);
const sprite_info spr_joystick_knob = disc("spr_joystick_knob", 64, 64, 2);
const sprite_info spr_time_forward = disc("spr_time_forward", 96, 96);
const sprite_info spr_time_backward = disc("spr_time_backward", 96, 96);
const sprite_info spr_shoot_enlarge = disc("spr_shoot_enlarge", 96, 96);
const sprite_info spr_shoot_shrink = disc("spr_shoot_shrink", 96, 96);
const sprite_info spr_shoot_info = disc("spr_shoot_info", 96, 96);
const sprite_info spr_button_mercury = disc("spr_button_mercury", 64, 64);
const sprite_info spr_button_venus = disc("spr_button_venus", 64, 64);
const sprite_info spr_button_earth = disc("spr_button_earth", 64, 64);
const sprite_info spr_button_mars = disc("spr_button_mars", 64, 64);
const sprite_info spr_button_jupiter = disc("spr_button_jupiter", 64, 64);
const sprite_info spr_button_saturn = disc("spr_button_saturn", 64, 64);
const sprite_info spr_button_uranus = disc("spr_button_uranus", 64, 64);
const sprite_info spr_button_neptune = disc("spr_button_neptune", 64, 64);
const sprite_info spr_round_button = disc("spr_round_button", 64, 64);
const sprite_info spr_home = disc("spr_home", 80, 80);
const sprite_info spr_ufo_icon = disc("spr_ufo_icon", 96, 96);
const sprite_info spr_gear = disc("spr_gear", 64, 64);

const sprite_info spr_planet_mask = disc("spr_planet_mask", 64, 64);
const sprite_info spr_projectile_mask = disc("spr_projectile_mask", 32, 32);
const sprite_info spr_ufo_mask = disc("spr_ufo_mask", 128, 128);
const sprite_info spr_player_mask = disc("spr_player_mask", 8, 8);

const sprite_info sprite_shotgun = strip("sprite_shotgun", 160, 128, 6);
const sprite_info spr_block = boxed("spr_block", 16, 16);

const font_info fnt_courier_24 = {"fnt_courier_24", "fonts/CourierPrime-Regular.otf", 24};

std::span<const sprite_info* const> image_sprites() {
  static const sprite_info* const k_all[] = {&tex_sun,
                                             &tex_mercury,
                                             &tex_venus,
                                             &tex_earth,
                                             &tex_mars,
                                             &tex_jupiter,
                                             &tex_saturn,
                                             &tex_uranus,
                                             &tex_neptune,
                                             &tex_small_body,
                                             &tex_ring_saturn,
                                             &tex_ring_uranus,
                                             &tex_ring_neptune,
                                             &tex_sky,
                                             &tex_comet_tail,
                                             &tex_projectile,
                                             &tex_projectile_info,
                                             &tex_ufo_burst,
                                             &spr_ufo_skin,
                                             &spr_ufo_trail,
                                             &spr_labels,
                                             &tex_starfield,
                                             &bg_planets,
                                             &spr_cockpit1,
                                             &spr_video_icon,
                                             &spr_button_explore,
                                             &spr_button_starfield,
                                             &spr_button_cockpit,
                                             &spr_button_enable_ufos,
                                             &spr_joystick_base,
                                             &spr_joystick_knob,
                                             &spr_time_forward,
                                             &spr_time_backward,
                                             &spr_shoot_enlarge,
                                             &spr_shoot_shrink,
                                             &spr_shoot_info,
                                             &spr_button_mercury,
                                             &spr_button_venus,
                                             &spr_button_earth,
                                             &spr_button_mars,
                                             &spr_button_jupiter,
                                             &spr_button_saturn,
                                             &spr_button_uranus,
                                             &spr_button_neptune,
                                             &spr_round_button,
                                             &spr_home,
                                             &spr_ufo_icon,
                                             &spr_gear,
                                             &sprite_shotgun,
                                             &spr_block};
  return k_all;
}

}  // namespace sc::assets
