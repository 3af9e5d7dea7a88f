// The immediate-mode drawing interface game code uses. Switches are plain setters on the shared
// render_state; primitives are drawn by a backend under the state current at the call.
#pragma once

#include <string_view>

#include "render/render_state.hpp"

namespace sc {

// A texture is a frame of a sprite; a null sprite means untextured.
struct texture_ref {
  const sprite_info* sprite = nullptr;
  int frame = 0;
};

enum class render_pass { world, gui };

class renderer {
 public:
  virtual ~renderer() = default;

  const render_state& state() const { return state_; }
  render_state& mutable_state() { return state_; }

  // Switches.
  void set_3d(bool on) { state_.mode_3d = on; }
  void set_projection(const glm::dvec3& eye, const glm::dvec3& at, const glm::dvec3& up);
  void set_projection_ortho(double x, double y, double w, double h, double angle);
  void set_depth_test(bool on) { state_.depth_test = on; }
  void set_lighting(bool on) { state_.lighting = on; }
  void set_point_light(int n, const glm::dvec3& pos, double range, rgb c);
  void set_directional_light(int n, const glm::dvec3& dir, rgb c);
  void enable_light(int n, bool on);
  void set_fog(bool on, rgb c, double start, double end);
  void set_fog_enabled(bool on) { state_.fog = on; }
  void set_fog_to_clear(bool on) { state_.fog_to_clear = on; }
  void set_smooth_shading(bool smooth) { state_.smooth_shading = smooth; }
  void set_culling(bool on) { state_.culling = on; }
  void set_filtering(bool on) { state_.filtering = on; }
  void set_blending(bool on) { state_.blending = on; }
  void set_texture_repeat(bool on) { state_.texture_repeat = on; }
  void set_colour(rgb c) { state_.colour = c; }
  void set_alpha(double a) { state_.alpha = a; }
  void set_font(const font_info* f) { state_.font = f; }
  void set_halign(halign h) { state_.text_halign = h; }
  void set_valign(valign v) { state_.text_valign = v; }
  void set_gui_size(double w, double h);
  // The height, in the window's points, the 1280x800 screen is shown at; 0 while not known.
  // Small texts can grow on a small window from it.
  void set_shown_height(double points) { shown_height_ = points; }
  double shown_height() const { return shown_height_; }
  // A window of another shape than 1280x800 can be filled rather than letterboxed: the
  // 1280x800 screen stays in the middle, every space is drawn on past its edges, and the
  // surround is how far the window reaches beyond it on each side (left and right, above and
  // below), in screen units. The game asks for it, the window grants it; controls that belong
  // at the window's edges move out by the surround.
  void ask_fill_window(bool on) { fill_asked_ = on; }
  bool fill_asked() const { return fill_asked_; }
  void set_surround(double x, double y) {
    surround_x_ = x;
    surround_y_ = y;
  }
  double surround_x() const { return surround_x_; }
  double surround_y() const { return surround_y_; }

  // Model transform: each operation acts on a vertex after the ones added before it.
  void transform_identity();
  void transform_rotate_x(double deg);
  void transform_rotate_y(double deg);
  void transform_rotate_z(double deg);
  void transform_rotate_axis(const glm::dvec3& axis, double deg);
  void transform_translate(double x, double y, double z);

  // Frame and pass structure, called by the runtime and the app.
  virtual void begin_frame() {}
  virtual void end_frame() {}
  void begin_pass(render_pass p);
  render_pass pass() const { return pass_; }

  // 3D primitives, drawn through the current projection and model transform.
  // Boxes are given by two opposite corners.
  virtual void ellipsoid(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex, double hrepeat,
                         double vrepeat, int steps) = 0;
  // Open cylinder, axis along z.
  virtual void cylinder(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex, double hrepeat,
                        double vrepeat, int steps) = 0;
  // Vertical quad; u runs from a's (x, y) to b's, v from a.z to b.z.
  virtual void wall(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex, double hrepeat,
                    double vrepeat) = 0;
  // Horizontal quad; u along x and v along y from a to b.
  virtual void floor(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex, double hrepeat,
                     double vrepeat) = 0;
  // Triangle strip; every vertex takes the colour and alpha current when it is given.
  virtual void strip_begin(texture_ref tex) = 0;
  virtual void strip_vertex(const glm::dvec3& p, double u, double v) = 0;
  virtual void strip_end() = 0;

  // 2D: in the gui pass through the GUI layer, otherwise through the current projection (or
  // screen space when none is set). Frames past the last wrap around.
  virtual void image(const sprite_info& spr, double frame, double x, double y, double xscale,
                     double yscale, double angle, rgb blend, double alpha) = 0;
  // Frame 0 with its top-left corner at (x, y).
  virtual void background(const sprite_info& spr, double x, double y, double xscale, double yscale,
                          rgb blend, double alpha) = 0;
  // Text in the current font, colour, alpha and alignment. CR LF (or LF) breaks lines;
  // separation < 0 uses the font's line height, wrap_width < 0 never wraps.
  virtual void text(double x, double y, std::string_view s, double xscale, double yscale,
                    double angle, double separation, double wrap_width) = 0;
  // A filled rectangle in the current colour and alpha behind the block that text() would
  // draw with the same arguments (current font and alignment), grown by `margin` on every
  // side: a backing that keeps text readable over a bright picture. A backend that cannot
  // measure text draws nothing.
  virtual void text_plate(double x, double y, std::string_view s, double xscale, double yscale,
                          double separation, double wrap_width, double margin) {
    (void)x, (void)y, (void)s, (void)xscale, (void)yscale, (void)separation, (void)wrap_width,
        (void)margin;
  }
  // Bar filled from the left in proportion to amount/100, coloured from min_c to max_c.
  virtual void healthbar(double x1, double y1, double x2, double y2, double amount, rgb back,
                         rgb min_c, rgb max_c, bool show_back, bool show_border) = 0;

 protected:
  virtual void on_pass(render_pass) {}
  render_state state_{};

 private:
  render_pass pass_ = render_pass::world;
  double shown_height_ = 0;
  bool fill_asked_ = false;
  double surround_x_ = 0, surround_y_ = 0;
};

}  // namespace sc
