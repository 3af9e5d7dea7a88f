#include "guide/today_button.hpp"

#include "engine/world.hpp"
#include "game/assets.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "guide/real_motions.hpp"
#include "render/renderer.hpp"
#include "text/catalogue.hpp"

namespace sc {

void button_today::on_create() {
  sprite_index = &assets::spr_round_button;
  depth = -100;
}

bool button_today::shown() const {
  const real_motions* m = world().find<real_motions>();
  return m != nullptr && m->on;
}

void button_today::on_pointer_pressed() {
  if (!shown()) return;
  world().find<real_motions>()->back_to_today();
}

void button_today::gui(renderer& r) {
  if (!shown()) return;
  const gui_space g = gui_space_of(r, world());
  const double gx = g.x(x), gy = g.y(y);
  r.image(assets::spr_round_button, 0, gx, gy, image_xscale, image_yscale * g.sy, 0, k_guide_rim,
          1);
  // The word fits the button's width too, when a phone makes the button taller for a finger.
  const double tall = image_yscale * 1.05, fits = image_xscale * 0.525;
  guide_text(r, gx, gy, "Today", fits < tall ? fits : tall, halign::center, valign::middle,
             k_guide_text);
}

void button_today::controls(control_sink& out) const {
  if (shown()) out.own_area(*this, tr("controls.today", "Back to today"));
}

}  // namespace sc
