#include "guide/tap_flight.hpp"

#include <algorithm>
#include <cmath>

#include "bodies/bodies.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/body_words.hpp"
#include "game/game_state.hpp"
#include "game/sounds.hpp"
#include "guide/body_row.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "guide/guide_words.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"
#include "ship/player.hpp"
#include "text/catalogue.hpp"
#include "ui/button_parent.hpp"

namespace sc {

namespace {

// Where a hold leaves the ship: it closes in on six sizes and is as good as there at 6.5.
constexpr double k_parked_sizes = 6.5;
constexpr double k_plate_half_width = 230, k_plate_half_height = 38;
constexpr double k_stop_scale = 1.1;
constexpr rgb k_bar_back{40, 60, 100};
constexpr double k_eye = 5;  // the eye height a visit starts with
constexpr key k_flight_keys[] = {key::up, key::down, key::left, key::right};

// Frames a hold's steering takes from d to `end`: at most 5 a frame, then a hundredth of what
// is left above six sizes. The plate's bar follows time, not distance, so it never stalls.
double frames_to(double d, double end, double size) {
  const double x = d - 6 * size, e = std::max(end - 6 * size, 1e-3);
  if (x <= e) return 0;
  if (x > 500) return (x - 500) / 5 + 100 * std::log(500 / std::min(e, 500.0));
  return 100 * std::log(x / e);
}

// The cruise hands over to the glide where a hold would park, or farther out for a body that
// fills the frame from there.
double cruise_end(const planet_parent& b) {
  return std::max(k_parked_sizes * b.size, frame_distance(b));
}

double smooth(double t) {
  return t * t * (3 - 2 * t);
}

planet_parent* body_of(button_parent& b) {
  return b.planet != nullptr ? dynamic_cast<planet_parent*>(b.world().find_kind(*b.planet))
                             : nullptr;
}

}  // namespace

void tap_flight::on_create() {
  sprite_index = &assets::spr_round_button;
  image_xscale = image_yscale = k_stop_scale;
  x = k_plate_x + k_plate_half_width - k_plate_half_height;
  y = k_plate_y;
  depth = -100;
  visible = false;
}

button_parent* tap_flight::target() {
  return dynamic_cast<button_parent*>(world().get(flying_to));
}

void tap_flight::stop() {
  phase = 0;
  glide = 0;
  flying_to = k_no_entity;
  visible = false;
}

void tap_flight::on_pointer_pressed() {
  if (flying()) stop();
}

// Runs after the pointer phase, so it sees the frame's own presses and releases.
void tap_flight::watch_presses() {
  button_parent* pressed_now = nullptr;
  world().each<button_parent>([&](button_parent& b) {
    if (truthy(b.pressed)) pressed_now = &b;
  });
  if (pressed_now != nullptr) {
    if (pressed_now->id() != watched) {
      watched = pressed_now->id();
      held = 0;
      // Another destination chosen: this flight is over, whether the new press is a tap or
      // a hold.
      if (flying() && watched != flying_to) stop();
    }
    held += 1;
    return;
  }
  auto* let_go = dynamic_cast<button_parent*>(world().get(watched));
  watched = k_no_entity;
  if (let_go == nullptr || held < 0.5 || held > k_tap_frames) return;
  held = 0;
  fly(*let_go);
}

void tap_flight::fly(button_parent& b) {
  planet_parent* body = body_of(b);
  const player* ship = world().find<player>();
  if (body == nullptr || ship == nullptr) return;
  flying_to = b.id();
  phase = 1;
  glide = 0;
  progress = 0;
  total_frames =
      frames_to(point_distance(ship->x, ship->y, body->x, body->y), cruise_end(*body), body->size) +
      glide_frames();
  visible = true;
}

void tap_flight::start_glide(button_parent& b) {
  planet_parent* body = body_of(b);
  player* ship = world().find<player>();
  const sun* s = world().find<sun>();
  if (body == nullptr || ship == nullptr) return stop();
  phase = 2;
  glide = 0;
  from.distance = point_distance(body->x, body->y, ship->x, ship->y);
  from.bearing = point_direction(body->x, body->y, ship->x, ship->y);
  from.offset =
      angle_difference(ship->direction, point_direction(ship->x, ship->y, body->x, body->y));
  from.pz = ship->pz;
  to = frame_body(*body, s != nullptr ? s->x : 0, s != nullptr ? s->y : 0, ship->x, ship->y);
  // Stopped: the smoothed requests would carry the ship on out of the frame.
  ship->speed = ship->speed_smooth = ship->direction_smooth = 0;
}

// Once the player flies on, the eye drifts back to the height a visit starts with.
void tap_flight::ease_eye_back() {
  player* ship = world().find<player>();
  if (ship == nullptr || framed < 0.5) return;
  if (ship->device_used < 0 && std::abs(ship->speed) < 0.5) return;
  ship->pz += (k_eye - ship->pz) / 10;
  if (std::abs(ship->pz - k_eye) < 0.01) {
    ship->pz = k_eye;
    framed = 0;
  }
}

// After the ship's own step: the glide's pose is the one the frame ends with.
void tap_flight::step() {
  class world& w = world();
  watch_presses();
  if (!flying()) return ease_eye_back();
  player* ship = w.find<player>();
  button_parent* b = target();
  planet_parent* body = b != nullptr ? body_of(*b) : nullptr;
  bool flown = ship != nullptr && ship->device_used >= 0;
  for (key k : k_flight_keys) flown = flown || w.input().held(k);
  if (ship == nullptr || body == nullptr || flown) return stop();

  const double d = point_distance(ship->x, ship->y, body->x, body->y);
  if (phase < 1.5) {
    const double end = cruise_end(*body);
    const double left = frames_to(d, end, body->size) + glide_frames();
    progress = std::clamp(1 - left / total_frames, 0.0, 1.0);
    if (d > end) {
      b->steer_ship();
      b->grow();
      return;
    }
    start_glide(*b);
  }
  // The swing goes round the body, never through it, from where the ship is to the frame; the
  // fade jumps there at its darkest.
  glide += 1;
  const double frames = glide_frames();
  const double t = frames == k_glide_frames ? smooth(std::min(glide / frames, 1.0))
                                            : (glide >= frames / 2 ? 1.0 : 0.0);
  framing now;
  now.distance = from.distance + (to.distance - from.distance) * t;
  now.bearing = from.bearing + angle_difference(to.bearing, from.bearing) * t;
  now.offset = from.offset + angle_difference(to.offset, from.offset) * t;
  now.pz = from.pz + (to.pz - from.pz) * t;
  const ship_view v = pose_of(now, body->x, body->y);
  ship->x = v.x;
  ship->y = v.y;
  ship->direction = v.direction;
  ship->pz = v.pz;
  ship->speed = ship->speed_smooth = ship->direction_smooth = 0;
  progress = std::clamp(1 - (frames - glide) / total_frames, 0.0, 1.0);
  b->grow();
  if (glide < frames) return;
  if (!b->arrived()) w.os().play_sound(sounds::autopilot_arrived);
  framed = 1;
  stop();
  // The open row stands where the body now is.
  if (auto* more = w.find<button_more_bodies>()) more->set_open(false);
}

int tap_flight::glide_frames() const {
  return motion_reduced(state(*this).guide) ? k_fade_frames : k_glide_frames;
}

void tap_flight::gui(renderer& r) {
  button_parent* b = target();
  if (!flying() || b == nullptr) return;
  const gui_space g = gui_space_of(r, world());
  if (phase > 1.5 && glide_frames() == k_fade_frames) {
    // Dark at the middle of the fade, when the ship moves.
    const double half = k_fade_frames / 2.0;
    const render_state saved = r.state();
    r.set_alpha(std::clamp(1 - std::abs(glide - half) / half, 0.0, 1.0));
    r.healthbar(0, 0, g.x(1280), g.y(800), 100, colours::black, colours::black, colours::black,
                true, false);
    r.mutable_state() = saved;
  }
  const double s = guide_text_scale(world());
  const double hw = k_plate_half_width, hh = k_plate_half_height;
  const double left = g.x(k_plate_x - hw), right = g.x(k_plate_x + hw);
  const double top = g.y(k_plate_y - hh), bottom = g.y(k_plate_y + hh);
  guide_panel(r, left, top, right, bottom, 0.85);
  fill_into(plate_text_.data(), plate_text_.size(), tr(words::flying_to),
            {shown_body_name(b->planet_name)});
  const double text_x = left + 16, stop_left = g.x(x - hh);
  guide_text(r, text_x, g.y(k_plate_y - 12), plate_text_.data(), 0.85 * s, halign::left,
             valign::middle, k_guide_text);
  // The bar fills as the ship closes in.
  const double bar_top = g.y(k_plate_y + 10), bar_bottom = g.y(k_plate_y + 24);
  const double bar_right = stop_left - 14;
  r.healthbar(text_x, bar_top, bar_right, bar_bottom, 100 * progress, k_bar_back, k_guide_accent,
              k_guide_accent, true, false);
  r.image(assets::spr_round_button, 0, g.x(x), g.y(y), image_xscale, image_yscale * g.sy, 0,
          k_guide_rim, 1);
  // A square: the stop sign of every player a child has used.
  const double q = 11 * image_xscale;
  r.healthbar(g.x(x) - q, g.y(y) - q * g.sy, g.x(x) + q, g.y(y) + q * g.sy, 100, k_guide_accent,
              k_guide_accent, k_guide_accent, true, false);
}

void tap_flight::describe(field_sink& out) const {
  entity::describe(out);
  out.real("phase", phase);
  out.real("held", held);
  out.real("progress", progress);
  out.real("framed", framed);
}

void tap_flight::controls(control_sink& out) const {
  if (flying()) out.own_area(*this, tr("controls.stop_flight", "Stop the flight"));
}

}  // namespace sc
