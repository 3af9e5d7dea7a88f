#include "guide/pad_pick.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/input.hpp"
#include "engine/world.hpp"
#include "guide/body_row.hpp"
#include "guide/guide_draw.hpp"
#include "render/renderer.hpp"
#include "ui/button_parent.hpp"

namespace sc {

namespace {

// Room for the eight planets and the "+", or the eight bodies of the second row.
constexpr std::size_t k_row_room = 12;

struct button_row {
  std::array<entity*, k_row_room> at{};
  std::size_t size = 0;
  void add(entity& e) {
    if (size < at.size()) at[size++] = &e;
  }
  void sort() {
    std::sort(at.begin(), at.begin() + static_cast<std::ptrdiff_t>(size),
              [](const entity* a, const entity* b) { return a->x < b->x; });
  }
  // The column whose button is nearest to x.
  std::size_t nearest(double x) const {
    std::size_t best = 0;
    for (std::size_t i = 1; i < size; ++i)
      if (std::abs(at[i]->x - x) < std::abs(at[best]->x - x)) best = i;
    return best;
  }
};

button_row planet_row(world& w) {
  button_row r;
  w.each<button_parent>([&](button_parent& b) {
    if (!b.is<body_button>()) r.add(b);
  });
  r.sort();
  w.each<button_more_bodies>([&](button_more_bodies& b) { r.add(b); });
  return r;
}

button_row second_row(world& w) {
  button_row r;
  w.each<body_button>([&](body_button& b) {
    if (b.visible) r.add(b);
  });
  r.sort();
  return r;
}

// The mark sits just under its button at rest, outside the button's touch, in the overlay
// space.
constexpr double k_mark_half_width = 26, k_mark_gap = 3, k_mark_height = 7;
constexpr double k_button_half_height = 32;

}  // namespace

entity* pad_pick::target() {
  if (shown < 0.5) return nullptr;
  const button_row r = row > 0.5 ? second_row(world()) : planet_row(world());
  if (r.size == 0) return nullptr;
  return r.at[std::min(static_cast<std::size_t>(column), r.size - 1)];
}

void pad_pick::step() {
  input_state& in = world().input();
  const int dx = in.pad_step_x(), dy = in.pad_step_y();
  // Shown while the pad is what the player uses; a touch or the mouse hides it again.
  if (in.gamepad_used()) {
    shown = 1;
  } else {
    for (int d = 0; d < k_pointer_devices; ++d)
      if (in.device(d).pressed) shown = 0;
  }
  const button_row planets = planet_row(world()), bodies = second_row(world());
  // A row closed under the highlight hands it back to the button that opens it.
  if (row > 0.5 && bodies.size == 0) {
    row = 0;
    column = static_cast<double>(planets.size - 1);
  }
  const button_row& here = row > 0.5 ? bodies : planets;
  if (here.size == 0) return;
  std::size_t col = std::min(static_cast<std::size_t>(column), here.size - 1);
  if (dy < 0 && row < 0.5 && bodies.size > 0) {
    col = bodies.nearest(here.at[col]->x);
    row = 1;
  } else if (dy > 0 && row > 0.5) {
    col = planets.nearest(here.at[col]->x);
    row = 0;
  } else if (dx != 0) {
    col = dx < 0 ? (col == 0 ? 0 : col - 1) : std::min(col + 1, here.size - 1);
  }
  column = static_cast<double>(col);
  if (entity* t = target()) in.aim_pad_hold(t->x, t->y);
}

void pad_pick::draw(renderer& r) {
  const entity* t = target();
  if (t == nullptr) return;
  const render_state saved = r.state();
  r.set_projection_ortho(0, 0, 1280, 800, 0);
  r.set_depth_test(false);
  r.set_lighting(false);
  r.set_fog_enabled(false);
  // Under the button at rest: a held one grows over the mark, which stays where it was.
  const double top = t->y + k_button_half_height + k_mark_gap;
  r.set_alpha(1);
  r.set_colour(colours::white);
  r.healthbar(t->x - k_mark_half_width, top, t->x + k_mark_half_width, top + k_mark_height, 100,
              k_guide_accent, k_guide_accent, k_guide_accent, true, false);
  r.mutable_state() = saved;
}

void pad_pick::describe(field_sink& out) const {
  entity::describe(out);
  out.real("row", row);
  out.real("column", column);
  out.real("shown", shown);
}

}  // namespace sc
