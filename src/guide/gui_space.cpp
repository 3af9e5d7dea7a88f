#include "guide/gui_space.hpp"

#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "render/renderer.hpp"

namespace sc {

gui_space gui_space_of(const renderer& r, const world& w) {
  const render_state& s = r.state();
  const double gw = s.gui_width > 0 ? s.gui_width : w.screen().width;
  const double gh = s.gui_height > 0 ? s.gui_height : w.screen().height;
  return {gw / w.screen().width, gh / w.screen().height};
}

gui_space gui_space_of(const world& w) {
  const double h = w.screen().height;
  if (w.screen().name != k_rm_solar_system || h <= 0) return {};
  return {1, k_solar_gui_h / h};
}

}  // namespace sc
