// Every image, sound and font the game uses, by its asset name.
#pragma once

#include <span>

#include "render/sprite.hpp"

namespace sc::assets {

// Surface maps and other 3D textures.
extern const sprite_info tex_sun, tex_mercury, tex_venus, tex_earth, tex_mars, tex_jupiter,
    tex_saturn, tex_uranus, tex_neptune, tex_small_body;
extern const sprite_info tex_ring_saturn, tex_ring_uranus, tex_ring_neptune;
extern const sprite_info tex_sky, tex_comet_tail, tex_projectile, tex_projectile_info,
    tex_ufo_burst;
extern const sprite_info spr_ufo_skin;   // 5 frames: hull pattern, then 4 light patterns
extern const sprite_info spr_ufo_trail;  // ribbon texture
extern const sprite_info spr_labels;     // one frame per body name

// Start screen.
extern const sprite_info tex_starfield, bg_planets, spr_cockpit1, spr_video_icon;
extern const sprite_info spr_button_explore, spr_button_starfield, spr_button_cockpit,
    spr_button_enable_ufos;

// Solar-system overlays.
extern const sprite_info spr_joystick_base, spr_joystick_knob;
extern const sprite_info spr_time_forward, spr_time_backward;
extern const sprite_info spr_shoot_enlarge, spr_shoot_shrink, spr_shoot_info;
extern const sprite_info spr_button_mercury, spr_button_venus, spr_button_earth, spr_button_mars,
    spr_button_jupiter, spr_button_saturn, spr_button_uranus, spr_button_neptune;
extern const sprite_info spr_round_button, spr_home, spr_ufo_icon;
extern const sprite_info spr_gear;  // white, tinted when drawn inside the round button's ring

// Hit areas of kinds that draw models instead of their image.
extern const sprite_info spr_planet_mask;      // disc 64 across: radius `size` at size/32
extern const sprite_info spr_projectile_mask;  // disc 32 across: radius 2 at 0.125
extern const sprite_info spr_ufo_mask;         // disc 128 across: radius `size` at size/64
extern const sprite_info spr_player_mask;      // disc 8 across

// Leftovers.
extern const sprite_info sprite_shotgun, spr_block;

extern const font_info fnt_courier_24;
inline constexpr const char* snd_shot = "snd_shot";

// Every sprite that has an image file (for loading and for the art generator).
std::span<const sprite_info* const> image_sprites();

}  // namespace sc::assets
