#include "session/screen_edges.hpp"

#include <algorithm>
#include "combat/shoot_parent.hpp"
#include "engine/world.hpp"

#include "game/assets.hpp"
#include "guide/body_row.hpp"
#include "guide/guide_draw.hpp"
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

// Below the phone height every control is at least a fingertip across, 44 of the window's
// points (about 9 mm), with room between; 0 when the window is taller or not yet known.
constexpr double k_finger_points = 44;
double finger_units(const renderer& r) {
  const double shown = r.shown_height();
  if (shown <= 0 || shown >= k_small_screen_height) return 0;
  return k_finger_points * 800 / shown;
}

// The factor on one side of a control `base` units long at 16:10 for a fingertip of `finger`.
double grown(double finger, double base) {
  return finger > base ? finger / base : 1;
}

// The resting scales of a button with a press feedback go with its drawn ones.
void scale_rest(entity& e, double kx, double ky) {
  e.image_xscale *= kx;
  e.image_yscale *= ky;
}
void scale_rest(button_parent& e, double kx, double ky) {
  e.feedback.xscale_start *= kx;
  e.feedback.yscale_start *= ky;
  scale_rest(static_cast<entity&>(e), kx, ky);
}
void scale_rest(home& e, double kx, double ky) {
  e.feedback.xscale_start *= kx;
  e.feedback.yscale_start *= ky;
  scale_rest(static_cast<entity&>(e), kx, ky);
}

// Grows every T from a fingertip of `before` to one of `after`: w x h is its size at 16:10.
template <class T>
void fit_finger(sc::world& w, double w16, double h16, double before, double after) {
  const double kx = grown(after, w16) / grown(before, w16);
  const double ky = grown(after, h16) / grown(before, h16);
  if (kx == 1 && ky == 1) return;
  w.each<T>([&](T& e) { scale_rest(e, kx, ky); });
}

// The autopilot rows' columns, 72 apart at 16:10, spread about their middle to a fingertip and
// a gap.
constexpr double k_rows_middle = 753, k_column = 72, k_column_gap = 1.12;
double column_spread(double finger) {
  return std::max(1.0, finger * k_column_gap / k_column);
}
template <class T>
void spread_row(sc::world& w, double before, double after) {
  const double k = column_spread(after) / column_spread(before);
  w.each<T>([&](T& e) { e.x = k_rows_middle + (e.x - k_rows_middle) * k; });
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
  if (dx == 0 && dy == 0) {
    fit_fingers();
    return;
  }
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
  fit_fingers();
  // A taller window: the cockpit reaches from its top to its bottom, the dials with it. A
  // wider one shows the world on past the cockpit's sides.
  if (cockpit_overlay* c = w.find<cockpit_overlay>())
    c->image_yscale = cockpit_yscale_ * (w.screen().height + 2 * applied_y_) / w.screen().height;
}

// Each control to a fingertip, as the window's height asks; the rows spread so that grown
// buttons keep a gap, and the column under the time buttons moves down as the halt button grows.
void screen_edges::fit_fingers() {
  sc::world& w = world();
  const double before = applied_finger_, after = finger_units(w.gfx());
  if (after == before) return;
  applied_finger_ = after;
  const double round = assets::spr_round_button.width;  // 64
  fit_finger<button_parent>(w, round, round, before, after);
  fit_finger<button_more_bodies>(w, round * k_more_scale, round * k_more_scale, before, after);
  fit_finger<button_time_halt>(w, round * k_halt_scale, round * k_halt_scale, before, after);
  fit_finger<button_today>(w, round * k_today_xscale, round * k_today_yscale, before, after);
  fit_finger<button_help>(w, round, round, before, after);
  fit_finger<home>(w, assets::spr_home.width, assets::spr_home.height, before, after);
  fit_finger<button_missions>(w, k_button_w, k_button_h, before, after);
  spread_row<button_parent>(w, before, after);
  spread_row<button_more_bodies>(w, before, after);
  // The halt button grows about its centre, kept clear of the time buttons grown above it;
  // the Today button keeps below it.
  const auto grow_of = [&](double finger, double base) { return base * (grown(finger, base) - 1); };
  const double halt = round * k_halt_scale, today = round * k_today_yscale;
  const double halt_dy = (grow_of(after, halt) - grow_of(before, halt)) / 2;
  keep_to<button_time_halt>(w, 0, 1, 0, halt_dy);
  keep_to<button_today>(w, 0, 1, 0,
                        2 * halt_dy + (grow_of(after, today) - grow_of(before, today)) / 2);
  // The help button keeps a gap to the home button as both grow.
  const double help_dx =
      (grow_of(after, round) - grow_of(before, round) + grow_of(after, assets::spr_home.width) -
       grow_of(before, assets::spr_home.width)) /
      2;
  keep_to<button_help>(w, -1, 0, help_dx, 0);
}

void screen_edges::on_screen_end() {
  world().gfx().ask_fill_window(false);
}

void screen_edges::on_destroy() {
  world().gfx().ask_fill_window(false);
}

}  // namespace sc
