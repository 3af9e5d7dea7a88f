#include "missions/certificate.hpp"

#include <algorithm>

#include "engine/world.hpp"
#include "game/sounds.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "missions/class_set.hpp"
#include "missions/mission_desk.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"
#include "text/catalogue.hpp"

namespace sc {

namespace {

constexpr double k_depth = -1e7 - 1;
constexpr double k_row_h = 40;
constexpr const area& k_card = k_solar_layout.card;
constexpr rgb k_gold{255, 205, 80};
constexpr int k_untaken_frames = 30;

}  // namespace

void certificate::on_create() {
  mask_over(*this, k_card);
  depth = k_depth;
}

area certificate::save_row() const {
  const double top = k_card.bottom - k_card_margin - k_row_h;
  const double mid = (k_card.left + k_card.right) / 2;
  return {k_card.left + k_card_margin, top, mid - k_row_gap / 2, top + k_row_h};
}

area certificate::close_row() const {
  const double top = k_card.bottom - k_card_margin - k_row_h;
  const double mid = (k_card.left + k_card.right) / 2;
  return {mid + k_row_gap / 2, top, k_card.right - k_card_margin, top + k_row_h};
}

void certificate::on_pointer_pressed() {
  const pointer_device& p = world().input().device(0);
  if (save_row().holds(p.x, p.y) || close_row().holds(p.x, p.y))
    world().os().play_sound(sounds::button_press);
  if (save_row().holds(p.x, p.y)) {
    asked_ = true;
    saves += 1;
    alarm[0] = k_untaken_frames;
  } else if (close_row().holds(p.x, p.y)) {
    world().destroy(*this);
  }
}

void certificate::on_alarm(int n) {
  if (n != 0 || !asked_) return;
  asked_ = false;
  note_ = tr("certificate.no_save", "This version of the game cannot save pictures.");
  world().os().debug_line("certificate: no window took the picture");
}

void certificate::gui(renderer& r) {
  class world& w = world();
  if (title_.empty()) {
    const mission_desk& d = desk(w);
    const auto l = static_cast<std::size_t>(level);
    title_ = fill(tr("certificate.level", "Level %s: %s"),
                  {std::to_string(l + 1), d.book.levels[l].title});
    const int won = d.level_stars(static_cast<int>(l));
    star_row_.clear();
    for (int i = 0; i < won; ++i) star_row_ += i == 0 ? "*" : " *";
    const std::size_t most = 2 * d.book.levels[l].missions.size();
    stars_ =
        fill(tr_n("certificate.stars", "%s of %s star", "%s of %s stars", static_cast<long>(most)),
             {std::to_string(won), std::to_string(most)});
  }
  const gui_space g = gui_space_of(r, w);
  draw_card(r, w, k_card, 0.97);
  // A gold frame inside the card's rim.
  const double in = 10;
  guide_panel(r, g.x(k_card.left + in), g.y(k_card.top + in), g.x(k_card.right - in),
              g.y(k_card.bottom - in - k_row_h - k_card_margin), 0.0);
  const double cx = g.x((k_card.left + k_card.right) / 2);
  const double inside = g.x(k_card.right - k_card.left - 2 * in - 16);
  // Spaced so that no line's box runs into the next one's.
  double y = k_card.top + 44;
  if (static_cast<int>(level) == desk(w).class_level) {
    draw_results(r, y);
    return;
  }
  guide_text(r, cx, g.y(y), tr("certificate.title", "CERTIFICATE"), 1.6, halign::center,
             valign::middle, k_gold);
  guide_text(r, cx, g.y(y += 42), tr("certificate.line1", "This is to say that a Solar Cockpit"),
             k_read_scale, halign::center, valign::middle, k_guide_text);
  guide_text(r, cx, g.y(y += 33), tr("certificate.line2", "explorer has flown to the end of"),
             k_read_scale, halign::center, valign::middle, k_guide_text);
  fit_text(r, cx, g.y(y += 33), title_, 1, inside, halign::center, valign::middle, k_guide_accent);
  fit_text(r, cx, g.y(y += 40), star_row_, 1.4, inside, halign::center, valign::middle, k_gold);
  guide_text(r, cx, g.y(y += 39), stars_, k_read_scale, halign::center, valign::middle,
             k_guide_text);
  if (!note_.empty())
    guide_text(r, cx, g.y(y + 17), note_, k_read_scale, halign::center, valign::top, k_guide_text,
               1, inside / k_read_scale);
  draw_row(r, w, save_row(), tr("certificate.save", "Save picture"), k_read_scale, true);
  draw_row(r, w, close_row(), tr("certificate.close", "Close"), k_read_scale);
}

void certificate::draw_results(renderer& r, double y) {
  class world& w = world();
  const mission_desk& d = desk(w);
  if (code_.empty()) {
    code_ = class_result_code(w);
    qr_ = result_qr(code_);
    w.os().debug_line("missions: result code " + code_);
  }
  const gui_space g = gui_space_of(r, w);
  const double left = k_card.left + 24, right = k_card.right - 24, small = 0.8;
  const double cx = g.x((k_card.left + k_card.right) / 2);
  guide_text(r, cx, g.y(y - 6), "WELL DONE!", 1.4, halign::center, valign::middle, k_gold);
  fit_text(r, cx, g.y(y += 32), title_, k_read_scale, g.x(right - left), halign::center,
           valign::middle, k_guide_accent);
  y += 10;
  for (int m : d.book.levels[static_cast<std::size_t>(level)].missions) {
    const int stars = d.stars_of(m);
    const int first = d.first[static_cast<std::size_t>(m)];
    const char* mark = stars == 0 ? "not done" : first == 1 ? "right first time" : "done";
    y += 24;
    guide_text(r, g.x(left), g.y(y),
               stars >= 2   ? "**"
               : stars == 1 ? "* "
                            : "- ",
               small, halign::left, valign::middle, stars > 0 ? k_gold : k_guide_text);
    fit_text(r, g.x(left + 36), g.y(y), d.book.missions[static_cast<std::size_t>(m)].name, small,
             g.x(right - left - 36 - 17 * k_char_w * small), halign::left, valign::middle,
             k_guide_text);
    guide_text(r, g.x(right), g.y(y), mark, small, halign::right, valign::middle, k_guide_text);
  }
  // The code's QR code at the right, light with two modules of quiet zone, the code beside it;
  // as large as the room under the missions allows, for a camera held at arm's length.
  constexpr double k_quiet = 2;
  const double top = y + 16, room = k_card.bottom - k_card_margin - k_row_h - 14 - top;
  const double cell = std::clamp(room / (qr_.size + 2 * k_quiet), 2.8, 5.0);
  const double side = (qr_.size + 2 * k_quiet) * cell, qx = right - side;
  const double text_x = g.x((left + qx) / 2);
  guide_text(r, text_x, g.y(top + 14), "Show your teacher this code:", small, halign::center,
             valign::middle, k_guide_text);
  guide_text(r, text_x, g.y(top + 44), code_, 1.2, halign::center, valign::middle, k_gold);
  if (qr_.size > 0) {
    const render_state saved = r.state();
    r.set_lighting(false);
    r.set_alpha(1);
    r.set_colour(colours::white);
    constexpr rgb k_light{255, 255, 255}, k_dark{0, 0, 0};
    r.healthbar(g.x(qx), g.y(top), g.x(qx + side), g.y(top + side), 100, k_light, k_light, k_light,
                true, false);
    const double ox = qx + k_quiet * cell, oy = top + k_quiet * cell;
    for (const qr_run& run : qr_.dark)
      r.healthbar(g.x(ox + run.column * cell), g.y(oy + run.row * cell),
                  g.x(ox + (run.column + run.length) * cell), g.y(oy + (run.row + 1) * cell), 100,
                  k_dark, k_dark, k_dark, true, false);
    r.mutable_state() = saved;
  }
  if (!note_.empty())
    guide_text(r, text_x, g.y(top + 62), note_, small, halign::center, valign::top, k_guide_text, 1,
               g.x(qx - left) / small);
  draw_row(r, w, save_row(), "Save picture", k_read_scale, true);
  draw_row(r, w, close_row(), "Close", k_read_scale);
}

void certificate::describe(field_sink& out) const {
  entity::describe(out);
  out.real("level", level);
  out.real("saves", saves);
}

bool take_picture_request(world& w) {
  certificate* c = w.find<certificate>();
  if (c == nullptr || !c->asked_) return false;
  c->asked_ = false;
  return true;
}

void certificate_saved(world& w, const std::string& line) {
  if (certificate* c = w.find<certificate>()) c->saved(line);
}

void certificate::controls(control_sink& out) const {
  const area s = save_row(), c = close_row();
  out.control({s.left, s.top, s.right, s.bottom}, tr("certificate.save", "Save picture"));
  out.control({c.left, c.top, c.right, c.bottom}, tr("certificate.close", "Close"));
}

}  // namespace sc
