#include "guide/time_status.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "guide/guide_words.hpp"
#include "guide/time_halt.hpp"
#include "render/renderer.hpp"
#include "render/shaping/shaper.hpp"
#include "text/catalogue.hpp"
#include "text/string_helpers.hpp"

namespace sc {

namespace {

constexpr double k_days_per_year = 365.25;
// Under the halt button, ending under the >> button's right edge, in pointer space.
constexpr double k_right = 1240, k_y = k_halt_y + 50;
constexpr double k_scale = 0.8;
constexpr double k_glyph = 14.4;
constexpr double k_halt_half = 32;  // the halt button's half height at scale 1

}  // namespace

void time_status_text(double time_scale, int fps, std::array<char, 128>& out) {
  const double normal = 1.0 / (24.0 * fps);
  const double per_second = time_scale * fps;  // days a second
  const double d = std::abs(per_second);
  const text_ref* fixed = nullptr;
  // The halt button's own test, so the two always agree.
  if (std::abs(time_scale) < 1e-12)
    fixed = &words::time_stopped;
  else if (std::abs(time_scale - normal) < 1e-9 * normal)
    fixed = &words::time_normal;
  else if (d < 1)
    fixed = per_second < 0 ? &words::time_backwards
            : d > 1.0 / 24 ? &words::time_faster
                           : &words::time_slower;
  if (fixed != nullptr) {
    fill_into(out.data(), out.size(), tr(*fixed), {});
    return;
  }
  const bool back = per_second < 0, years = d >= 2 * k_days_per_year;
  const double n = std::round(years ? d / k_days_per_year : d);
  std::array<char, 32> number{};
  std::snprintf(number.data(), number.size(), "%.0f", n);
  const auto count = static_cast<std::int64_t>(std::min(n, 1e15));
  const std::string_view form =
      years
          ? (back ? tr_n("time.status_years_back", "1 s = %s year back", "1 s = %s years back",
                         count)
                  : tr_n("time.status_years", "1 s = %s year", "1 s = %s years", count))
          : (back ? tr_n("time.status_days_back", "1 s = %s day back", "1 s = %s days back", count)
                  : tr_n("time.status_days", "1 s = %s day", "1 s = %s days", count));
  fill_into(out.data(), out.size(), form, {number.data()});
}

void time_status::gui(renderer& r) {
  time_status_text(state(world()).time_scale, world().fps(), text_);
  const gui_space g = gui_space_of(r, world());
  const double s = k_scale * guide_text_scale(world());
  // Courier advances alike for every letter; shaped text is measured.
  shaper& sh = text_shaper();
  const double w = s * (sh.loaded() ? sh.width(text_.data())
                                    : k_glyph * static_cast<double>(utf8_length(text_.data())));
  const double half = 15 * s;
  // Under the halt button wherever the window's top-right corner takes it, and however large a
  // phone makes it.
  double y = k_y - r.surround_y();
  if (const button_time_halt* halt = world().find<button_time_halt>())
    y = halt->y + (halt->image_yscale - k_halt_scale) * k_halt_half + k_y - k_halt_y;
  const double right = k_right + r.surround_x();
  guide_panel(r, g.x(right - w - 12), g.y(y - half), g.x(right), g.y(y + half), 0.85);
  guide_text(r, g.x(right - 6), g.y(y), text_.data(), s, halign::right, valign::middle,
             k_guide_text);
}

}  // namespace sc
