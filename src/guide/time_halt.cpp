#include "guide/time_halt.hpp"

#include <cmath>

#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "game/sounds.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"
#include "ship/time_sound.hpp"
#include "text/catalogue.hpp"

namespace sc {

void button_time_halt::on_create() {
  sprite_index = &assets::spr_round_button;
  depth = -100;
}

bool button_time_halt::halted() const {
  return std::abs(state(world()).time_scale) < 1e-12;
}

void button_time_halt::on_pointer_pressed() {
  double& scale = state(world()).time_scale;
  const double before = scale;
  scale = halted() ? 1.0 / (24.0 * world().fps()) : 0;
  // A tablet halts time here, not with the keys: it hears the same winding down and start.
  world().os().play_sound(sounds::button_press);
  announce_time_change(world(), before, scale);
}

void button_time_halt::gui(renderer& r) {
  const gui_space g = gui_space_of(r, world());
  const double gx = g.x(x), gy = g.y(y);
  r.image(assets::spr_round_button, 0, gx, gy, image_xscale, image_yscale * g.sy, 0, k_guide_rim,
          1);
  guide_text(r, gx, gy, halted() ? ">" : "||", image_xscale * 1.6, halign::center, valign::middle,
             k_guide_text);
}

void button_time_halt::controls(control_sink& out) const {
  out.own_area(*this, halted() ? tr("controls.start_time", "Start time")
                               : tr("controls.stop_time", "Stop time"));
}

}  // namespace sc
