#include "render/gl/gl_fog_reach.hpp"

#include <algorithm>
#include <limits>

#include "render/gl/gl_occlusion.hpp"

namespace sc::gl {

namespace {

double nearest_on_segment(const glm::dvec3& a, const glm::dvec3& along) {
  const double len2 = glm::dot(along, along);
  const double s = len2 > 0 ? std::clamp(-glm::dot(a, along) / len2, 0.0, 1.0) : 0.0;
  return glm::length(a + s * along);
}

}  // namespace

double nearest_on_parallelogram(const glm::dvec3& corner, const glm::dvec3& side_s,
                                const glm::dvec3& side_t) {
  // Where the nearest point of the plane falls inside, it is the answer; otherwise the
  // nearest point lies on an edge.
  const double ss = glm::dot(side_s, side_s), st = glm::dot(side_s, side_t),
               tt = glm::dot(side_t, side_t);
  const double cs = glm::dot(corner, side_s), ct = glm::dot(corner, side_t);
  const double det = ss * tt - st * st;
  if (det > 1e-12 * ss * tt) {
    const double s = (st * ct - tt * cs) / det, t = (st * cs - ss * ct) / det;
    if (s >= 0 && s <= 1 && t >= 0 && t <= 1) return glm::length(corner + s * side_s + t * side_t);
  }
  return std::min({nearest_on_segment(corner, side_s), nearest_on_segment(corner, side_t),
                   nearest_on_segment(corner + side_t, side_s),
                   nearest_on_segment(corner + side_s, side_t)});
}

double nearest_reach(mesh_kind kind, int steps, const glm::dmat4& model) {
  const glm::dvec3 origin(model[3]);
  const glm::dmat3 m(model);
  auto at = [&](const glm::dvec3& p) { return origin + m * p; };
  switch (kind) {
    case mesh_kind::ellipsoid:
      // The mesh lies inside the unit ball, which the matrix stretches by at most its largest
      // singular value.
      return std::max(0.0, glm::length(origin) - stretches(m).most);
    case mesh_kind::cylinder: {
      // Its facets as the mesh lays them out, each a parallelogram once placed.
      const int n = clamp_steps(steps);
      double nearest = std::numeric_limits<double>::infinity();
      for (int i = 0; i < n; ++i) {
        const glm::dvec3 p0(cylinder_rim(i, n), -1), p1(cylinder_rim(i + 1, n), -1);
        nearest = std::min(
            nearest, nearest_on_parallelogram(at(p0), m * (p1 - p0), m * glm::dvec3(0, 0, 2)));
      }
      return nearest;
    }
    case mesh_kind::wall:
      return nearest_on_parallelogram(origin, m[0], m[2]);
    case mesh_kind::floor:
      return nearest_on_parallelogram(origin, m[0], m[1]);
  }
  return 0;
}

}  // namespace sc::gl
