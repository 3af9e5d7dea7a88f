/*
 * Runs the card shown after a mission through three phases: well_done, asking and answered. show()
 * has to be called first to give it a mission; from then on presses move the phase forward, and
 * the same phase decides what gui() draws and which controls are offered. Answering stores the
 * verdict's text on the card and passes the result to the desk, which keeps the stars. The last
 * press destroys the card and, after a level's last mission, opens the certificate in its place.
 */
#include "missions/mission_card.hpp"

#include "engine/world.hpp"
#include "game/sounds.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "missions/certificate.hpp"
#include "missions/mission_colours.hpp"
#include "missions/mission_desk.hpp"
#include "missions/mission_speech.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"
#include "text/catalogue.hpp"

namespace sc {

namespace {

constexpr double k_depth = -1e7 - 1;
constexpr double k_row_h = 40, k_head_h = 40;
constexpr const area& k_card = k_solar_layout.card;
constexpr double k_narrowest = 0.75;  // letters' width to their height, at the least

// The card keeps its mission as a double, so the index is converted here. It has to be a real
// index into the book: the card's initial -1 is not one.
const mission& of(world& w, double m) {
  return desk(w).book.missions[static_cast<std::size_t>(m)];
}

}  // namespace

void mission_card::on_create() {
  mask_over(*this, k_card);
  depth = k_depth;
}

// Phase and answer go back to the start, while verdict_ can stay as it is, since it is drawn in
// the answered phase alone and written on the way there.
void mission_card::show(int m) {
  mission = m;
  phase = well_done;
  chosen = -1;
  world().os().play_sound(sounds::mission_done);
  world().os().read_aloud(spoken_done(of(world(), mission)));
}

area mission_card::answer_row(int i) const {
  // The first row starts 2 * 40 + 24 = 104 below the card's top margin, leaving that space to the
  // question. Each further row is 40 plus the gap lower.
  const double top = k_card.top + k_card_margin + 2 * k_head_h + 24;
  return card_row(k_card, top + i * (k_row_h + k_row_gap), k_row_h);
}

// Placed from the card's lower edge upwards, so it stays put whatever the texts above it need.
area mission_card::bottom_row() const {
  return card_row(k_card, k_card.bottom - k_card_margin - k_row_h, k_row_h);
}

bool mission_card::ends_level() const {
  const mission_desk& d = desk(world());
  // "struct" is needed because the card's own member `mission` hides the type's name.
  const struct mission& m = of(world(), mission);
  const auto& ms = d.book.levels[static_cast<std::size_t>(m.level)].missions;
  // Last in play order, whether or not the level's other missions have been done.
  return !ms.empty() && ms.back() == static_cast<int>(mission);
}

void mission_card::on_pointer_pressed() {
  const pointer_device& p = world().input().device(0);
  // A press anywhere moves on here, and the return keeps that same press from also choosing an
  // answer.
  if (phase == well_done) {
    world().os().play_sound(sounds::button_press);
    phase = asking;
    world().os().read_aloud(spoken_question(of(world(), mission)));
    return;
  }
  // A press beside the rows does nothing; the question waits for one of its three answers.
  if (phase == asking) {
    for (int i = 0; i < 3; ++i) {
      if (!answer_row(i).holds(p.x, p.y)) continue;
      chosen = i;
      phase = answered;
      const struct mission& m = of(world(), mission);
      world().os().read_aloud(spoken_verdict(m, i));
      world().os().play_sound(i == m.right ? sounds::answer_right : sounds::answer_wrong);
      // Sent for right and wrong answers alike. The desk keeps it for missions of the class's set
      // and ignores later tries.
      record_first_answer(world(), static_cast<int>(mission), i == m.right);
      if (i == m.right) {
        verdict_ = tr("missions.right", "Right! +1 star");
        // The amount is the mission's new total, not an addition: the desk raises the count to it
        // and leaves a count that is already as high.
        award_stars(world(), static_cast<int>(mission), k_star_answer);
      } else {
        verdict_ = fill(tr("missions.not_quite", "Not quite. It is: %s"),
                        {m.answers[static_cast<std::size_t>(m.right)]});
      }
      return;
    }
    return;
  }
  // The reason stays up until its button is pressed, so a stray tap does not take it away.
  if (!bottom_row().holds(p.x, p.y)) return;
  world().os().play_sound(sounds::button_press);
  class world& w = world();
  // Both values come from the card's own fields, so they are read before destroy(). After it the
  // code uses just the world and these copies.
  const bool certificate_next = ends_level();
  const int level = of(w, mission).level;
  w.destroy(*this);
  if (certificate_next) w.create<certificate>(0, 0).level = level;
}

// Layout areas are in pointer space and pass through g before drawing. The rows must agree with
// those tested in on_pointer_pressed() and offered by controls().
void mission_card::gui(renderer& r) {
  class world& w = world();
  const gui_space g = gui_space_of(r, w);
  const struct mission& m = of(w, mission);
  const double text = mission_text_scale(w);
  draw_card(r, w, k_card);
  const double left = g.x(k_card.left + k_card_margin);
  // The width the texts may fill on screen. guide_text gets it divided by the letters' horizontal
  // scale, while wrapped_lines takes it as it is.
  const double wrap = g.x(k_card.right - k_card.left - 2 * k_card_margin);
  const double head = g.y(k_card.top + k_card_margin + k_head_h / 2);
  const double body = g.y(k_card.top + k_card_margin + k_head_h + 6);
  if (phase == well_done) {
    guide_text(r, left, head, tr("missions.well_done", "Well done!"), 1.3, halign::left,
               valign::middle, k_guide_accent);
    guide_text(r, g.x(k_card.right - k_card_margin), head, tr("missions.plus_star", "+1 star"),
               mission_text_scale(w, 1), halign::right, valign::middle, k_guide_accent);
    guide_text(r, left, body, m.fact, text, halign::left, valign::top, k_guide_text, 1,
               wrap / text);
    draw_row(r, w, bottom_row(), tr("missions.next_question", "Next: a question"), text, true);
    return;
  }
  if (phase == answered) {
    // The verdict names the right answer, so the answers make room for the reason; the
    // question stays above them where the card has room for all three.
    const bool good = static_cast<int>(chosen) == m.right;
    // `across` sets how many lines the text breaks into, `text` how tall each line is. Narrower
    // letters can therefore save lines without getting lower.
    const auto height = [&](const std::string& t, double across) {
      return wrapped_lines(t, across, wrap) * k_line_h * text + 10;
    };
    double top = g.y(k_card.top + k_card_margin);
    // From the card's top margin to 6 units above the button, the space that question, verdict and
    // reason have to share.
    const double room = g.y(bottom_row().top - 6) - top;
    // Starts at full width and shrinks in steps of a hundredth of `text` if the two remaining
    // texts are too tall. At k_narrowest = 0.75 that is about 25 tries, after which the texts are
    // drawn even if they still do not fit.
    double across = text;
    if (height(m.question, text) + height(verdict_, text) + height(m.why, text) <= room) {
      guide_text(r, left, top, m.question, text, halign::left, valign::top, k_guide_accent, 1,
                 wrap / text);
      top += height(m.question, text);
    } else {
      // The longest reasons in easy reading's letters: narrower letters, never lower ones,
      // keep them above the button.
      while (across > k_narrowest * text && height(verdict_, across) + height(m.why, across) > room)
        across -= 0.01 * text;
    }
    guide_text(r, left, top, verdict_, across, text, halign::left, valign::top,
               good ? k_right_colour : k_wrong_colour, 1, wrap / across);
    // Measured with the final `across`, the one the verdict is drawn with, so the reason begins
    // right below its last line.
    guide_text(r, left, top + height(verdict_, across), m.why, across, text, halign::left,
               valign::top, k_guide_text, 1, wrap / across);
    draw_row(r, w, bottom_row(),
             ends_level() ? tr("missions.your_certificate", "Your certificate")
                          : tr("missions.ok", "OK"),
             text, true);
    return;
  }
  // The asking phase: the question at the top, then the answers in the file's order.
  guide_text(r, left, g.y(k_card.top + k_card_margin), m.question, text, halign::left, valign::top,
             k_guide_accent, 1, wrap / text);
  for (int i = 0; i < 3; ++i)
    draw_row(r, w, answer_row(i), m.answers[static_cast<std::size_t>(i)], text);
}

void mission_card::describe(field_sink& out) const {
  entity::describe(out);
  out.real("phase", phase);
  out.real("mission", mission);
  out.real("chosen", chosen);
}

// The rows the card shows now: a tap anywhere goes on from "Well done!", so its one control is
// the row that says so.
void mission_card::controls(control_sink& out) const {
  const auto offer = [&](const area& a, std::string_view name) {
    out.control({a.left, a.top, a.right, a.bottom}, name);
  };
  if (phase == well_done)
    return offer(bottom_row(), tr("missions.next_question", "Next: a question"));
  if (phase == answered)
    return offer(bottom_row(), ends_level() ? tr("missions.your_certificate", "Your certificate")
                                            : tr("missions.ok", "OK"));
  const struct mission& m = of(world(), mission);
  for (int i = 0; i < 3; ++i) offer(answer_row(i), m.answers[static_cast<std::size_t>(i)]);
}

}  // namespace sc
