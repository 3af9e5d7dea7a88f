#include "guide/way_arrows.hpp"

#include <algorithm>
#include <cstdio>

#include "bodies/bodies.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/body_words.hpp"
#include "game/game_state.hpp"
#include "game/player_base.hpp"
#include "guide/fact_about.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "render/renderer.hpp"
#include "render/shaping/shaper.hpp"
#include "text/languages.hpp"
#include "ui/button_parent.hpp"

namespace sc {

namespace {

// Inside the cockpit window, below its corner struts, clear of the joystick (y > 550) and of
// the shoot buttons grown (x > 1094).
constexpr double k_left_x = 60, k_right_x = 1085;
constexpr double k_sun_y = 380, k_target_y = 420;
constexpr double k_scale = 0.9;
// Between the two arrows, and between the fact card and the arrows under it (GUI layer).
constexpr double k_arrow_gap = 40, k_card_gap = 24;

double arrow_width(std::string_view name) {
  shaper& sh = text_shaper();
  if (sh.loaded()) return k_scale * (sh.width(name) + sh.width("< "));
  return 14.4 * k_scale * static_cast<double>(name.size() + 2);  // with "< " or " >"
}

// `y` on the GUI layer.
void arrow(renderer& r, const gui_space& g, int side, double y, const std::string& english) {
  // Put together in place: an arrow shows for many frames in a row.
  const std::string_view name = shown_body_name(english);
  char text[96];
  // A left-to-right mark keeps the arrow at its side of a right-to-left name.
  const char* form = current_language().right_to_left ? (side < 0 ? "\u200e< %.*s" : "\u200e%.*s >")
                                                      : (side < 0 ? "< %.*s" : "%.*s >");
  std::snprintf(text, sizeof text, form, static_cast<int>(name.size()), name.data());
  const double w = arrow_width(name);
  // At the window's sides, out in the surround when the window is filled.
  const double left = side < 0 ? k_left_x - r.surround_x() : k_right_x + r.surround_x() - w;
  guide_panel(r, g.x(left - 8), y - 16, g.x(left + w + 8), y + 16, 0.7);
  guide_text(r, g.x(left), y, text, k_scale, halign::left, valign::middle, k_guide_accent);
}

}  // namespace

int side_of_view(double heading, double bearing) {
  const double d = angle_difference(bearing, heading);
  if (d > k_view_half_width) return -1;  // counter-clockwise: to the left
  if (d < -k_view_half_width) return 1;
  return 0;
}

void way_arrows::end_step() {
  class world& w = world();
  w.each<button_parent>([&](button_parent& b) {
    if (b.pressed > 0.5 && b.planet != nullptr) {
      target = b.planet;
      target_name = b.planet_name;
    }
  });
  const player_base* ship = w.find<player_base>();
  const game_state& gs = state(w);
  sun_side = target_side = 0;
  // The look modes turn the eye away from the ship's heading.
  if (ship == nullptr || gs.moon_look > 0.5 || gs.earth_look > 0.5) return;
  if (const entity* s = w.find<sun>())
    sun_side = side_of_view(ship->direction, point_direction(ship->x, ship->y, s->x, s->y));
  const entity* t = target != nullptr ? w.find_kind(*target) : nullptr;
  if (t != nullptr && t->is<sun>()) return;  // one arrow for the Sun is enough
  if (t != nullptr)
    target_side = side_of_view(ship->direction, point_direction(ship->x, ship->y, t->x, t->y));
}

void way_arrows::gui(renderer& r) {
  const gui_space g = gui_space_of(r, world());
  double sun_y = g.y(k_sun_y), target_y = g.y(k_target_y);
  // The fact card, larger with easy reading, can reach a right-hand arrow: while it shows, an
  // arrow it would cover keeps below it.
  if (const fact_about* card = world().find<fact_about>(); card != nullptr) {
    const double bottom = card->bottom_edge();
    auto covered = [&](int side, double y, const std::string& name) {
      return side > 0 && bottom > 0 && y - 16 < bottom &&
             g.x(k_right_x + r.surround_x() - arrow_width(shown_body_name(name)) - 8) <
                 card->right_edge();
    };
    if (covered(static_cast<int>(sun_side), sun_y, "Sun")) sun_y = bottom + k_card_gap;
    if (sun_side > 0) target_y = std::max(target_y, sun_y + k_arrow_gap);
    if (covered(static_cast<int>(target_side), target_y, target_name))
      target_y = std::max(bottom + k_card_gap, sun_side > 0 ? sun_y + k_arrow_gap : 0.0);
  }
  if (sun_side != 0) arrow(r, g, static_cast<int>(sun_side), sun_y, "Sun");
  if (target_side != 0) arrow(r, g, static_cast<int>(target_side), target_y, target_name);
}

void way_arrows::describe(field_sink& out) const {
  entity::describe(out);
  out.real("sun_side", sun_side);
  out.real("target_side", target_side);
  out.text("target_name", target_name);
}

}  // namespace sc
