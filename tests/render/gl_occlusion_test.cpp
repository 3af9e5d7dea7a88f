// What an opaque ellipsoid may be trusted to hide: only what lies inside the cone of the ball
// its mesh encloses and far enough behind its front, and nothing at all when the view could
// cut the mesh open or culling would keep its far side.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/gl/gl_occlusion.hpp"

namespace sc::gl {
namespace {

// The game's perspective, looking along +x from the origin.
glm::dmat4 game_view() {
  return glm::perspective(glm::radians(45.0), 1.6, 0.5, 12000.0) *
         glm::lookAt(glm::dvec3(0), glm::dvec3(1, 0, 0), glm::dvec3(0, 0, 1));
}

glm::dmat4 box(const glm::dvec3& centre, const glm::dvec3& half) {
  return glm::scale(glm::translate(glm::dmat4(1.0), centre), half);
}

bool shade_of(const glm::dmat4& model, int steps, const glm::dmat4& viewproj, shade& out) {
  return make_shade(model, stretches(glm::dmat3(model)), steps, viewproj, out);
}

TEST(occlusion, stretches_are_the_extreme_singular_values) {
  const glm::dmat3 turned(glm::rotate(glm::dmat4(1.0), 0.7, glm::normalize(glm::dvec3(1, 2, 3))));
  const stretch s =
      stretches(turned * glm::dmat3(glm::scale(glm::dmat4(1.0), glm::dvec3(3, 0.5, 2))));
  EXPECT_NEAR(s.least, 0.5, 1e-9);
  EXPECT_NEAR(s.most, 3, 1e-9);
  const stretch even = stretches(glm::dmat3(4.0));
  EXPECT_NEAR(even.least, 4, 1e-12);
  EXPECT_NEAR(even.most, 4, 1e-12);
}

TEST(occlusion, an_ellipsoid_hides_only_what_lies_wholly_behind_its_front) {
  // A sphere of radius 10 at 100: the ball inside its 24-step mesh spans 0.095 rad, its front
  // reaches no farther than 99.5.
  const glm::dmat4 sphere = box({100, 0, 0}, {10, 10, 10});
  const glm::dmat4 disc = box({100, 0, 0}, {10, 10, 2});
  struct hide_case {
    const char* what;
    const glm::dmat4* model;
    ball b;
    bool hidden;
  };
  const hide_case cases[] = {
      {"straight behind", &sphere, {{200, 0, 0}, 1}, true},
      {"behind, well inside the outline", &sphere, {{200, 0, 10}, 1}, true},
      {"behind, reaching past the outline", &sphere, {{200, 0, 18.6}, 1}, false},
      {"behind, beside it", &sphere, {{200, 0, 40}, 1}, false},
      {"in front", &sphere, {{50, 0, 0}, 1}, false},
      {"through its front", &sphere, {{95, 0, 0}, 1}, false},
      {"inside it, behind the front", &sphere, {{102, 0, 0}, 1}, true},
      {"larger than it on screen", &sphere, {{400, 0, 0}, 60}, false},
      {"behind a flat one, within its height", &disc, {{200, 0, 2}, 1}, true},
      {"behind a flat one, above its height", &disc, {{200, 0, 10}, 1}, false},
  };
  for (const hide_case& c : cases) {
    shade s;
    ASSERT_TRUE(shade_of(*c.model, 24, game_view(), s)) << c.what;
    EXPECT_EQ(hides(s, sight(c.b)), c.hidden) << c.what;
  }
}

TEST(occlusion, no_shade_where_the_mesh_could_be_cut_or_turned_inside_out) {
  struct shade_case {
    const char* what;
    glm::dmat4 model;
    int steps;
    bool made;
  };
  const shade_case cases[] = {
      {"whole in view", box({100, 0, 0}, {10, 10, 10}), 24, true},
      {"mirrored", box({100, 0, 0}, {-10, 10, 10}), 24, false},
      {"flat", box({100, 0, 0}, {10, 10, 0}), 24, false},
      {"around the eye", box({5, 0, 0}, {10, 10, 10}), 24, false},
      {"through the near plane", box({10.3, 0, 0}, {10, 10, 10}), 24, false},
      {"just clear of the near plane", box({10.6, 0, 0}, {10, 10, 10}), 24, true},
      {"through the far plane", box({11995, 0, 0}, {10, 10, 10}), 24, false},
      {"so coarse that its mesh encloses nothing", box({100, 0, 0}, {10, 10, 10}), 3, false},
  };
  for (const shade_case& c : cases) {
    shade s;
    EXPECT_EQ(shade_of(c.model, c.steps, game_view(), s), c.made) << c.what;
  }
  // A view that is not a plain perspective about the eye.
  shade s;
  EXPECT_FALSE(shade_of(box({100, 0, 0}, {10, 10, 10}), 24,
                        glm::ortho(-100.0, 100.0, -100.0, 100.0, -1000.0, 1000.0), s));
}

// A coarse mesh encloses a smaller ball: what a fine one would hide, it may not.
TEST(occlusion, coarser_meshes_hide_less) {
  const glm::dmat4 sphere = box({100, 0, 0}, {10, 10, 10});
  const sighting near_rim = sight({{200, 0, 17}, 1});
  shade fine, coarse;
  ASSERT_TRUE(shade_of(sphere, 64, game_view(), fine));
  ASSERT_TRUE(shade_of(sphere, 8, game_view(), coarse));
  EXPECT_TRUE(hides(fine, near_rim));
  EXPECT_FALSE(hides(coarse, near_rim));
}

}  // namespace
}  // namespace sc::gl
