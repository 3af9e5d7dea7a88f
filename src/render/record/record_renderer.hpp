// A renderer that draws nothing and, when asked to, keeps every call with the state it was
// made under, so tests can ask what was drawn, with which texture, under which switches.
#pragma once

#include <string>
#include <vector>

#include "render/renderer.hpp"

namespace sc {

enum class draw_op {
  ellipsoid,
  cylinder,
  wall,
  floor,
  strip,
  image,
  background,
  text,
  healthbar,
  plate  // a text plate: its text, anchor in a, scales, separation, wrap width, margin in b.x
};

struct draw_call {
  draw_op op;
  render_pass pass;
  render_state state;   // as it was at the call
  std::string texture;  // sprite name, empty when untextured
  int frame = 0;
  glm::dvec3 a{0}, b{0};  // box corners; (x, y) of 2D draws in a
  double hrepeat = 1, vrepeat = 1;
  int steps = 0;
  double xscale = 1, yscale = 1, angle = 0, alpha = 1;
  rgb blend{};
  std::string text;
  double separation = -1, wrap_width = -1;
  // Strip vertices: position, then u and v, then the colour and alpha they took.
  struct vertex {
    glm::dvec3 p;
    double u, v;
    rgb colour;
    double alpha;
  };
  std::vector<vertex> vertices;
};

class record_renderer : public renderer {
 public:
  explicit record_renderer(bool keep = true) : keep_(keep) {}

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

  void set_keep(bool keep) { keep_ = keep; }
  const std::vector<draw_call>& calls() const { return calls_; }
  void clear() { calls_.clear(); }
  // Calls since the start of the current frame are kept until the next begin_frame when
  // per_frame is set (the default keeps everything until clear()).
  void set_per_frame(bool on) { per_frame_ = on; }
  void begin_frame() override;
  long strips_open() const { return open_strip_ ? 1 : 0; }

 private:
  draw_call& push(draw_op op, texture_ref tex);
  bool keep_;
  bool per_frame_ = false;
  bool open_strip_ = false;
  std::vector<draw_call> calls_;
};

}  // namespace sc
