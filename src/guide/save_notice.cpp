#include "guide/save_notice.hpp"

#include <algorithm>

#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "render/renderer.hpp"

namespace sc {

const char* const k_save_failed_text =
    "Saving did not work just now.\nKeep playing: the game will try again.";

namespace {

constexpr double k_fade_frames = 15;
constexpr double k_text_scale = 0.9;
constexpr double k_centre_y = 96;  // below the time buttons' row, above the middle of the view

}  // namespace

void save_notice::step() {
  if (++shown >= k_save_notice_frames) world().destroy(*this);
}

void save_notice::gui(renderer& r) {
  const gui_space g = gui_space_of(r, world());
  // Fades in and out, so it does not startle or vanish with a jump.
  const double alpha =
      std::clamp(std::min(shown, k_save_notice_frames - shown) / k_fade_frames, 0.0, 1.0);
  const double scale = k_text_scale * guide_text_scale(world());
  const double half_w = 14.4 * scale * 20 + 16;  // the longer line is 38 characters
  const double half_h = 22 * scale * 2;
  const double cy = g.y(k_centre_y);
  guide_panel(r, g.x(640) - half_w, cy - half_h, g.x(640) + half_w, cy + half_h, 0.85 * alpha);
  guide_text(r, g.x(640), cy, k_save_failed_text, scale, halign::center, valign::middle,
             k_guide_text, alpha);
}

void save_notice::describe(field_sink& out) const {
  entity::describe(out);
  out.real("shown", shown);
}

void tell_save_failed(world& w) {
  if (!state(w).guide.on || !w.has_screen() || w.find<save_notice>() != nullptr) return;
  w.create<save_notice>(0, 0, placement{1, 1, -120});
}

}  // namespace sc
