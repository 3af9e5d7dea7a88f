#include "guide/arrival_view.hpp"

#include <cmath>

#include "bodies/bodies.hpp"
#include "bodies/body_draw.hpp"
#include "engine/math.hpp"

namespace sc {

namespace {

// The renderer's projection: 45 degrees high over the 800-point view, looking at a point
// 2500 ahead on the orbit plane.
constexpr double k_half_fov = 22.5;
constexpr double k_look_reach = 2500;
const double k_focal = 400 / std::tan(degtorad(k_half_fov));

struct vec {
  double x, y, z;
};
vec cross(vec a, vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(vec a, vec b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
vec unit(vec a) {
  const double l = std::sqrt(dot(a, a));
  return {a.x / l, a.y / l, a.z / l};
}

// Halves an interval until the function's sign change is pinned down; f rises with t.
template <class F>
double solve_rising(double lo, double hi, F f) {
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (f(mid) < 0 ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

}  // namespace

// The world's y is mirrored on its way into the view, as the renderer does, so direction 90
// lies on the viewer's left.
view_point project(const ship_view& eye, double wx, double wy, double wz) {
  const vec f =
      unit({k_look_reach * dcos(eye.direction), k_look_reach * dsin(eye.direction), -eye.pz});
  const vec right = unit(cross(f, {0, 0, 1}));
  const vec up = cross(right, f);
  const vec v{wx - eye.x, -(wy - eye.y), wz - eye.pz};
  const double depth = dot(v, f);
  if (depth <= 1e-9) return {};
  return {640 + dot(v, right) / depth * k_focal, 400 - dot(v, up) / depth * k_focal, true};
}

double framed_radius(const planet_parent& b) {
  if (b.is<saturn>()) return 2 * b.size;
  if (b.is<haumea>()) return 1.5 * b.size / 4;
  return drawn_radius(b);
}

ship_view pose_of(const framing& f, double bx, double by) {
  ship_view v;
  v.x = bx + lengthdir_x(f.distance, f.bearing);
  v.y = by + lengthdir_y(f.distance, f.bearing);
  v.direction = point_direction(v.x, v.y, bx, by) + f.offset;
  v.pz = f.pz;
  return v;
}

// A sphere of radius R at distance D looks R / sqrt(D^2 - R^2) wide in tangent terms.
double frame_distance(const planet_parent& b) {
  const double t = k_frame_radius / k_focal;
  return framed_radius(b) * std::sqrt(1 + 1 / (t * t));
}

framing frame_body(const planet_parent& b, double sun_x, double sun_y, double ship_x,
                   double ship_y) {
  framing f;
  f.distance = frame_distance(b);
  const bool is_sun = real_equal(b.x, sun_x) && real_equal(b.y, sun_y);
  f.bearing =
      is_sun ? point_direction(b.x, b.y, ship_x, ship_y) : point_direction(b.x, b.y, sun_x, sun_y);
  // The offset moves the body across, the eye's height up and down; each barely moves the
  // other, so two rounds settle both.
  for (int round = 0; round < 2; ++round) {
    f.offset = solve_rising(-30, 30, [&](double o) {
      framing g = f;
      g.offset = o;
      return project(pose_of(g, b.x, b.y), b.x, b.y, 0).x - k_frame_x;
    });
    f.pz = solve_rising(-2 * f.distance, 2 * f.distance, [&](double pz) {
      framing g = f;
      g.pz = pz;
      return project(pose_of(g, b.x, b.y), b.x, b.y, 0).y - k_frame_y;
    });
  }
  return f;
}

}  // namespace sc
