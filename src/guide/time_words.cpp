#include "guide/time_words.hpp"

#include <cmath>
#include <cstdio>

#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "guide/body_figures.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "render/renderer.hpp"
#include "ship/player.hpp"
#include "text/catalogue.hpp"

namespace sc {

namespace {

// The panel's own fade, so the two lines go together.
constexpr double k_fade_frames = 100;
// Under the panel's two lines (GUI layer), centred on them.
constexpr double k_x = 928, k_y = 214;

}  // namespace

void time_words_text(double days_per_second, std::array<char, 128>& out, double days_per_year) {
  out[0] = '\0';
  const double d = std::abs(days_per_second);
  if (!(d >= 1) || !std::isfinite(d)) return;
  const bool back = days_per_second < 0;
  // Two years and more read better in years; below that, days.
  const bool years = d >= 2 * days_per_year;
  const double n = std::round(years ? d / days_per_year : d);
  std::array<char, 32> number{};
  std::snprintf(number.data(), number.size(), "%.0f", n);
  const auto count = static_cast<std::int64_t>(std::min(n, 1e15));
  const std::string_view form =
      years ? (back ? tr_n("time.words_years_back", "1 second = %s year back",
                           "1 second = %s years back", count)
                    : tr_n("time.words_years", "1 second = %s year", "1 second = %s years", count))
            : (back ? tr_n("time.words_days_back", "1 second = %s day back",
                           "1 second = %s days back", count)
                    : tr_n("time.words_days", "1 second = %s day", "1 second = %s days", count));
  fill_into(out.data(), out.size(), form, {number.data()});
}

void time_words::gui(renderer& r) {
  const player* ship = world().find<player>();
  if (ship == nullptr || ship->alarm[1] < 1) return;
  // The Earth's year of the figures table, as the fact card and the real motions count it.
  const body_figures* earth = body_figure_table_for(world()).find("Earth");
  time_words_text(state(world()).time_scale * world().fps(), text_,
                  earth != nullptr ? earth->year_days : 365.25);
  if (text_[0] == '\0') return;
  const double a = ship->alarm[1] < k_fade_frames ? ship->alarm[1] / k_fade_frames : 1;
  const gui_space g = gui_space_of(r, world());
  // Under the time panel, which keeps to the window's top-right corner.
  guide_text(r, g.x(k_x + r.surround_x()), k_y - g.y(r.surround_y()), text_.data(), 0.8,
             halign::center, valign::top, k_guide_accent, a);
}

}  // namespace sc
