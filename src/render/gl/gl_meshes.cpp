#include "render/gl/gl_meshes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sc::gl {

namespace {

vertex make_vertex(double x, double y, double z, double nx, double ny, double nz, double u,
                   double v) {
  return {static_cast<float>(x),
          static_cast<float>(y),
          static_cast<float>(z),
          static_cast<float>(nx),
          static_cast<float>(ny),
          static_cast<float>(nz),
          static_cast<float>(u),
          static_cast<float>(v),
          255,
          255,
          255,
          255};
}

// A grid of (columns + 1) × (rows + 1) vertices made of two triangles per cell.
void grid_indices(int columns, int rows, std::vector<std::uint16_t>& out) {
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const auto a = static_cast<std::uint16_t>(j * (columns + 1) + i);
      const auto b = static_cast<std::uint16_t>(a + 1);
      const auto c = static_cast<std::uint16_t>(a + columns + 1);
      const auto d = static_cast<std::uint16_t>(c + 1);
      out.insert(out.end(), {a, c, b, b, c, d});
    }
  }
}

}  // namespace

int clamp_steps(int steps) {
  return std::clamp(steps, 3, 256);
}

glm::dvec2 cylinder_rim(int i, int steps) {
  const double theta = 2 * std::numbers::pi * i / clamp_steps(steps);
  return {std::cos(theta), -std::sin(theta)};
}

int ellipsoid_rings(int steps) {
  return std::max(2, clamp_steps(steps) / 2);
}

mesh_data make_ellipsoid(int steps) {
  steps = clamp_steps(steps);
  const int rings = ellipsoid_rings(steps);
  mesh_data m;
  m.vertices.reserve(static_cast<std::size_t>((steps + 1) * (rings + 1)));
  for (int j = 0; j <= rings; ++j) {
    const double phi = std::numbers::pi * j / rings;  // 0 at the top pole
    const double z = std::cos(phi), r = std::sin(phi);
    for (int i = 0; i <= steps; ++i) {
      const double theta = 2 * std::numbers::pi * i / steps;
      const double x = r * std::cos(theta), y = -r * std::sin(theta);
      m.vertices.push_back(make_vertex(x, y, z, x, y, z, double(i) / steps, double(j) / rings));
    }
  }
  grid_indices(steps, rings, m.indices);
  return m;
}

mesh_data make_cylinder(int steps) {
  steps = clamp_steps(steps);
  mesh_data m;
  for (int j = 0; j <= 1; ++j) {
    for (int i = 0; i <= steps; ++i) {
      const glm::dvec2 p = cylinder_rim(i, steps);
      m.vertices.push_back(
          make_vertex(p.x, p.y, j == 0 ? -1 : 1, p.x, p.y, 0, double(i) / steps, j));
    }
  }
  grid_indices(steps, 1, m.indices);
  return m;
}

mesh_data make_wall() {
  mesh_data m;
  for (int s = 0; s <= 1; ++s)
    for (int t = 0; t <= 1; ++t) m.vertices.push_back(make_vertex(t, 0, s, 0, 1, 0, t, s));
  grid_indices(1, 1, m.indices);
  return m;
}

mesh_data make_floor() {
  mesh_data m;
  for (int s = 0; s <= 1; ++s)
    for (int t = 0; t <= 1; ++t) m.vertices.push_back(make_vertex(t, s, 0, 0, 0, 1, t, s));
  grid_indices(1, 1, m.indices);
  return m;
}

mesh_cache::~mesh_cache() {
  for (mesh& m : meshes_) {
    if (m.vao == 0) continue;
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
}

const mesh& mesh_cache::get(mesh_kind kind, int steps) {
  const bool tessellated = kind == mesh_kind::ellipsoid || kind == mesh_kind::cylinder;
  steps = tessellated ? clamp_steps(steps) : 0;
  mesh& m = meshes_[static_cast<std::size_t>(kind) * 257 + static_cast<std::size_t>(steps)];
  if (m.vao != 0) return m;

  mesh_data data;
  switch (kind) {
    case mesh_kind::ellipsoid:
      data = make_ellipsoid(steps);
      break;
    case mesh_kind::cylinder:
      data = make_cylinder(steps);
      break;
    case mesh_kind::wall:
      data = make_wall();
      break;
    case mesh_kind::floor:
      data = make_floor();
      break;
  }
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  bind_vertex_layout();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  m.count = static_cast<GLsizei>(data.indices.size());
  return m;
}

}  // namespace sc::gl
