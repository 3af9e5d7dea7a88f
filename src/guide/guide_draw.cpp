#include "guide/guide_draw.hpp"

#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "render/renderer.hpp"

namespace sc {

double guide_text_scale(const world& w) {
  const double shown = w.gfx().shown_height();
  const bool small = shown > 0 && shown < k_small_screen_height;
  return small ? k_easy_reading_scale : reading_scale(state(w).guide);
}

void guide_panel(renderer& r, double left, double top, double right, double bottom, double alpha) {
  const render_state saved = r.state();
  r.set_lighting(false);
  r.set_alpha(alpha);
  r.set_colour(colours::white);
  r.healthbar(left, top, right, bottom, 100, k_guide_panel, k_guide_panel, k_guide_panel, true,
              false);
  r.set_alpha(1);
  // A rim of four thin bars, so the card reads as a card on any background.
  constexpr double k_rim = 3;
  r.healthbar(left, top, right, top + k_rim, 100, k_guide_rim, k_guide_rim, k_guide_rim, true,
              false);
  r.healthbar(left, bottom - k_rim, right, bottom, 100, k_guide_rim, k_guide_rim, k_guide_rim, true,
              false);
  r.healthbar(left, top, left + k_rim, bottom, 100, k_guide_rim, k_guide_rim, k_guide_rim, true,
              false);
  r.healthbar(right - k_rim, top, right, bottom, 100, k_guide_rim, k_guide_rim, k_guide_rim, true,
              false);
  r.mutable_state() = saved;
}

void guide_text(renderer& r, double x, double y, std::string_view s, double scale, halign h,
                valign v, rgb colour, double alpha, double wrap) {
  guide_text(r, x, y, s, scale, scale, h, v, colour, alpha, wrap);
}

void guide_text(renderer& r, double x, double y, std::string_view s, double xscale, double yscale,
                halign h, valign v, rgb colour, double alpha, double wrap) {
  const render_state saved = r.state();
  r.set_lighting(false);
  r.set_font(&assets::fnt_courier_24);
  r.set_halign(h);
  r.set_valign(v);
  r.set_colour(colour);
  r.set_alpha(alpha);
  r.text(x, y, s, xscale, yscale, 0, -1, wrap);
  r.mutable_state() = saved;
}

}  // namespace sc
