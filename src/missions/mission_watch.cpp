#include "missions/mission_watch.hpp"

#include <algorithm>

#include "engine/world.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "missions/certificate.hpp"
#include "missions/mission_board.hpp"
#include "missions/mission_card.hpp"
#include "missions/mission_checks.hpp"
#include "missions/mission_desk.hpp"
#include "missions/mission_layout.hpp"
#include "render/renderer.hpp"
#include "text/catalogue.hpp"

namespace sc {

namespace {
// A mission that switches the real motions on says so on its plate.
constexpr const char* k_real_motions_note = " (real motions on)";
}  // namespace

void mission_watch::on_create() {
  depth = -100;
  // Every visit starts the mission's counting afresh, as the visit itself starts afresh.
  desk(world()).progress.begun = false;
}

void mission_watch::end_step() {
  mission_desk& d = desk(world());
  if (d.active != static_cast<int>(mission)) {
    mission = d.active;
    plate_.clear();
    if (d.active >= 0) {
      const sc::mission& m = d.book.missions[static_cast<std::size_t>(d.active)];
      plate_ = fill(tr("missions.plate", "MISSION: %s"), {m.goal});
      if (m.real_motions) plate_ += k_real_motions_note;
    }
  }
  if (d.active < 0) return;
  // While a card of ours is open the mission waits, so a win never opens a second card on it.
  class world& w = world();
  if (w.find<mission_board>() != nullptr || w.find<mission_card>() != nullptr ||
      w.find<certificate>() != nullptr)
    return;
  const int m = d.active;
  const bool done =
      advance_mission(world(), d.book.missions[static_cast<std::size_t>(m)], d.progress);
  step_met = static_cast<double>(d.progress.step);
  if (!done) return;
  d.active = -1;
  note_mission_motions(world());
  award_stars(world(), m, k_star_done);
  world().create<mission_card>(0, 0).show(m);
}

void mission_watch::gui(renderer& r) {
  if (plate_.empty() || world().find<mission_card>() != nullptr) return;
  const gui_space g = gui_space_of(r, world());
  const double text = mission_text_scale(world());
  // A goal too long for one line takes two, and the plate grows down to hold them.
  const auto width_of = [&](const area& a) { return g.x(a.right - a.left - 20); };
  const bool one = wrapped_lines(plate_, text, width_of(k_solar_layout.goal)) == 1;
  const area& a = one ? k_solar_layout.goal : k_goal_two_lines;
  const double width = width_of(a);
  const double lines = wrapped_lines(plate_, text, width);
  const double bottom =
      g.y(a.top) + std::max(g.y(a.bottom - a.top), lines * k_line_h * text + g.y(6));
  guide_panel(r, g.x(a.left), g.y(a.top), g.x(a.right), bottom, 0.85);
  guide_text(r, g.x((a.left + a.right) / 2), (g.y(a.top) + bottom) / 2, plate_, text,
             halign::center, valign::middle, k_guide_accent, 1, width / text);
}

void mission_watch::describe(field_sink& out) const {
  entity::describe(out);
  out.real("mission", mission);
  out.real("step_met", step_met);
}

}  // namespace sc
