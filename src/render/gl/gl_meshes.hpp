// Unit meshes for the box primitives, built once per (primitive, steps) and drawn through a
// matrix that maps the unit box [-1, 1]^3 (or the unit quad) onto the requested box.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>
#include "render/gl/gl_api.hpp"

#include "render/gl/gl_vertex.hpp"

namespace sc::gl {

enum class mesh_kind : std::uint8_t { ellipsoid, cylinder, wall, floor };

struct mesh_data {
  std::vector<vertex> vertices;
  std::vector<std::uint16_t> indices;  // triangles
};

// Around the z axis, u follows the game's angle convention (counter-clockwise seen from above
// with y down), so a texture wrapped on a sphere reads unmirrored from outside.
mesh_data make_ellipsoid(int steps);
mesh_data make_cylinder(int steps);
// Unit quads: the wall spans (t, 0, s) and the floor (t, s, 0) for t, s in [0, 1].
mesh_data make_wall();
mesh_data make_floor();

int clamp_steps(int steps);
// Point i of the cylinder mesh's rim with `steps` around (after clamping), on the unit circle;
// facet i runs from point i to point i + 1.
glm::dvec2 cylinder_rim(int i, int steps);
// The rings from pole to pole of the ellipsoid with `steps` around (after clamping).
int ellipsoid_rings(int steps);

struct mesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
};

class mesh_cache {
 public:
  mesh_cache() = default;
  mesh_cache(const mesh_cache&) = delete;
  mesh_cache& operator=(const mesh_cache&) = delete;
  ~mesh_cache();
  const mesh& get(mesh_kind kind, int steps);

 private:
  // By kind and step count, so that a draw finds its mesh by index.
  std::vector<mesh> meshes_ = std::vector<mesh>(4 * 257);
};

}  // namespace sc::gl
