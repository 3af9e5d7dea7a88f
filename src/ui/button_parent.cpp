#include "ui/button_parent.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "bodies/bodies.hpp"
#include "engine/math.hpp"
#include "engine/steering.hpp"
#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/body_words.hpp"
#include "game/player_base.hpp"
#include "game/sounds.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"
#include "text/catalogue.hpp"
#include "text/clusters.hpp"
#include "text/languages.hpp"
#include "text/string_helpers.hpp"

namespace sc {

namespace {

constexpr double k_grow_factor = 2;
constexpr double k_ring_alpha = 0.35;
constexpr double k_lit_ring_alpha = 0.9;  // pressed, with less motion: the ring lights up
constexpr double k_caption_x = 10, k_caption_y = 10;
// Arrival within one body size; the step shrinks to nothing at six sizes and is capped at 5.
constexpr double k_arrived_sizes = 1;
constexpr double k_parking_sizes = 6;
constexpr double k_arrival_sound_sizes = k_parking_sizes + 0.5;
constexpr double k_slow_down = 100;
constexpr double k_max_step = 5;
constexpr steering_settings k_autopilot{4, 3, 100, true};

}  // namespace

void button_parent::on_create() {}

void button_parent::create_for(const sprite_info& image, const char* name, const kind_info& body) {
  sprite_index = &image;
  planet_name = name;
  planet = &body;
  button_parent::on_create();
}

void button_parent::on_screen_start() {
  feedback.screen_start(*this);
  pressed = 0;
  autopilot_count = 0;
}

// Only a button back at rest takes a press: none while it grows, is held or shrinks.
void button_parent::on_pointer_pressed() {
  if (feedback.at_rest(world())) {
    pressed = 1;
    arrival_announced_ = false;
    world().os().play_sound(sounds::autopilot_engaged);
  }
}

void button_parent::on_pointer_held() {
  if (!truthy(pressed)) return;
  steer_ship();
  grow();
}

void button_parent::grow() {
  feedback.grow(*this, k_grow_factor, true);
}

void button_parent::on_global_released() {
  pressed = 0;
}

void button_parent::user_event(int n) {
  if (n == 0) feedback.shrink(*this, true);
  if (n == 1) {
    depth = k_depth_rest;
    autopilot_count = 0;
  }
}

// Between one and six sizes the step is negative: the ship backs off toward six sizes.
void button_parent::steer_ship() {
  player_base* ship = world().find<player_base>();
  entity* body = planet != nullptr ? world().find_kind(*planet) : nullptr;
  const auto* sz = dynamic_cast<const sized*>(body);
  if (ship == nullptr || sz == nullptr) return;
  const double d = point_distance(ship->x, ship->y, body->x, body->y);
  const double s = sz->size;
  // The ship closes in on six sizes ever more slowly and never quite reaches it; half a size
  // short of it is as close as a player sees it come.
  if (!arrival_announced_ && d <= k_arrival_sound_sizes * s) {
    arrival_announced_ = true;
    world().os().play_sound(sounds::autopilot_arrived);
  }
  if (d <= k_arrived_sizes * s || real_equal(d, k_arrived_sizes * s)) return;
  const double v = std::min((d - k_parking_sizes * s) / k_slow_down, k_max_step);
  potential_step(*ship, body->x, body->y, v, k_autopilot);
}

void button_parent::draw(renderer& r) {
  r.set_projection_ortho(0, 0, 1280, 800, 0);
  r.set_depth_test(true);
  r.set_lighting(false);
  r.set_fog_enabled(false);
  r.set_alpha(1);
  r.set_colour(colours::white);
  const button_look look = look_of(*this, feedback);
  if (sprite_index != nullptr)
    r.image(*sprite_index, 0, x, y, look.xscale, look.yscale, 0, colours::white, 1);
  r.image(assets::spr_round_button, 0, x, y, look.xscale, look.yscale, 0, colours::white,
          look.lit ? k_lit_ring_alpha : k_ring_alpha);
  r.set_lighting(true);
}

// Types itself out at half a character per frame on average while the button animates,
// through the shrink too; user event 1 starts the next hold from an empty caption.
void button_parent::gui(renderer& r) {
  if (!feedback.animating(world())) return;
  autopilot_count += world().random(1);
  r.set_lighting(false);
  r.set_font(&assets::fnt_courier_24);
  r.set_halign(halign::left);
  r.set_valign(valign::top);
  r.set_colour(colours::white);
  const long n = std::lround(autopilot_count);
  // In the window's top-left corner, out in the surround when the window is filled.
  const double gui_h = r.state().gui_height > 0 ? r.state().gui_height : world().screen().height;
  const double caption_x = k_caption_x - r.surround_x();
  const double caption_y = k_caption_y - r.surround_y() * gui_h / world().screen().height;
  if (!current_catalogue().empty()) {
    // Cased with the language's rules and typed out by whole letters (a conjunct, a letter
    // with its marks), in buffers whose capacity is reused from frame to frame.
    const std::string_view form = tr("autopilot.caption", "AUTOPILOT: %s");
    const std::size_t at = std::min(form.find("%s"), form.size());
    caption_source_.assign(form.substr(0, at));
    caption_source_ += shown_body_name(planet_name);
    if (at < form.size()) caption_source_.append(form.substr(at + 2));
    upper_case(caption_source_, caption_, current_language().code == "tr");
    r.text(caption_x, caption_y, clusters_left(caption_, n), 1, 1, 0, -1, -1);
    return;
  }
  // Rebuilt in place, so the buffer's capacity is reused from frame to frame.
  caption_.assign("AUTOPILOT: ");
  caption_ += planet_name;
  std::transform(caption_.begin(), caption_.end(), caption_.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  r.text(caption_x, caption_y, string_left_view(caption_, n), 1, 1, 0, -1, -1);
}

void button_parent::describe(field_sink& out) const {
  entity::describe(out);
  out.real("pressed", pressed);
  out.text("planet_name", planet_name);
  out.text("planet", planet != nullptr ? planet->name : "");
  out.real("autopilot_count", autopilot_count);
  feedback.describe(out);
}

void button_mercury::on_create() {
  create_for(assets::spr_button_mercury, "Mercury", mercury::static_kind());
}
void button_venus::on_create() {
  create_for(assets::spr_button_venus, "Venus", venus::static_kind());
}
void button_earth::on_create() {
  create_for(assets::spr_button_earth, "Earth", earth::static_kind());
}
void button_mars::on_create() {
  create_for(assets::spr_button_mars, "Mars", mars::static_kind());
}
void button_jupiter::on_create() {
  create_for(assets::spr_button_jupiter, "Jupiter", jupiter::static_kind());
}
void button_saturn::on_create() {
  create_for(assets::spr_button_saturn, "Saturn", saturn::static_kind());
}
void button_uranus::on_create() {
  create_for(assets::spr_button_uranus, "Uranus", uranus::static_kind());
}
void button_neptune::on_create() {
  create_for(assets::spr_button_neptune, "Neptune", neptune::static_kind());
}

// Named by the body it flies to, as the caption names it.
void button_parent::controls(control_sink& out) const {
  out.own_area(*this, planet_name);
}

}  // namespace sc
