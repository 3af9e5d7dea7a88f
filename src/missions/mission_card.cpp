#include "missions/mission_card.hpp"

#include "engine/world.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "missions/certificate.hpp"
#include "missions/mission_desk.hpp"
#include "render/renderer.hpp"

namespace sc {

namespace {

constexpr double k_depth = -1e7 - 1;
constexpr double k_row_h = 40, k_head_h = 40;
constexpr double k_text = 0.72;
constexpr const area& k_card = k_solar_layout.card;
constexpr rgb k_right_colour{120, 255, 140}, k_wrong_colour{255, 150, 120};

const mission& of(world& w, double m) {
  return desk(w).book.missions[static_cast<std::size_t>(m)];
}

}  // namespace

void mission_card::on_create() {
  mask_over(*this, k_card);
  depth = k_depth;
}

void mission_card::show(int m) {
  mission = m;
  phase = well_done;
  chosen = -1;
}

area mission_card::answer_row(int i) const {
  const double top = k_card.top + k_card_margin + 2 * k_head_h + 24;
  return card_row(k_card, top + i * (k_row_h + k_row_gap), k_row_h);
}

area mission_card::bottom_row() const {
  return card_row(k_card, k_card.bottom - k_card_margin - k_row_h, k_row_h);
}

bool mission_card::ends_level() const {
  const mission_desk& d = desk(world());
  const struct mission& m = of(world(), mission);
  const auto& ms = d.book.levels[static_cast<std::size_t>(m.level)].missions;
  return !ms.empty() && ms.back() == static_cast<int>(mission);
}

void mission_card::on_pointer_pressed() {
  const pointer_device& p = world().input().device(0);
  if (phase == well_done) {
    phase = asking;
    return;
  }
  if (phase == asking) {
    for (int i = 0; i < 3; ++i) {
      if (!answer_row(i).holds(p.x, p.y)) continue;
      chosen = i;
      phase = answered;
      const struct mission& m = of(world(), mission);
      if (i == m.right) {
        verdict_ = "Right! +1 star";
        award_stars(world(), static_cast<int>(mission), k_star_answer);
      } else {
        verdict_ = "Not quite. It is: " + m.answers[static_cast<std::size_t>(m.right)];
      }
      return;
    }
    return;
  }
  if (!bottom_row().holds(p.x, p.y)) return;
  class world& w = world();
  const bool certificate_next = ends_level();
  const int level = of(w, mission).level;
  w.destroy(*this);
  if (certificate_next) w.create<certificate>(0, 0).level = level;
}

void mission_card::gui(renderer& r) {
  class world& w = world();
  const gui_space g = gui_space_of(r, w);
  const struct mission& m = of(w, mission);
  draw_card(r, w, k_card);
  const double left = g.x(k_card.left + k_card_margin);
  const double wrap = g.x(k_card.right - k_card.left - 2 * k_card_margin);
  const double head = g.y(k_card.top + k_card_margin + k_head_h / 2);
  const double body = g.y(k_card.top + k_card_margin + k_head_h + 6);
  if (phase == well_done) {
    guide_text(r, left, head, "Well done!", 1.3, halign::left, valign::middle, k_guide_accent);
    guide_text(r, g.x(k_card.right - k_card_margin), head, "+1 star", 1, halign::right,
               valign::middle, k_guide_accent);
    guide_text(r, left, body, m.fact, k_text, halign::left, valign::top, k_guide_text, 1,
               wrap / k_text);
    draw_row(r, w, bottom_row(), "Next: a question", k_text, true);
    return;
  }
  guide_text(r, left, head, m.question, k_text, halign::left, valign::middle, k_guide_accent, 1,
             wrap / k_text);
  const int right = m.right;
  for (int i = 0; i < 3; ++i) {
    const area row = answer_row(i);
    const bool lit = phase == answered && (i == right || i == static_cast<int>(chosen));
    draw_row(r, w, row, m.answers[static_cast<std::size_t>(i)], k_text, lit);
    if (phase == answered && lit)
      guide_text(r, g.x(row.right - 10), g.y((row.top + row.bottom) / 2), i == right ? "yes" : "no",
                 0.6, halign::right, valign::middle, i == right ? k_right_colour : k_wrong_colour);
  }
  if (phase != answered) return;
  const bool good = static_cast<int>(chosen) == right;
  const double verdict = g.y(answer_row(2).bottom + 6);
  guide_text(r, left, verdict, verdict_, k_text, halign::left, valign::top,
             good ? k_right_colour : k_wrong_colour);
  guide_text(r, left, verdict + g.y(26), m.why, 0.62, halign::left, valign::top, k_guide_text, 1,
             wrap / 0.62);
  draw_row(r, w, bottom_row(), ends_level() ? "Your certificate" : "OK", k_text, true);
}

void mission_card::describe(field_sink& out) const {
  entity::describe(out);
  out.real("phase", phase);
  out.real("mission", mission);
  out.real("chosen", chosen);
}

}  // namespace sc
