// The backend's shader programs: one source for fixed-function lighting (per pixel, diffuse
// only, point and directional lights), flat or smooth normals, linear fog by eye distance and
// texturing from a colour image or a glyph coverage atlas, compiled once per combination of
// the features a draw needs. A rasteriser without a GPU pays per pixel for every feature a
// shader carries, so an unlit image must not run the lighting code. The general variant
// carries all of them behind uniforms. Written in the GLES 3.0 subset.
#pragma once

#include "render/gl/gl_api.hpp"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace sc::gl {

inline constexpr int k_max_lights = 8;

// Which lights a lit variant adds up, written out one by one: how many, and which of them are
// point lights (bit n for light n). A count below 0 loops over them as uniforms say.
struct light_signature {
  int count = -1;
  std::uint8_t points = 0;
  bool operator==(const light_signature&) const = default;
};
inline constexpr int k_light_signatures = 16;  // kept at once; more share the loop

// What a draw needs of the fragment stage.
struct shader_key {
  bool general = false;  // every feature, switched by uniforms
  bool textured = true;  // false: the white texture, so sampling can be skipped
  bool glyphs = false;   // the texture is glyph coverage in its red channel
  bool lit = false;
  bool flat = false;  // lit with face normals
  bool fog = false;
  bool discard_clear = false;  // fully clear texels write neither colour nor depth
  bool normals = true;         // the geometry carries normals (all but strips)
  int lights = 0;              // the light signature's place among those kept, when lit
  int index() const;
  static shader_key from_index(int i);
};
inline constexpr int k_shader_variants = 256 * k_light_signatures;

// Last values sent to a program, so that a uniform is uploaded only when it changes.
template <class T>
struct uniform_slot {
  T v{};
  bool set = false;
  bool update(const T& n) {
    if (set && v == n) return false;
    v = n;
    set = true;
    return true;
  }
};

struct program {
  GLuint id = 0;
  shader_key key;
  GLint model = -1, normal_mat = -1, viewproj = -1, uv_scale = -1;
  GLint tex = -1, tex_kind = -1, colour = -1, discard_clear = -1;
  GLint lighting = -1, flat = -1, light_count = -1, light_vec = -1, light_colour = -1;
  GLint fog = -1, fog_colour = -1, fog_range = -1;

  uniform_slot<glm::mat4> u_model, u_viewproj;
  uniform_slot<glm::mat3> u_normal;
  uniform_slot<glm::vec2> u_uv_scale, u_fog_range;
  uniform_slot<glm::vec4> u_colour, u_fog_colour;
  uniform_slot<int> u_tex_kind, u_discard, u_lighting, u_flat, u_fog, u_light_count;
  uniform_slot<std::array<glm::vec4, 2 * k_max_lights>> u_lights;  // positions, then colours
};

// False with a message when the driver rejects the sources.
bool build_program(const shader_key& key, const light_signature& lights, program& out,
                   std::string& error);
// The same in two halves, so that the driver can compile and link between them: the program
// object with its compiling and linking issued (0 when none can be made), then the outcome.
// finish_program deletes the object when it failed.
GLuint start_program(const shader_key& key, const light_signature& lights);
bool finish_program(GLuint id, const shader_key& key, program& out, std::string& error);
void destroy_program(program& p);

}  // namespace sc::gl
