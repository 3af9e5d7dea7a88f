// The Sun: spins in place at the origin and is drawn unlit.
#include "bodies/bodies.hpp"
#include "bodies/body_draw.hpp"
#include "game/assets.hpp"

namespace sc {

void sun::step() {
  advance_phases();
}

// Neither shading nor colour is set first: the Sun takes the colour every earlier drawer left
// behind, which is white.
void sun::draw(renderer& r) {
  r.set_lighting(false);
  r.transform_rotate_z(360 * rot);
  r.transform_translate(x, y, 0);
  const double s = shown_size();
  r.ellipsoid({-s, -s, -s}, {s, s, s}, {&assets::tex_sun, 0}, 1, 1, ellipsoid_steps(*this, 48));
  r.transform_identity();
  r.set_lighting(true);
  r.set_colour(colours::white);
  draw_label(*this, r, 0);
}

}  // namespace sc
