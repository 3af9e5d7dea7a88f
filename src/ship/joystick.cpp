#include "ship/joystick.hpp"

#include "engine/world.hpp"
#include "game/assets.hpp"
#include "render/renderer.hpp"
#include "ship/player.hpp"

namespace sc {

void joystick::on_create() {
  start = 0;
  sprite_index = &assets::spr_joystick_knob;
  depth = k_joystick_depth;
}

void joystick::step() {
  start += 1;
}

void joystick::draw(renderer& r) {
  if (start <= 1) return;
  const player* p = world().find<player>();
  if (p == nullptr || p->control_type != 0) return;
  r.set_projection_ortho(0, 0, 1280, 800, 0);
  r.set_depth_test(true);
  r.set_lighting(false);
  r.set_fog_enabled(false);
  r.set_alpha(1);
  r.set_colour(colours::white);
  // The area is kept from the view's corner, out in the surround when the window is filled.
  r.image(assets::spr_joystick_base, 1, p->analog_x + p->analog_width / 2 - r.surround_x(),
          p->analog_y + p->analog_height / 2 - r.surround_y(), 1, 1, 0, colours::white, 0.5);
  r.image(*sprite_index, 1, p->point_x, p->point_y, image_xscale, image_yscale, 0, colours::white,
          0.75);
  r.set_lighting(true);
  r.set_colour(colours::white);
  r.set_alpha(1);
}

void joystick::describe(field_sink& out) const {
  entity::describe(out);
  out.real("start", start);
}

}  // namespace sc
