// A plain GL renderer that the benchmark measures ours against, drawing the same pictures the
// straightforward way: the same unit meshes built once and cached, one general shader for
// everything, every switch and uniform set on every draw, one draw call per primitive, and
// images and backgrounds drawn as whole quads.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/gl/gl_textures.hpp"
#include "render/gl/gl_vertex.hpp"
#include "render/renderer.hpp"
#include "render/text_layout.hpp"

namespace sc::bench {

// Draws the calls of the common renderer interface with GL, so one recorded frame can be replayed
// here and through another backend alike. Each call stands alone except a strip, which is opened
// with its texture, fed vertex by vertex and then closed, with its state kept in members between
// the calls. GL objects are held as bare names, so they mean something only in the context they
// were made in.
class reference_renderer : public renderer {
 public:
  // Needs a current OpenGL 3.3 core context; null with a message when it cannot draw.
  static std::unique_ptr<reference_renderer> create(const std::string& content_dir,
                                                    std::string& error);
  ~reference_renderer() override;

  // Gives three bytes a pixel and no size, so the caller has to know the frame's dimensions. Call
  // it with this renderer's context current and before another frame is drawn.
  bool read_frame(std::vector<std::uint8_t>& rgb) const;

  void begin_frame() override;
  void end_frame() override;
  void ellipsoid(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex, double hrepeat,
                 double vrepeat, int steps) override;
  void cylinder(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex, double hrepeat,
                double vrepeat, int steps) override;
  void wall(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex, double hrepeat,
            double vrepeat) override;
  void floor(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex, double hrepeat,
             double vrepeat) override;
  void strip_begin(texture_ref tex) override;
  void strip_vertex(const glm::dvec3& p, double u, double v) override;
  void strip_end() override;
  void image(const sprite_info& spr, double frame, double x, double y, double xscale, double yscale,
             double angle, rgb blend, double alpha) override;
  void background(const sprite_info& spr, double x, double y, double xscale, double yscale,
                  rgb blend, double alpha) override;
  void text(double x, double y, std::string_view s, double xscale, double yscale, double angle,
            double separation, double wrap_width) override;
  void healthbar(double x1, double y1, double x2, double y2, double amount, rgb back, rgb min_c,
                 rgb max_c, bool show_back, bool show_border) override;
  void text_plate(double x, double y, std::string_view s, double xscale, double yscale,
                  double separation, double wrap_width, double margin) override;

 private:
  // Leaves the GL names at zero, so an object is not ready to draw until create has filled it in.
  reference_renderer() = default;
  struct mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
  };
  // The defaults are neutral (identity matrix, unit scale, white), so a caller sets just what
  // differs.
  struct draw {
    bool three_d = true;
    GLuint texture = 0;
    bool glyphs = false;
    bool repeat = true;
    glm::vec4 colour{1.0f};
    glm::vec2 uv_scale{1.0f};
    glm::dmat4 model{1.0};
  };
  const mesh& mesh_for(int kind, int steps);
  GLuint texture_of(texture_ref tex);
  void set_up(const draw& d);
  void box(int kind, int steps, const glm::dmat4& m, texture_ref tex, double hr, double vr);
  void stream(GLenum mode, const draw& d);
  // Taking the corners as a reference to an array makes the compiler refuse anything but exactly
  // four.
  void quad(const glm::dvec2 (&p)[4], float u0, float v0, float u1, float v1, rgb c, double a);

  struct locations {
    GLint model, normal_mat, viewproj, uv_scale, colour, tex, glyphs, discard_clear, lighting, flat,
        light_count, light_vec, light_colour, fog, fog_colour, fog_range;
  };
  // Zero can be a real uniform location in GL, where -1 means none, so these values say nothing
  // until they are queried from the linked program.
  locations u_{};
  std::unique_ptr<gl::texture_cache> textures_;
  GLuint program_ = 0, fbo_ = 0, colour_rb_ = 0, depth_rb_ = 0, stream_vao_ = 0, stream_vbo_ = 0;
  // A std::map keeps its elements in place, so a reference from mesh_for survives the adding of
  // other meshes.
  std::map<int, mesh> meshes_;
  std::vector<gl::vertex> verts_, strip_;
  GLuint strip_texture_ = 0;
  bool strip_open_ = false;
  bool perspective_since_clear_ = false;
  text_block layout_;
};

}  // namespace sc::bench
