#include "guide/first_steps.hpp"

#include <cmath>

#include "combat/bullet_parent.hpp"
#include "engine/input.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "game/player_base.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "guide/guide_settings.hpp"
#include "guide/help_card.hpp"
#include "render/renderer.hpp"
#include "render/shaping/shaper.hpp"
#include "text/catalogue.hpp"
#include "ui/button_parent.hpp"

namespace sc {

namespace {

// A ship this fast, or turned this far, has been flown, by joystick or keys.
constexpr double k_flying_speed = 0.5;
constexpr double k_flying_turn = 10;
constexpr double k_text_scale = 0.9;

struct hint_text {
  text_ref pointer;
  text_ref keys;
  text_ref pad;
  double x, y;  // anchor in pointer space: the text's middle, above or beside its control
  halign align;
};

// Each sits over the 3D view beside the control it names, never on a control: the last ends
// left of the info button's hit box (from x 1134), with room between.
constexpr double k_info_clear = 1090;
constexpr hint_text k_hints[k_hint_count] = {
    {tx("hint.fly_pointer", "Drag here to fly"), tx("hint.fly_keys", "Arrow keys fly the ship"),
     tx("hint.fly_pad", "Push the left stick to fly"), 200, 520, halign::center},
    {tx("hint.planet_pointer", "Tap a planet to fly there, + for more"),
     tx("hint.planet_keys", "Click a planet to fly there"),
     tx("hint.planet_pad", "D-pad picks a planet, hold Y to fly there"), 707, 700, halign::center},
    {tx("hint.fact_pointer", "Tap the i to learn a fact >"),
     tx("hint.fact_keys", "Press Z to learn a fact >"),
     tx("hint.fact_pad", "Press A to learn a fact >"), k_info_clear, 695, halign::right},
};

constexpr key k_used_keys[] = {key::up, key::down, key::left, key::right, key::z, key::l, key::j};

}  // namespace

bool first_steps::done(int n) const {
  class world& w = world();
  if (n == 0) {
    const player_base* ship = w.find<player_base>();
    return ship != nullptr &&
           (std::abs(ship->speed) > k_flying_speed ||
            (started > 0.5 &&
             std::abs(angle_difference(ship->direction, start_direction)) > k_flying_turn));
  }
  if (n == 1) {
    bool held = false;
    w.each<button_parent>([&](button_parent& b) { held = held || b.pressed > 0.5; });
    return held;
  }
  return w.count<bullet_info>() > 0;
}

void first_steps::step() {
  class world& w = world();
  if (const player_base* ship = w.find<player_base>(); ship != nullptr && started < 0.5) {
    start_direction = ship->direction;
    started = 1;
  }
  // The wording follows the input used last; the pad plays through the pointer devices, so
  // its presses are not the mouse's.
  for (key k : k_used_keys)
    if (w.input().pressed(k)) keyboard = 1, gamepad = 0;
  if (w.input().gamepad_used()) {
    keyboard = 0;
    gamepad = 1;
  } else {
    for (int d = 0; d < k_pointer_devices; ++d)
      if (w.input().device(d).pressed) keyboard = gamepad = 0;
  }
  if (hint >= k_hint_count) return;
  if (waiting()) {
    hint_time = 0;  // fades in afresh when the card closes
    return;
  }
  hint_time += 1;
  const int n = static_cast<int>(hint);
  const pointer_device& p = w.input().device(0);
  const box b = panel();
  const bool tapped =
      p.pressed && b.left <= p.x && p.x <= b.right && b.top <= p.y && p.y <= b.bottom;
  if (done(n) || tapped) {
    hint += 1;
    hint_time = 0;
    if (hint >= k_hint_count) {
      state(w).guide.hints_seen = true;
      save_guide_settings(w);
    }
  }
}

bool first_steps::waiting() const {
  return world().modal_open() || world().count<help_card>() > 0;
}

namespace {

// The panel's middle and half sizes in pointer space, and the text's scale.
struct hint_place {
  double cx, cy, half_w, half_h, scale;
};

hint_place place_of(const hint_text& h, std::string_view text, double larger) {
  const double scale = k_text_scale * larger;
  // The text, a gap and the "x" that says a tap puts it away; shaped text is measured in
  // Courier's advances.
  shaper& sh = text_shaper();
  const double chars = (sh.loaded() ? sh.width(text) / 14.4 : static_cast<double>(text.size())) + 2;
  const double w = 14.4 * scale * chars;
  // Kept on the screen when easy reading makes it wider than the room left of its anchor.
  const double cx = std::max(h.align == halign::right ? h.x - w / 2 : h.x, w / 2 + 20);
  const double half_h = 18 * larger;
  // Larger, the panel grows upwards: its lower edge stays clear of the controls below it.
  return {cx, h.y - (half_h - 18), w / 2 + 12, half_h, scale};
}

}  // namespace

std::string_view first_steps::text() const {
  const hint_text& h = k_hints[static_cast<int>(hint)];
  return tr(gamepad > 0.5 ? h.pad : keyboard > 0.5 ? h.keys : h.pointer);
}

entity::box first_steps::panel() const {
  if (hint >= k_hint_count) return {0, 0, -1, -1};
  const hint_place p = place_of(k_hints[static_cast<int>(hint)], text(), guide_text_scale(world()));
  return {p.cx - p.half_w, p.cy - p.half_h, p.cx + p.half_w, p.cy + p.half_h};
}

void first_steps::gui(renderer& r) {
  if (hint >= k_hint_count || waiting()) return;
  const std::string_view shown = text();
  const hint_place p = place_of(k_hints[static_cast<int>(hint)], shown, guide_text_scale(world()));
  const gui_space g = gui_space_of(r, world());
  // Fades in over the first half second so a new hint catches the eye without a jump.
  const double alpha = std::min(1.0, hint_time / 15.0);
  const double glyph = 14.4 * p.scale;
  guide_panel(r, g.x(p.cx - p.half_w), g.y(p.cy - p.half_h), g.x(p.cx + p.half_w),
              g.y(p.cy + p.half_h), 0.8 * alpha);
  guide_text(r, g.x(p.cx - glyph), g.y(p.cy), shown, p.scale, halign::center, valign::middle,
             k_guide_accent, alpha);
  guide_text(r, g.x(p.cx + p.half_w - 12 - glyph / 2), g.y(p.cy), "x", p.scale, halign::center,
             valign::middle, k_guide_text, alpha);
}

void first_steps::describe(field_sink& out) const {
  entity::describe(out);
  out.real("hint", hint);
  out.real("hint_time", hint_time);
  out.real("keyboard", keyboard);
  out.real("gamepad", gamepad);
  out.real("started", started);
  out.real("start_direction", start_direction);
}

void restart_first_steps(world& w) {
  if (first_steps* old = w.find<first_steps>()) w.destroy(*old);
  w.create<first_steps>(0, 0, placement{1, 1, -100});
}

void add_first_steps(world& w) {
  if (!state(w).guide.hints_seen) w.create<first_steps>(0, 0, placement{1, 1, -100});
}

void first_steps::controls(control_sink& out) const {
  if (hint < k_hint_count && !waiting()) out.control(panel(), tr("controls.next_tip", "Next tip"));
}

}  // namespace sc
