// Drawing steps the bodies share: the planet routine, the orbit band, the name label and the
// camera-distance rules.
#pragma once

#include "bodies/planet_parent.hpp"
#include "render/renderer.hpp"

namespace sc {

// Where the ellipsoid sits in model space, in multiples of `size`.
enum class body_box { whole, quarter, haumea };

struct planet_look {
  const sprite_info* texture;
  body_box box;
  int label_frame;
  const sprite_info* ring = nullptr;
  double ring_alpha = 0;
  bool blue_tint = false;
};

// The radius of the globe as drawn: `size`, but a quarter of it for the dwarf planets, whose
// globes are drawn at a quarter of their `size`; Haumea's stretched globe counts as the ball of
// the same volume.
double drawn_radius(const planet_parent& b);
// Distance in the plane from the body to the camera.
double camera_distance(const planet_parent& b);
// Beyond 100 sizes from the camera the coarse mesh is enough.
int ellipsoid_steps(const planet_parent& b, int near_steps);
// The ship's distance to the Sun, 0 without a ship.
double ship_dist_sun(const planet_parent& b);
// merge(white, black, 0.8)
rgb band_grey();

// A planet or dwarf planet. `show_body` false skips everything but the label.
void draw_planet(planet_parent& b, renderer& r, const planet_look& look, bool show_body = true);
// Fog on, the band cylinder of radius `dist` around the current origin while the ship is near
// that radius, fog off.
void draw_band(renderer& r, double dist, double dist_sun);
// Selects flat shading; within 100 units of the camera, a camera-facing label of `frame`.
void draw_label(const planet_parent& b, renderer& r, int frame);

}  // namespace sc
