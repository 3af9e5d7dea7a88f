#include "render/gl/gl_occlusion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/gl/gl_meshes.hpp"

namespace sc::gl {

namespace {

// Two pixels of a 1280-pixel-wide view, taken off the cone for the rasteriser's rounding of
// the ellipsoid's outline and for samples off a pixel's centre.
constexpr double k_angle_margin = 2e-3;
// Window depths this far apart are told apart after rounding (24 bits hold steps of 6e-8).
constexpr double k_depth_margin = 1e-5;

}  // namespace

stretch stretches(const glm::dmat3& m) {
  // The square roots of the eigenvalues of the symmetric m^T m, in closed form.
  const glm::dmat3 a = glm::transpose(m) * m;
  const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
  double lo, hi;
  if (off <= 1e-30 * (a[0][0] * a[0][0] + a[1][1] * a[1][1] + a[2][2] * a[2][2])) {
    lo = std::min({a[0][0], a[1][1], a[2][2]});
    hi = std::max({a[0][0], a[1][1], a[2][2]});
  } else {
    const double q = (a[0][0] + a[1][1] + a[2][2]) / 3;
    const double p2 = (a[0][0] - q) * (a[0][0] - q) + (a[1][1] - q) * (a[1][1] - q) +
                      (a[2][2] - q) * (a[2][2] - q) + 2 * off;
    const double p = std::sqrt(p2 / 6);
    const glm::dmat3 b = (a - glm::dmat3(q)) / p;
    const double r = std::clamp(glm::determinant(b) / 2, -1.0, 1.0);
    const double phi = std::acos(r) / 3;
    hi = q + 2 * p * std::cos(phi);
    lo = q + 2 * p * std::cos(phi + 2 * std::numbers::pi / 3);
  }
  return {std::sqrt(std::max(lo, 0.0)), std::sqrt(std::max(hi, 0.0))};
}

bool make_shade(const glm::dmat4& model, const stretch& s, int steps, const glm::dmat4& viewproj,
                shade& out) {
  // Mirrored, culling would keep its far side.
  if (!(glm::determinant(glm::dmat3(model)) > 0)) return false;
  // The corners of each facet lie within this angle of the middle of their cell on the unit
  // sphere, so the mesh, star-shaped about its centre, keeps outside the sphere shrunk by its
  // cosine. The factors allow for the vertices' rounding to floats.
  const int n = clamp_steps(steps), rings = ellipsoid_rings(steps);
  const double cell = std::numbers::pi / n + std::numbers::pi / (2.0 * rings);
  const double inner = s.least * std::cos(cell) * (1 - 1e-4), outer = s.most * (1 + 1e-4);
  if (!(inner > 0)) return false;
  // A plain perspective about the eye: its only translation is the depth's offset.
  const glm::dvec4& t = viewproj[3];
  if (t.x != 0 || t.y != 0 || t.w != 0 || !(t.z < 0)) return false;
  const glm::dvec3 centre(model[3]);
  auto row = [&](int r) {
    return glm::dvec4(viewproj[0][r], viewproj[1][r], viewproj[2][r], viewproj[3][r]);
  };
  const glm::dvec4 z = row(2), w = row(3);
  auto wholly_inside = [&](const glm::dvec4& plane) {
    const glm::dvec3 normal(plane);
    return glm::dot(normal, centre) + plane.w >= outer * glm::length(normal);
  };
  if (!wholly_inside(w + z) || !wholly_inside(w - z)) return false;  // near, far
  const double d = glm::length(centre);
  const double reach = std::asin(std::min(1.0, inner / d)) - k_angle_margin;
  if (!(reach > 0)) return false;
  out.axis = centre / d;
  out.cos_reach = std::cos(reach);
  out.sin_reach = std::sin(reach);
  // A ray into the enclosed ball meets it first no farther than the tangents from the eye;
  // it met the mesh before.
  out.front = std::sqrt(d * d - inner * inner);
  out.depth_gain = -t.z;
  return true;
}

sighting sight(const ball& b) {
  sighting out;
  out.centre = b.centre;
  out.distance = glm::length(b.centre);
  out.nearest = out.distance - b.radius;
  if (out.nearest > 0) {
    out.sin_half = b.radius / out.distance;
    out.cos_half = std::sqrt(1 - out.sin_half * out.sin_half);
  }
  return out;
}

bool hides(const shade& s, const sighting& b) {
  // Most balls asked about lie elsewhere: their very centre is outside the cone.
  const double along = glm::dot(b.centre, s.axis);
  if (along < s.cos_reach * b.distance) return false;
  if (!(b.nearest > s.front)) return false;
  // Along one ray the distance along the view is the distance times the same cosine, at most
  // 1, so window depths differ at least by this much.
  if (s.depth_gain / 2 * (1 / s.front - 1 / b.nearest) < k_depth_margin) return false;
  // The ball's own cone from the eye must fit inside the shade's.
  if (b.sin_half >= s.sin_reach) return false;
  const double cos_room = s.cos_reach * b.cos_half + s.sin_reach * b.sin_half;
  return along >= cos_room * b.distance;
}

ball ball_of_box(const glm::dvec3& lo, const glm::dvec3& hi) {
  return {(lo + hi) / 2.0, glm::length(hi - lo) / 2};
}

}  // namespace sc::gl
