#include "missions/captions.hpp"

#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "missions/mission_card.hpp"
#include "missions/mission_desk.hpp"
#include "missions/mission_layout.hpp"
#include "missions/mission_speech.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"
#include "ship/player.hpp"

namespace sc {

namespace {

// Above the dashboard and the body row, across the middle of the view (pointer space).
constexpr area k_box{300, 520, 980, 610};
constexpr double k_margin = 12;

}  // namespace

// Whether the words are on screen already, where the player looks for them. The goal's spoken
// form is made once per mission, not once a frame.
bool captions::shown_elsewhere(std::string_view words) {
  class world& w = world();
  const player* p = w.find<player>();
  if (p != nullptr && p->alarm[0] >= 1 && p->text == words) return true;
  if (w.find<mission_card>() != nullptr) return true;
  const mission_desk& d = desk(w);
  if (d.active < 0) return false;
  if (goal_of_ != d.active) {
    goal_of_ = d.active;
    goal_ = spoken_goal(d.book.missions[static_cast<std::size_t>(d.active)]);
  }
  return goal_ == words;
}

void captions::end_step() {
  class world& w = world();
  const std::string_view words = w.os().current_reading();
  showing = state(w).guide.captions && !words.empty() && w.os().words_sounding() &&
            !shown_elsewhere(words);
  // Copied only when the words change: a caption costs a comparison a frame.
  if (showing && text != words) text.assign(words);
}

void captions::gui(renderer& r) {
  if (!showing) return;
  const gui_space g = gui_space_of(r, world());
  const double scale = mission_text_scale(world());
  const double width = g.x(k_box.right - k_box.left - 2 * k_margin);
  const double lines = wrapped_lines(text, scale, width);
  // The box grows upwards with the text, its foot staying clear of the dashboard.
  const double bottom = g.y(k_box.bottom);
  const double top =
      std::min(g.y(k_box.top), bottom - lines * k_line_h * scale - g.y(2 * k_margin));
  guide_panel(r, g.x(k_box.left), top, g.x(k_box.right), bottom, 0.9);
  guide_text(r, g.x(k_box.left + k_margin), top + g.y(k_margin), text, scale, halign::left,
             valign::top, k_guide_text, 1, width / scale);
}

}  // namespace sc
