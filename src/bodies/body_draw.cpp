#include "bodies/body_draw.hpp"

#include <cmath>

#include "bodies/bodies.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "game/player_base.hpp"

namespace sc {

namespace {

constexpr double k_far_sizes = 100;    // coarse mesh beyond this many sizes from the camera
constexpr double k_label_reach = 100;  // labels only this close to the camera
constexpr double k_band_reach = 250;   // bands only while the ship is this near the orbit
constexpr int k_band_steps = 128;

void ellipsoid_box(const planet_parent& b, body_box box, glm::dvec3& lo, glm::dvec3& hi) {
  const double s = b.shown_size();
  switch (box) {
    case body_box::whole:
      lo = {-s, -s, -s};
      hi = {s, s, s};
      return;
    case body_box::quarter:
      lo = {-s / 4, -s / 4, -s / 4};
      hi = {s / 4, s / 4, s / 4};
      return;
    case body_box::haumea:
      // Haumea is elongated and not centred on its body.
      lo = {-1.5 * s / 4, -s / 4, -s / 4};
      hi = {1.4 * s / 4, s / 4, s / 4};
      return;
  }
}

}  // namespace

double drawn_radius(const planet_parent& b) {
  if (b.is<haumea>()) return std::cbrt(1.45) * b.size / 4;
  if (b.is<pluto>() || b.is<ceres>() || b.is<makemake>() || b.is<eris>()) return b.size / 4;
  return b.size;
}

double camera_distance(const planet_parent& b) {
  const game_state& gs = state(b);
  return point_distance(b.x, b.y, gs.camx, gs.camy);
}

int ellipsoid_steps(const planet_parent& b, int near_steps) {
  return camera_distance(b) > k_far_sizes * b.size ? 8 : near_steps;
}

double ship_dist_sun(const planet_parent& b) {
  const player_base* ship = b.world().find<player_base>();
  return ship != nullptr ? ship->dist_sun : 0;
}

rgb band_grey() {
  return merge(colours::white, colours::black, 0.8);
}

// Fogged into black, the band's far parts drew dark streaks over the Sun and the bright sky;
// faded to clear over the same distances, it looks as before against empty space.
void draw_band(renderer& r, double dist, double dist_sun) {
  r.set_fog(true, colours::black, 100, 250);
  r.set_fog_to_clear(true);
  if (std::fabs(dist_sun - dist) < k_band_reach)
    r.cylinder({-dist, -dist, -0.1}, {dist, dist, 0.1}, {}, 1, 1, k_band_steps);
  r.set_fog_enabled(false);
  r.set_fog_to_clear(false);
}

void draw_label(const planet_parent& b, renderer& r, int frame) {
  r.set_smooth_shading(false);
  if (camera_distance(b) > k_label_reach) return;
  const game_state& gs = state(b);
  r.set_lighting(false);
  // First corner on the viewer's left, top edge first, so it reads upright from the camera.
  const double s = b.shown_size();
  r.wall({b.x - 3 * gs.camsin, b.y - 3 * gs.camcos, 9 + s},
         {b.x + 3 * gs.camsin, b.y + 3 * gs.camcos, 3 + s}, {&assets::spr_labels, frame}, 1, 1);
  r.set_lighting(true);
  r.set_smooth_shading(true);
}

void draw_planet(planet_parent& b, renderer& r, const planet_look& look, bool show_body) {
  if (show_body) {
    r.set_lighting(true);
    r.set_smooth_shading(true);
    if (look.blue_tint) r.set_colour(colours::blue);
    r.transform_rotate_z(360 * b.rot);
    r.transform_rotate_y(b.y_axis_rot);
    r.transform_translate(b.x, b.y, 0);
    glm::dvec3 lo, hi;
    ellipsoid_box(b, look.box, lo, hi);
    r.ellipsoid(lo, hi, {look.texture, 0}, 1, 1, ellipsoid_steps(b, 24));
    r.transform_identity();

    // The band goes before the rings: it writes no depth, so the rings blend over it, where
    // drawn after them it broke into dashes wherever a faint ring's texels had written depth
    // in the plane it crosses.
    r.set_lighting(false);
    r.set_colour(band_grey());
    r.set_alpha(1);
    draw_band(r, b.dist, ship_dist_sun(b));
    r.set_lighting(true);
    r.set_alpha(1);
    r.set_colour(colours::white);

    if (look.ring != nullptr) {
      const double s = b.shown_size();
      r.transform_rotate_z(360 * (1 - b.rev));
      r.transform_rotate_y(b.y_axis_rot);
      r.transform_translate(b.x, b.y, 0);
      // Unlit: a flat quad lit like a surface is dark whenever the Sun stands low over the
      // tilted ring plane or lights its other face (after the planet has gone part way round
      // its orbit): invisible against space and a dim smudge over the planet. Ring particles
      // scatter sunlight from either side, and the texture carries their sunlit colours.
      r.set_lighting(false);
      if (look.blue_tint) r.set_colour(colours::blue);
      r.set_alpha(look.ring_alpha);
      r.floor({-2 * s, -2 * s, 0}, {2 * s, 2 * s, 0}, {look.ring, 0}, 1, 1);
      r.transform_identity();
      r.set_lighting(true);
      r.set_alpha(1);
      r.set_colour(colours::white);
    }
  }
  draw_label(b, r, look.label_frame);
}

void mercury::draw(renderer& r) {
  draw_planet(*this, r, {&assets::tex_mercury, body_box::whole, 1});
}
void venus::draw(renderer& r) {
  draw_planet(*this, r, {&assets::tex_venus, body_box::whole, 2});
}
void earth::draw(renderer& r) {
  // In both look modes the ship sits at the Earth's centre, which would fill the view.
  const game_state& gs = state(*this);
  const bool look_mode = gs.moon_look != 0 || gs.earth_look != 0;
  draw_planet(*this, r, {&assets::tex_earth, body_box::whole, 3}, !look_mode);
}
void mars::draw(renderer& r) {
  draw_planet(*this, r, {&assets::tex_mars, body_box::whole, 4});
}
void jupiter::draw(renderer& r) {
  draw_planet(*this, r, {&assets::tex_jupiter, body_box::whole, 5});
}
void saturn::draw(renderer& r) {
  draw_planet(*this, r, {&assets::tex_saturn, body_box::whole, 6, &assets::tex_ring_saturn, 0.9});
}
void uranus::draw(renderer& r) {
  draw_planet(*this, r, {&assets::tex_uranus, body_box::whole, 7, &assets::tex_ring_uranus, 0.15});
}
void neptune::draw(renderer& r) {
  draw_planet(*this, r,
              {&assets::tex_neptune, body_box::whole, 8, &assets::tex_ring_neptune, 0.05, true});
}
void pluto::draw(renderer& r) {
  draw_planet(*this, r, {&assets::tex_small_body, body_box::quarter, 9});
}
void ceres::draw(renderer& r) {
  draw_planet(*this, r, {&assets::tex_small_body, body_box::quarter, 10});
}
void haumea::draw(renderer& r) {
  draw_planet(*this, r, {&assets::tex_small_body, body_box::haumea, 11});
}
void makemake::draw(renderer& r) {
  draw_planet(*this, r, {&assets::tex_small_body, body_box::quarter, 12});
}
void eris::draw(renderer& r) {
  draw_planet(*this, r, {&assets::tex_small_body, body_box::quarter, 13});
}

}  // namespace sc
