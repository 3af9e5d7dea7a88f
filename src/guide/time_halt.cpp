#include "guide/time_halt.hpp"

#include <cmath>

#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "render/renderer.hpp"

namespace sc {

void button_time_halt::on_create() {
  sprite_index = &assets::spr_round_button;
  depth = -100;
}

bool button_time_halt::halted() const {
  return std::abs(state(world()).time_scale) < 1e-12;
}

void button_time_halt::on_pointer_pressed() {
  state(world()).time_scale = halted() ? 1.0 / (24.0 * world().fps()) : 0;
}

void button_time_halt::gui(renderer& r) {
  const gui_space g = gui_space_of(r, world());
  const double gx = g.x(x), gy = g.y(y);
  r.image(assets::spr_round_button, 0, gx, gy, image_xscale, image_yscale * g.sy, 0, k_guide_rim,
          1);
  guide_text(r, gx, gy, halted() ? ">" : "||", image_xscale * 1.6, halign::center, valign::middle,
             k_guide_text);
}

}  // namespace sc
