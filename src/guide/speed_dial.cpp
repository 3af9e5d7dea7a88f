#include "guide/speed_dial.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "game/player_base.hpp"
#include "render/renderer.hpp"
#include "ship/cockpit_overlay.hpp"

namespace sc {

namespace {

constexpr double k_pi = 3.14159265358979323846;
// A move this long in one frame is a jump (a look mode, the shift at the edges), not speed.
constexpr double k_jump = 50;
// Each frame the needle goes this part of the way to the speed: it swings, it does not snap.
constexpr double k_ease = 0.25;
constexpr int k_face_steps = 32;

struct dial_art {
  double x, y, r;  // centre and face radius in the cockpit image's own pixels
  rgb face, accent;
  bool own;  // no painted dial there: the gauge brings its own rim
};

// Where the cockpit images paint their first dial (tools/artgen/cockpits.cpp): the steel
// fighter's left console dial and the porthole's upper-left one. The shuttle and the stealth
// cockpit have screens, not dials: their gauge sits between the shuttle's two console screens
// and left of the stealth's radar, on bare dashboard, clear of every button at rest.
constexpr dial_art k_dials[] = {
    {266, 338, 15, {18, 24, 32}, {76, 201, 240}, false},
    {44, 44, 26, {240, 230, 205}, {190, 40, 30}, false},
    {320, 338, 13, {22, 24, 28}, {255, 150, 50}, true},
    {110, 376, 13, {12, 14, 26}, {70, 230, 215}, true},
};
constexpr rgb k_own_rim{150, 156, 166};
constexpr rgb k_tick{230, 235, 240}, k_hub{220, 225, 230};

rgb darker(rgb c, double f) {
  auto ch = [&](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v * f)); };
  return {ch(c.r), ch(c.g), ch(c.b)};
}

// A bar from a to b, `half` wide on each side, in the current colour.
void bar(renderer& r, double ax, double ay, double bx, double by, double half) {
  const double len = std::hypot(bx - ax, by - ay);
  if (len <= 0) return;
  const double nx = -(by - ay) / len * half, ny = (bx - ax) / len * half;
  r.strip_begin({});
  r.strip_vertex({ax - nx, ay - ny, 0}, 0, 0);
  r.strip_vertex({ax + nx, ay + ny, 0}, 0, 0);
  r.strip_vertex({bx - nx, by - ny, 0}, 0, 0);
  r.strip_vertex({bx + nx, by + ny, 0}, 0, 0);
  r.strip_end();
}

// A disc shaded from `centre` in the middle to `rim` at the edge, like the painted face.
void disc(renderer& r, double x, double y, double radius, rgb centre, rgb rim) {
  r.strip_begin({});
  for (int i = 0; i <= k_face_steps; ++i) {
    const double a = 2 * k_pi * i / k_face_steps;
    r.set_colour(centre);
    r.strip_vertex({x, y, 0}, 0, 0);
    r.set_colour(rim);
    r.strip_vertex({x + radius * std::cos(a), y + radius * std::sin(a), 0}, 0, 0);
  }
  r.strip_end();
}

}  // namespace

void speed_dial::end_step() {
  const player_base* ship = world().find<player_base>();
  if (ship == nullptr) return;
  if (tracking > 0.5) {
    const double moved = std::hypot(ship->x - last_x, ship->y - last_y);
    if (moved < k_jump) ship_speed = moved;
  }
  last_x = ship->x;
  last_y = ship->y;
  tracking = 1;
  const double target = std::min(1.0, ship_speed / k_dial_full_speed);
  needle += (target - needle) * k_ease;
}

void speed_dial::draw(renderer& r) {
  const cockpit_overlay* cockpit = world().find<cockpit_overlay>();
  if (cockpit == nullptr) return;
  const long frame = static_cast<long>(state(world()).cockpit) % 4;
  if (frame < 0 || frame >= static_cast<long>(std::size(k_dials))) return;
  const dial_art& d = k_dials[frame];
  const double sx = cockpit->image_xscale, sy = cockpit->image_yscale;
  // The cockpit image is centred on the overlay and 640 x 400 pixels before its scale.
  const double cx = cockpit->x + (d.x - 320) * sx, cy = cockpit->y + (d.y - 200) * sy;
  const double radius = d.r * sx;

  const render_state saved = r.state();
  r.set_projection_ortho(0, 0, 1280, 800, 0);
  r.set_depth_test(false);
  r.set_lighting(false);
  r.set_fog_enabled(false);
  r.set_alpha(1);
  r.transform_identity();
  // The face again, over the painted needle, then its ticks and the live needle.
  if (d.own) disc(r, cx, cy, radius + 2 * sx, k_own_rim, darker(k_own_rim, 0.5));
  disc(r, cx, cy, radius, d.face, darker(d.face, 0.6));
  for (int i = 0; i <= 8; ++i) {
    const double a = k_pi * 0.75 + i * (k_pi * 1.5 / 8);
    r.set_colour(i >= 7 ? d.accent : k_tick);
    bar(r, cx + std::cos(a) * radius * 0.68, cy + std::sin(a) * radius * 0.68,
        cx + std::cos(a) * radius * 0.86, cy + std::sin(a) * radius * 0.86, sx);
  }
  const double a = k_pi * 0.75 + std::clamp(needle, 0.0, 1.0) * k_pi * 1.5;
  r.set_colour(d.accent);
  bar(r, cx, cy, cx + std::cos(a) * radius * 0.8, cy + std::sin(a) * radius * 0.8, 1.3 * sx);
  disc(r, cx, cy, radius * 0.14, k_hub, k_hub);
  r.mutable_state() = saved;
}

void speed_dial::describe(field_sink& out) const {
  entity::describe(out);
  out.real("ship_speed", ship_speed);
  out.real("needle", needle);
}

}  // namespace sc
