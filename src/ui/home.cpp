#include "ui/home.hpp"

#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/moves.hpp"
#include "render/overlay_space.hpp"
#include "render/renderer.hpp"
#include "text/catalogue.hpp"

namespace sc {

namespace {
constexpr double k_overlay_alpha = 0.75;
}  // namespace

void home::on_create() {
  sprite_index = &assets::spr_home;
  pressed = 0;
}

// The scale goes back to rest before the screen changes, so nothing is left mid-animation.
void home::release_action() {
  feedback.come_to_rest(*this);
  move_to_start(world());
}

bool activate_home(world& w) {
  home* h = w.find<home>();
  if (h == nullptr) return false;
  h->activate();
  return true;
}

void home::draw(renderer& r) {
  constexpr double k_space_w = 1280, k_space_h = 752;
  r.set_projection_ortho(0, 0, k_space_w, k_space_h, 0);
  r.set_depth_test(true);
  r.set_lighting(false);
  r.set_fog_enabled(false);
  r.set_alpha(1);
  r.set_colour(colours::white);
  const space_map m =
      map_to_space(k_space_w, k_space_h, world().screen().width, world().screen().height);
  const button_look look = look_of(*this, feedback);
  r.image(*sprite_index, 0, m.x(x), m.y(y), look.xscale * m.sx, look.yscale * m.sy, 0,
          colours::white, look.lit ? 1 : k_overlay_alpha);
  r.set_lighting(true);
}

void home::controls(control_sink& out) const {
  out.own_area(*this, tr("controls.home", "Home"));
}

}  // namespace sc
