// How near a mesh comes to the eye decides whether the fog's colour alone can stand for it:
// the bound may fall short of the truth but must never pass it.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "render/gl/gl_fog_reach.hpp"

namespace sc::gl {
namespace {

glm::dmat4 box(const glm::dvec3& centre, const glm::dvec3& half) {
  return glm::scale(glm::translate(glm::dmat4(1.0), centre), half);
}

TEST(fog_reach, nearest_point_of_a_parallelogram) {
  struct row {
    glm::dvec3 corner, s, t;
    double nearest;
  };
  const row rows[] = {
      {{-1, -1, 5}, {2, 0, 0}, {0, 2, 0}, 5},    // straight ahead, inside
      {{3, 0, 4}, {2, 0, 0}, {0, 1, 0}, 5},      // at a corner
      {{-1, 3, 4}, {2, 0, 0}, {0, 1, 0}, 5},     // on an edge
      {{-1, -1, 5}, {1, 1, 0}, {-1, 1, 0}, 5},   // turned, inside
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0},      // through the eye
      {{2, -1, -1}, {0, 0, 2}, {0, 2, 0}, 2},    // seen side on
      {{-4, 0, 3}, {8, 0, 0}, {8, 0, 1e-9}, 3},  // edge on
  };
  for (const row& r : rows)
    EXPECT_NEAR(nearest_on_parallelogram(r.corner, r.s, r.t), r.nearest, 1e-9)
        << r.corner.x << "," << r.corner.y << "," << r.corner.z;
}

TEST(fog_reach, meshes_never_come_nearer_than_their_bound) {
  // A sky of 20 facets around the eye: its facets' middles are the nearest.
  const double sky = nearest_reach(mesh_kind::cylinder, 20, box({0, 0, 0}, {500, 500, 300}));
  EXPECT_NEAR(sky, 500 * std::cos(std::numbers::pi / 20), 1e-6);
  // Off the axis by 100: between a facet's middle so much nearer and the vertex 400 away.
  const double off = nearest_reach(mesh_kind::cylinder, 20, box({100, 0, 0}, {500, 500, 300}));
  EXPECT_GE(off, sky - 100);
  EXPECT_LT(off, 400);
  // A stretched, turned ball is bounded by its longest axis.
  const glm::dmat4 turned = glm::rotate(box({300, 0, 0}, {10, 40, 20}), 0.5, {1, 2, 3});
  EXPECT_NEAR(nearest_reach(mesh_kind::ellipsoid, 24, turned), 260, 1e-6);
  // The eye inside a body: nothing is known.
  EXPECT_EQ(nearest_reach(mesh_kind::ellipsoid, 24, box({3, 0, 0}, {10, 10, 10})), 0);
  // A wall and a floor, placed as the renderer places them (unit quads).
  const glm::dmat4 wall(glm::dvec4(0, 40, 0, 0), glm::dvec4(-1, 0, 0, 0), glm::dvec4(0, 0, 20, 0),
                        glm::dvec4(100, -20, -10, 1));
  EXPECT_NEAR(nearest_reach(mesh_kind::wall, 0, wall), 100, 1e-9);
  const glm::dmat4 floor(glm::dvec4(30, 0, 0, 0), glm::dvec4(0, 30, 0, 0), glm::dvec4(0, 0, 1, 0),
                         glm::dvec4(30, 40, 0, 1));
  EXPECT_NEAR(nearest_reach(mesh_kind::floor, 0, floor), 50, 1e-9);
}

}  // namespace
}  // namespace sc::gl
