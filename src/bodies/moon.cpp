// The Moon: orbits the Earth on a plane tilted by 5 degrees, always showing it the same face.
#include <cmath>

#include "bodies/bodies.hpp"
#include "bodies/body_draw.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/assets.hpp"

namespace sc {

namespace {

constexpr double k_orbit_tilt = 5;

glm::dvec2 earth_position(const world& w) {
  const earth* e = w.find<earth>();
  return e != nullptr ? glm::dvec2{e->x, e->y} : glm::dvec2{0, 0};
}

}  // namespace

void moon::step() {
  advance_phases();
  xx = dist * std::cos(2 * k_pi * rev);
  yy = dist * std::sin(2 * k_pi * rev);
  const glm::dvec2 e = earth_position(world());
  x = e.x + xx;
  y = e.y + yy;
}

void moon::draw(renderer& r) {
  const glm::dvec2 e = earth_position(world());
  r.set_lighting(true);
  r.set_smooth_shading(true);
  r.transform_rotate_y(y_axis_rot);
  r.transform_rotate_z(-360 * rot);
  r.transform_translate(xx, yy, 0);
  r.transform_rotate_y(k_orbit_tilt);
  r.transform_translate(e.x, e.y, 0);
  const double s = shown_size();
  r.ellipsoid({-s, -s, -s}, {s, s, s}, {&assets::tex_small_body, 0}, 1, 1,
              ellipsoid_steps(*this, 24));
  r.transform_identity();

  r.set_lighting(false);
  r.set_colour(band_grey());
  r.set_alpha(1);
  r.transform_rotate_y(k_orbit_tilt);
  r.transform_translate(e.x, e.y, 0);
  // The band follows the ship's distance to the Sun, not to the Earth.
  draw_band(r, dist, ship_dist_sun(*this));
  r.transform_identity();
  r.set_lighting(true);
  r.set_alpha(1);
  r.set_colour(colours::white);
}

void moon::describe(field_sink& out) const {
  planet_parent::describe(out);
  out.real("xx", xx);
  out.real("yy", yy);
}

}  // namespace sc
