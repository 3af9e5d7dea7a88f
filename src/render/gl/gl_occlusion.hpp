// What an opaque ellipsoid hides. Anything drawn after it that lies wholly behind it fails
// the depth test at every pixel, changing neither colour nor depth, so it need not be sent:
// on a rasteriser without a GPU its triangles cost even where no pixel passes. The test is
// conservative: the ellipsoid stands for the ball its mesh encloses, the hidden thing for a
// ball around it. Everything is in the coordinates of a 3D space with the eye at the origin.
#pragma once

#include <glm/glm.hpp>

namespace sc::gl {

struct ball {
  glm::dvec3 centre{0.0};
  double radius = 0;
};

// The cone from the eye in which the ellipsoid's front covers every pixel, and how far that
// front can reach.
struct shade {
  glm::dvec3 axis{0.0};  // unit, towards the enclosed ball's centre
  double cos_reach = 1, sin_reach = 0;
  double front = 0;       // no point of the front inside the cone lies farther from the eye
  double depth_gain = 0;  // 2fn/(f-n) of the perspective: window depth is a constant less
                          // half of it over the distance along the view
};

// The least and the greatest stretch of a linear map.
struct stretch {
  double least = 0, most = 0;
};
stretch stretches(const glm::dmat3& m);

// The shade of the ellipsoid mesh with `steps` around drawn through `model` (the unit sphere
// onto the ellipsoid, stretching it by `s`) in `viewproj`. False when it cannot vouch for
// anything: mirrored, not a plain perspective, or reaching past the near or far plane, which
// would cut holes in it.
bool make_shade(const glm::dmat4& model, const stretch& s, int steps, const glm::dmat4& viewproj,
                shade& out);

// A ball as the eye sees it, worked out once for testing against many shades.
struct sighting {
  glm::dvec3 centre{0.0};
  double distance = 0, nearest = 0;   // of its centre and of its nearest point
  double sin_half = 1, cos_half = 0;  // of half the angle it spans
};
sighting sight(const ball& b);

// Every point of the ball lies inside the cone and so far beyond the front that the depth
// buffer tells them apart.
bool hides(const shade& s, const sighting& b);

// The ball around a box.
ball ball_of_box(const glm::dvec3& lo, const glm::dvec3& hi);

}  // namespace sc::gl
