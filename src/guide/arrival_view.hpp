// Where a flight leaves the ship: a body seen whole, on its sunlit face, in the part of the view
// that the dashboard, the button rows and the fact panel leave clear. The ship's camera is
// worked out here as the renderer builds it, so the pose can be solved for before it is taken.
#pragma once

namespace sc {

class planet_parent;

// The view's centre and radius for a framed body, in the 1280x800 pointer space: right of
// the fact panel (which wraps at x 610), above the dashboard and the rows, below the top row,
// with room under it for the card that names a fact's body.
inline constexpr double k_frame_x = 800, k_frame_y = 280, k_frame_radius = 80;

struct view_point {
  double x = 0, y = 0;
  bool in_front = false;
};

struct ship_view {
  double x = 0, y = 0, pz = 5, direction = 0;
};

// Where a world point lands in the 1280x800 pointer space, seen from the ship's camera.
view_point project(const ship_view& eye, double wx, double wy, double wz);

// The radius that must fit in the frame: the globe as drawn, but Haumea's longest half-axis
// and Saturn with its rings, twice as wide as the planet.
double framed_radius(const planet_parent& b);

// How far from a body the ship sees it at the frame's radius.
double frame_distance(const planet_parent& b);

// The pose relative to the body: the ship `distance` away, seen from the body at `bearing`
// (degrees, the game's convention), heading `offset` degrees off the line to the body, its
// eye at `pz`.
struct framing {
  double distance = 0, bearing = 0, offset = 0, pz = 5;
};

// Facing the body from its sunlit side (from where the ship is, for the Sun itself) with the
// body at the frame's centre and radius.
framing frame_body(const planet_parent& b, double sun_x, double sun_y, double ship_x,
                   double ship_y);

// The ship's pose for a framing around a body at (bx, by).
ship_view pose_of(const framing& f, double bx, double by);

}  // namespace sc
