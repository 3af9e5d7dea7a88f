// Halley's comet: an elliptic orbit around a point beside the Sun, and a tail that trails its
// motion over the frame.
#include <algorithm>
#include <cmath>

#include "bodies/bodies.hpp"
#include "bodies/body_draw.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/assets.hpp"

namespace sc {

void halleys_comet::step() {
  advance_phases();
  const sun* s = world().find<sun>();
  const double sx = s != nullptr ? s->x : 0, sy = s != nullptr ? s->y : 0;
  // Centred 500 units to the side with half-axes 600 and 150, so the Sun lies inside.
  x = sx + 500 + 600 * std::sin(2 * k_pi * rev);
  y = sy - 150 * std::cos(2 * k_pi * rev);
}

void halleys_comet::draw(renderer& r) {
  r.set_smooth_shading(false);
  r.set_lighting(false);
  r.transform_rotate_z(360 * rot);
  r.transform_rotate_y(y_axis_rot);
  r.transform_translate(x, y, 0);
  const double shown = shown_size();
  r.ellipsoid({-shown, -shown, -shown}, {shown, shown, shown}, {&assets::tex_small_body, 0}, 1, 1,
              ellipsoid_steps(*this, 24));
  r.transform_identity();

  // Both numbers are drawn every frame, whatever the tail's length: replays depend on it.
  const double r1 = 0.75 + 0.25 * world().random(1);
  const double r2 = 0.75 + 0.25 * world().random(1);
  const double d = point_direction(xprevious, yprevious, x, y);
  const double m = point_distance(xprevious, yprevious, x, y);
  const double s = std::max(std::min(m, 1.0), 0.2);

  r.set_alpha(0.8);
  r.transform_rotate_z(d);
  r.transform_translate(x, y, 0);
  const texture_ref tail{&assets::tex_comet_tail, 0};
  r.wall({10 * size * s, 0, -2 * size * r1}, {-500 * s * size * r1, 0, 2 * size * r1}, tail, 1, 1);
  r.floor({10 * size * s, -2 * size * r2, 0}, {-500 * s * size * r2, 2 * size * r2, 0}, tail, 1, 1);
  r.transform_identity();
  r.set_lighting(true);
  r.set_alpha(1);
  r.set_smooth_shading(false);
  r.set_blending(true);
  draw_label(*this, r, 14);
}

}  // namespace sc
