#include "session/screen_edges.hpp"

#include "combat/shoot_parent.hpp"
#include "engine/world.hpp"
#include "guide/body_row.hpp"
#include "guide/help_card.hpp"
#include "guide/time_halt.hpp"
#include "guide/today_button.hpp"
#include "missions/mission_board.hpp"
#include "render/renderer.hpp"
#include "ship/cockpit_overlay.hpp"
#include "ship/time/time_parent.hpp"
#include "ufo/ufo_icon.hpp"
#include "ui/button_parent.hpp"
#include "ui/home.hpp"

namespace sc {

namespace {

// Moves every T by the change of the surround, times its edges: 1 toward the right or the
// bottom, -1 toward the left or the top, 0 staying centred. By the change, not from where it
// was made: some controls place themselves as they are made.
template <class T>
void keep_to(sc::world& w, double ax, double ay, double dx, double dy) {
  w.each<T>([&](T& e) {
    e.x += ax * dx;
    e.y += ay * dy;
  });
}

}  // namespace

void screen_edges::on_create() {
  world().gfx().ask_fill_window(true);
  if (const cockpit_overlay* c = world().find<cockpit_overlay>()) cockpit_yscale_ = c->image_yscale;
}

// Before the pointer is looked at, so a control is hit where it is drawn this frame.
void screen_edges::begin_step() {
  sc::world& w = world();
  const double dx = w.gfx().surround_x() - applied_x_, dy = w.gfx().surround_y() - applied_y_;
  if (dx == 0 && dy == 0) return;
  applied_x_ += dx;
  applied_y_ += dy;
  keep_to<time_parent>(w, 1, -1, dx, dy);
  keep_to<ufo_icon>(w, 1, -1, dx, dy);
  keep_to<button_time_halt>(w, 1, -1, dx, dy);
  keep_to<button_today>(w, 1, -1, dx, dy);
  keep_to<home>(w, 0, -1, dx, dy);
  keep_to<button_help>(w, 0, -1, dx, dy);
  keep_to<button_missions>(w, 0, -1, dx, dy);
  keep_to<shoot_parent>(w, 1, 1, dx, dy);
  keep_to<button_parent>(w, 0, 1, dx, dy);
  keep_to<button_more_bodies>(w, 0, 1, dx, dy);
  // A taller window: the cockpit reaches from its top to its bottom, the dials with it. A
  // wider one shows the world on past the cockpit's sides.
  if (cockpit_overlay* c = w.find<cockpit_overlay>())
    c->image_yscale = cockpit_yscale_ * (w.screen().height + 2 * applied_y_) / w.screen().height;
}

void screen_edges::on_screen_end() {
  world().gfx().ask_fill_window(false);
}

void screen_edges::on_destroy() {
  world().gfx().ask_fill_window(false);
}

}  // namespace sc
