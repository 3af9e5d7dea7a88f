#include "guide/body_row.hpp"

#include <algorithm>
#include <cstring>

#include "bodies/bodies.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/body_words.hpp"
#include "game/sounds.hpp"
#include "guide/guide_draw.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"
#include "render/shaping/shaper.hpp"
#include "text/catalogue.hpp"

namespace sc {

namespace {

constexpr double k_ring_width = 64;
constexpr double k_ring_alpha = 0.6;
constexpr double k_name_room = 62;      // one column of the row, less a finger's gap
constexpr double k_glyph_width = 14.4;  // Courier at 24 px advances 0.6 em
constexpr double k_name_scale = 0.7;

void overlay_space(renderer& r) {
  r.set_projection_ortho(0, 0, 1280, 800, 0);
  r.set_depth_test(true);
  r.set_lighting(false);
  r.set_fog_enabled(false);
  r.set_alpha(1);
  r.set_colour(colours::white);
}

}  // namespace

void body_button::create_body(const char* name, const kind_info& body, rgb colour) {
  tint = colour;
  visible = false;
  create_for(assets::spr_round_button, name, body);
}

// A hidden row takes no touch, so the view under it stays the player's.
void body_button::on_pointer_pressed() {
  if (visible) button_parent::on_pointer_pressed();
}

// Let go after the ship has arrived, the row folds away: the body it flew to sits just where the
// open row stands, and the player wants to see it, not the buttons.
void body_button::on_global_released() {
  const bool fold = visible && truthy(pressed) && arrived();
  button_parent::on_global_released();
  if (!fold) return;
  if (auto* more = world().find<button_more_bodies>()) more->set_open(false);
}

// A ball shaded like the joystick knob, in the body's colour, inside the autopilot ring, with
// the name over it in white, which reads on its plate where the body's colour did not: the
// dwarf planets look alike, so the name is what tells them apart.
void body_button::draw(renderer& r) {
  if (!visible) return;
  overlay_space(r);
  const button_look look = look_of(*this, feedback);
  r.image(assets::spr_joystick_knob, 0, x, y, look.xscale, look.yscale, 0, tint, 1);
  r.image(assets::spr_round_button, 0, x, y, look.xscale, look.yscale, 0, colours::white,
          look.lit ? 0.9 : k_ring_alpha);
  // A long name is narrowed to its column, never shortened: its letters keep their height, which
  // grows on a phone with the helpers' other texts, so "Makemake" reads at phone size too.
  // Courier advances the same for every letter; shaped names are measured.
  const std::string_view name = shown_body_name(planet_name);
  shaper& sh = text_shaper();
  const double len = sh.loaded() ? std::max(sh.width(name), 1.0) / k_glyph_width
                                 : static_cast<double>(std::max<std::size_t>(name.size(), 1));
  const double tall = k_name_scale * guide_text_scale(world());
  // The column widens with the button where a phone makes it larger for a finger.
  const double room = k_name_room * feedback.xscale_start;
  const double wide = std::min(tall, room / (k_glyph_width * len));
  const double w = k_glyph_width * wide * len, top = y - k_ring_width / 2 * look.yscale;
  const double h = 26 * tall;
  guide_panel(r, x - w / 2 - 3, top - h - 2, x + w / 2 + 3, top - 2, 0.85);
  guide_text(r, x, top - 2 - h / 2, name, wide, tall, halign::center, valign::middle, k_guide_text,
             1, -1);
  r.set_lighting(true);
}

void button_sun::on_create() {
  create_body("Sun", sun::static_kind(), {255, 200, 60});
}
void button_moon::on_create() {
  create_body("Moon", moon::static_kind(), {210, 210, 220});
}
void button_pluto::on_create() {
  create_body("Pluto", pluto::static_kind(), {230, 190, 150});
}
void button_eris::on_create() {
  create_body("Eris", eris::static_kind(), {200, 220, 255});
}
void button_makemake::on_create() {
  create_body("Makemake", makemake::static_kind(), {240, 150, 110});
}
void button_haumea::on_create() {
  create_body("Haumea", haumea::static_kind(), {170, 230, 255});
}
void button_ceres::on_create() {
  create_body("Ceres", ceres::static_kind(), {190, 190, 170});
}
void button_halley::on_create() {
  create_body("Halley", halleys_comet::static_kind(), {140, 255, 220});
}

void button_more_bodies::on_create() {
  sprite_index = &assets::spr_round_button;
  depth = -100;
}

void button_more_bodies::set_open(bool now) {
  open = now ? 1 : 0;
  world().each<body_button>([&](body_button& b) { b.visible = now; });
}

void button_more_bodies::on_pointer_pressed() {
  world().os().play_sound(sounds::button_press);
  set_open(open < 0.5);
}

void button_more_bodies::draw(renderer& r) {
  overlay_space(r);
  r.image(assets::spr_round_button, 0, x, y, image_xscale, image_yscale, 0, k_guide_rim, 1);
  guide_text(r, x, y - 2, open > 0.5 ? "-" : "+", 1.6 * image_xscale, halign::center,
             valign::middle, k_guide_text);
  r.set_lighting(true);
}

void button_more_bodies::describe(field_sink& out) const {
  entity::describe(out);
  out.real("open", open);
}

void add_body_row(world& w) {
  double x = k_body_row_x0;
  const placement p{1, 1, -100};
  w.create<button_sun>(x, k_body_row_y, p);
  w.create<button_moon>(x += k_body_row_step, k_body_row_y, p);
  w.create<button_pluto>(x += k_body_row_step, k_body_row_y, p);
  w.create<button_eris>(x += k_body_row_step, k_body_row_y, p);
  w.create<button_makemake>(x += k_body_row_step, k_body_row_y, p);
  w.create<button_haumea>(x += k_body_row_step, k_body_row_y, p);
  w.create<button_ceres>(x += k_body_row_step, k_body_row_y, p);
  w.create<button_halley>(x += k_body_row_step, k_body_row_y, p);
  w.create<button_more_bodies>(k_more_x, k_more_y, placement{k_more_scale, k_more_scale, -100});
}

void button_more_bodies::controls(control_sink& out) const {
  out.own_area(*this, open > 0.5 ? tr("controls.fewer_places", "Fewer places to fly to")
                                 : tr("controls.more_places", "More places to fly to"));
}

}  // namespace sc
