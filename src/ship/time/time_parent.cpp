#include "ship/time/time_parent.hpp"

#include <cmath>

#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "render/overlay_space.hpp"
#include "render/renderer.hpp"
#include "ship/player.hpp"
#include "ship/time_sound.hpp"
#include "text/catalogue.hpp"

namespace sc {

namespace {

constexpr int k_panel_frames = 150;
constexpr double k_grow_factor = 2;

// Multiple of time_step that a frame of holding with the primary pointer adds on top of the
// per-device step, by the magnitude of the scale: accelerates ever faster, then levels off.
double tier_multiple(double magnitude) {
  if (magnitude < 0.14) return 1;
  if (magnitude < 1.4) return 10;
  if (magnitude < 14) return 100;
  return 0;
}

}  // namespace

void time_parent::on_screen_start() {
  feedback.screen_start(*this);
}

void time_parent::on_pointer_held() {
  if (player* p = world().find<player>()) p->alarm[1] = k_panel_frames;
  game_state& gs = state(*this);
  const double before = gs.time_scale;
  gs.time_scale += tier_multiple(std::fabs(gs.time_scale)) * time_step;
  announce_time_change(world(), before, gs.time_scale);
}

void time_parent::step() {
  for (int i = 0; i < 2; ++i) {
    const pointer_device& d = world().input().device(i);
    if (!d.held || world().at_point_kind(kind(), d.x, d.y) == nullptr) continue;
    const double before = state(*this).time_scale;
    state(*this).time_scale += time_step;
    announce_time_change(world(), before, state(*this).time_scale);
    feedback.grow(*this, k_grow_factor, true);
  }
}

void time_parent::user_event(int n) {
  if (n == 0) feedback.shrink(*this, true);
  if (n == 1) depth = k_depth_rest;
}

void time_parent::draw(renderer& r) {
  if (sprite_index == nullptr) return;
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
  // Pressed with less motion, the button stays its size and lights up.
  r.image(*sprite_index, 0, m.x(x), m.y(y), look.xscale * m.sx, look.yscale * m.sy, 0,
          look.lit ? rgb{190, 235, 255} : colours::white, 1);
  r.set_lighting(true);
}

void time_parent::describe(field_sink& out) const {
  entity::describe(out);
  out.real("time_step", time_step);
  feedback.describe(out);
}

void time_forward::on_create() {
  sprite_index = &assets::spr_time_forward;
  time_step = 1.0 / (48.0 * world().fps());
}

void time_backward::on_create() {
  sprite_index = &assets::spr_time_backward;
  time_step = -1.0 / (48.0 * world().fps());
}

void time_parent::controls(control_sink& out) const {
  out.own_area(*this, is<time_forward>() ? tr("controls.time_faster", "Time: faster")
                                         : tr("controls.time_slower", "Time: slower"));
}

}  // namespace sc
