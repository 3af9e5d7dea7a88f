// The GL backend records a frame before it draws it: each primitive becomes one command with
// everything the driver needs, streamed vertices go into one buffer for the whole frame, and
// the commands are played in order when the frame ends. Knowing the whole frame lets it
// merge neighbouring draws that differ only in their vertices and skip, under an opaque
// overlay, what the overlay will cover anyway.
#pragma once

#include "render/gl/gl_api.hpp"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "render/gl/gl_shaders.hpp"

namespace sc::gl {

// The place of a sampler among the backend's: mipmap-free when magnified (linear only),
// linear or nearest, repeating or clamped.
constexpr std::uint8_t sampler_index(bool magnified, bool linear, bool repeat) {
  return static_cast<std::uint8_t>((magnified && linear ? 4 : 0) + (linear ? 2 : 0) +
                                   (repeat ? 1 : 0));
}
inline constexpr int k_samplers = 8;
constexpr bool magnified_sampler(std::uint8_t index) {
  return index >= 4;
}

// Corner k (0 to 7, one bit per axis) of the box a unit mesh lies in: -1 to 1, or 0 to 1 for
// the flat quads.
inline glm::vec3 mesh_box_corner(bool flat_mesh, int k) {
  const float lo = flat_mesh ? 0.0f : -1.0f;
  return {k & 1 ? 1.0f : lo, k & 2 ? 1.0f : lo, k & 4 ? 1.0f : lo};
}

struct draw_command {
  enum class op : std::uint8_t { elements, arrays, clear_depth };
  op kind = op::elements;
  std::uint16_t program = 0;  // shader_key::index()
  std::uint8_t sampler = 0;   // sampler_index()
  bool depth_test = false, blend = false, cull = false;
  bool depth_write = true;   // off for what fog fades to clear: its faded parts hide nothing
  bool cull_hidden = false;  // back faces the picture cannot show, culled though culling is off
  bool perspective = false;  // drawn in a 3D view
  bool flat_mesh = false;    // a unit quad, from 0 to 1 on two axes, rather than within -1 to 1
  // The general shader's switches (the others have them built in).
  std::uint8_t tex_kind = 0, discard_clear = 0, lighting = 0, flat = 0, fog = 0;
  GLenum mode = GL_TRIANGLES;
  GLuint vao = 0;  // 0: the frame's stream
  GLuint texture = 0;
  GLint first = 0;  // into the frame's stream, or unused for meshes
  GLsizei count = 0;
  std::uint16_t space = 0;   // the frame's spaces
  std::uint16_t lights = 0;  // the frame's light sets, for lit draws
  glm::mat4 model{1.0f};
  glm::mat3 normal{1.0f};
  glm::vec4 colour{1.0f};
  glm::vec2 uv_scale{1.0f};
  glm::vec4 fog_colour{0.0f};  // alpha 1: fog into the colour; 0: fade to clear
  glm::vec2 fog_range{0.0f};

  // Everything but the vertices drawn, so two streamed draws can be merged into one.
  bool same_state(const draw_command& o) const {
    return kind == o.kind && program == o.program && sampler == o.sampler &&
           depth_test == o.depth_test && blend == o.blend && cull == o.cull &&
           depth_write == o.depth_write && cull_hidden == o.cull_hidden && tex_kind == o.tex_kind &&
           discard_clear == o.discard_clear && lighting == o.lighting && flat == o.flat &&
           fog == o.fog && mode == o.mode && vao == o.vao && texture == o.texture &&
           space == o.space && lights == o.lights && model == o.model && normal == o.normal &&
           colour == o.colour && uv_scale == o.uv_scale && fog_colour == o.fog_colour &&
           fog_range == o.fog_range;
  }
};

// Light positions (w 1 for a point light, 0 for a direction), then colours with the range.
struct light_set {
  std::array<glm::vec4, 2 * k_max_lights> packed{};
  int count = 0;
  bool operator==(const light_set&) const = default;
};

}  // namespace sc::gl
