#include "ui/start_buttons.hpp"

#include <string_view>

#include "anim/tween.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "game/moves.hpp"
#include "game/sounds.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"
#include "text/catalogue.hpp"

namespace sc {

namespace {

constexpr int k_tween_precision = 250;
constexpr const char* k_placement = "rewardedVideo";
constexpr double k_icon_offset = 180;
constexpr double k_dim_alpha = 0.25;
constexpr double k_enabled_alpha = 0.5;

// The first button on the start screen makes the tween controller, which then lives on; it
// also undoes the solar system's render switches, which Backspace leaves as they were.
void enter_start_screen(entity& e) {
  tween_init(e.world(), k_tween_precision);
  e.world().randomize();
  e.world().gfx().set_3d(false);
  e.world().gfx().set_lighting(false);
}

void select_font(entity& e) {
  e.world().gfx().set_font(&assets::fnt_courier_24);
}

// GUI drawing at a button's position must land on its hit area.
void fit_gui_to_screen(entity& e) {
  const screen_def& s = e.world().screen();
  e.world().gfx().set_gui_size(s.width, s.height);
}

// Pressed with less motion, a button stays its size and its face lights up.
constexpr rgb k_lit_tint{190, 235, 255};

void draw_own_image(renderer& r, const flag_button& e) {
  if (e.sprite_index == nullptr) return;
  const button_look look = look_of(e, e.feedback);
  r.image(*e.sprite_index, e.image_index, e.x, e.y, look.xscale, look.yscale, e.image_angle,
          look.lit ? k_lit_tint : colours::white, 1);
}

constexpr text_ref k_explore = tx("start.explore", "EXPLORE");
constexpr text_ref k_starfield_on = tx("start.starfield_on", "Starfield  ON");
constexpr text_ref k_starfield_off = tx("start.starfield_off", "Starfield OFF");
constexpr text_ref k_cockpit = tx("start.change_cockpit", "Change Cockpit");
constexpr text_ref k_enable_ufos = tx("start.enable_ufos", "ENABLE UFOs   ");
constexpr text_ref k_ufos_enabled = tx("start.ufos_enabled", "UFOs ENABLED");

// Outlined text that follows the button's press animation through its scales.
void draw_caption_text(renderer& r, const flag_button& e, std::string_view s, double k, rgb face) {
  r.set_halign(halign::center);
  r.set_valign(valign::middle);
  const button_look look = look_of(e, e.feedback);
  const double xs = k * look.xscale, ys = k * look.yscale;
  r.set_colour(colours::black);
  r.text(e.x - 1, e.y - 1, s, xs, ys, 0, -1, -1);
  r.text(e.x + 1, e.y + 1, s, xs, ys, 0, -1, -1);
  r.set_colour(face);
  r.text(e.x, e.y, s, xs, ys, 0, -1, -1);
  r.set_colour(colours::white);
}

}  // namespace

void button_explore::on_create() {
  sprite_index = &assets::spr_button_explore;
  enter_start_screen(*this);
  world().os().play_score(sounds::score_start);
  select_font(*this);
  text = k_explore.english;
  fit_gui_to_screen(*this);
  pressed = 0;
}

void button_explore::release_action() {
  move_to_solar_system(world());
}

void button_explore::gui(renderer& r) {
  draw_own_image(r, *this);
  draw_caption_text(r, *this, tr(k_explore), 2, colours::yellow);
}

void button_explore::describe(field_sink& out) const {
  flag_button::describe(out);
  out.text("text", text);
}

void button_starfield::on_create() {
  sprite_index = &assets::spr_button_starfield;
  select_font(*this);
  fit_gui_to_screen(*this);
  pressed = 0;
}

void button_starfield::release_action() {
  double& sf = state(*this).starfield;
  sf = real_equal(sf, 0) ? 1 : 0;
}

// GUI-begin runs before every GUI draw of the frame, so this is the screen's backdrop.
void button_starfield::gui_begin(renderer& r) {
  const screen_def& s = world().screen();
  if (real_equal(state(*this).starfield, 1)) {
    const sprite_info& sky = assets::tex_starfield;
    r.background(sky, 0, 0, s.width / double(sky.width), s.height / double(sky.height),
                 colours::white, 1);
  }
  r.background(assets::bg_planets, 0, 0, 1, 1, colours::white, 1);
}

void button_starfield::gui(renderer& r) {
  const bool on = real_equal(state(*this).starfield, 1);
  draw_own_image(r, *this);
  draw_caption_text(r, *this, tr(on ? k_starfield_on : k_starfield_off), 1.5, colours::white);
}

void button_cockpit::on_create() {
  sprite_index = &assets::spr_button_cockpit;
  text = k_cockpit.english;
  select_font(*this);
  fit_gui_to_screen(*this);
  pressed = 0;
}

// No wrap: the value keeps growing and every drawer takes it modulo the image count.
void button_cockpit::release_action() {
  state(*this).cockpit += 1;
}

void button_cockpit::gui(renderer& r) {
  const screen_def& s = world().screen();
  const sprite_info& cockpits = assets::spr_cockpit1;
  const double frame = real_mod(state(*this).cockpit, cockpits.frames);
  r.image(cockpits, frame, s.width / 2.0, s.height / 2.0, 2, 2, 0, colours::white, 1);
  draw_own_image(r, *this);
  draw_caption_text(r, *this, tr(k_cockpit), 1.5, colours::white);
}

void button_cockpit::describe(field_sink& out) const {
  flag_button::describe(out);
  out.text("text", text);
}

void button_enable_ufos::on_create() {
  sprite_index = &assets::spr_button_enable_ufos;
  enter_start_screen(*this);
  select_font(*this);
  text = k_enable_ufos.english;
  fit_gui_to_screen(*this);
  pressed = 0;
}

// On phones the reward arrives later as the video service's finish event, not here.
void button_enable_ufos::release_action() {
  platform& os = world().os();
  if (os.os() == os_branch::windows) {
    state(*this).enable_ufos = 1;
    return;
  }
  if (os.ads().is_ready(k_placement)) os.ads().show(k_placement);
}

void button_enable_ufos::gui(renderer& r) {
  std::string_view s = tr(k_enable_ufos);
  if (!world().os().ads().is_ready(k_placement)) r.set_alpha(k_dim_alpha);
  draw_own_image(r, *this);
  if (real_equal(state(*this).enable_ufos, 1)) {
    s = tr(k_ufos_enabled);
    r.set_alpha(k_enabled_alpha);
  } else {
    const button_look look = look_of(*this, feedback);
    r.image(assets::spr_video_icon, 0, x + k_icon_offset * look.xscale, y, look.xscale, look.yscale,
            image_angle, colours::white, 1);
  }
  draw_caption_text(r, *this, s, 1.5, colours::white);
  r.set_alpha(1);
}

void button_enable_ufos::describe(field_sink& out) const {
  flag_button::describe(out);
  out.text("text", text);
}

void button_explore::controls(control_sink& out) const {
  out.own_area(*this, tr(k_explore));
}
void button_starfield::controls(control_sink& out) const {
  out.own_area(*this, tr(real_equal(state(*this).starfield, 1) ? k_starfield_on : k_starfield_off));
}
void button_cockpit::controls(control_sink& out) const {
  out.own_area(*this, tr(k_cockpit));
}
void button_enable_ufos::controls(control_sink& out) const {
  out.own_area(*this, tr(real_equal(state(*this).enable_ufos, 1) ? k_ufos_enabled : k_enable_ufos));
}

}  // namespace sc
