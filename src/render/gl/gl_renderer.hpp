// The OpenGL backend of the renderer: box primitives as cached unit meshes drawn through a
// matrix, streamed strips, text and 2D quads, the render state turned into a recorded command
// at each draw and the frame's commands played when it ends (gl_commands.hpp), everything
// drawn into an offscreen frame that the window shows or a screenshot reads.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "render/gl/gl_commands.hpp"
#include "render/gl/gl_meshes.hpp"
#include "render/gl/gl_occlusion.hpp"
#include "render/gl/gl_shaders.hpp"
#include "render/gl/gl_still_frame.hpp"
#include "render/gl/gl_stream.hpp"
#include "render/gl/gl_target.hpp"
#include "render/gl/gl_textures.hpp"
#include "render/gl/gl_warmup.hpp"
#include "render/renderer.hpp"
#include "render/text_layout.hpp"

namespace sc {

// The fixed size of the game's screen; 2D spaces map onto it and the frame keeps its aspect.
namespace gl {
inline constexpr double k_screen_w = 1280, k_screen_h = 800;
}  // namespace gl

class gl_renderer : public renderer {
 public:
  // Needs a current OpenGL 3.3 core context. Null with a message when shaders or the
  // offscreen frame cannot be made.
  // `samples` > 1 draws multisampled (as many as the driver allows) and resolves at the end
  // of each frame.
  static std::unique_ptr<gl_renderer> create(std::string content_dir, gl::debug_sink log, int width,
                                             int height, int samples, std::string& error);
  ~gl_renderer() override;

  // The frame's size in pixels (the game screen scaled to fit the window).
  bool resize(int width, int height);
  // Whether frames may be drawn straight into the window's buffers, which are the frame's
  // size (see frame_target). They are only while the world is scaled down or the frame is
  // larger than 1280x800: the window's buffers are rasterised the other way up, which moves
  // rounding by a level here and there, and at 1280x800 a machine that keeps up sees the
  // picture of the offscreen frame unchanged.
  void allow_window_frame(bool on) { window_frame_allowed_ = on; }
  const gl::frame_target& target() const { return target_; }
  bool multisampled() const { return samples_ > 1; }
  bool read_frame(std::vector<std::uint8_t>& rgb, int& width, int& height) const;
  void set_clear_colour(rgb c) { clear_ = c; }
  // Off: frames and primitives are accepted and change nothing on screen (the render state
  // still follows the setters). Runs that keep only their last frame rasterise only that one,
  // since every frame starts from a cleared screen.
  void set_rasterising(bool on) { rasterising_ = on; }
  bool rasterising() const { return rasterising_; }
  // On: a frame that records the same draws as the last one played is not played (see
  // gl_still_frame.hpp), and pictures() does not move, so the driver need not present it.
  void skip_still_frames(bool on) { skip_still_ = on; }
  // Frames played into the picture so far (rehearsed ones aside).
  long pictures() const { return pictures_; }
  // The picture shown may be spoilt (a window uncovered): the next frame is played whatever
  // it draws.
  void forget_still_frame() { still_.forget(); }
  // Images whose files were missing are read again when next drawn (content arriving late).
  void retry_missing_textures();

  // Loading ahead of play: some frames of a sprite (true once all are loaded), a font. After
  // mark_prepared() every sprite, font or shader variant that a draw has to load or build
  // counts as lazy: a stall in play.
  bool prepare(const sprite_info& spr, int frames) { return textures_->prepare(spr, frames); }
  void prepare(const font_info& f) { textures_->font(f); }
  void mark_prepared();
  long lazy_loads() const { return textures_->lazy_loads() + lazy_programs_; }
  // On: frames are played in full but write one pixel only, so that the driver builds its code
  // for every draw (shader variants, state combinations) at the cost of a frame without fill.
  // The next frame drawn without it covers that pixel.
  void set_rehearsing(bool on) { rehearsing_ = on; }
  // Takes a shader variant that a rehearsed draw had to leave out one piece further: starts
  // building it, or finishes it (waiting for the driver unless `may_wait`, when the driver can
  // say that it is not done yet).
  gl::build_step build_pending_program(bool may_wait);
  // Plays, in a frame of its own writing one pixel, one draw that a rehearsed frame left out
  // and whose variant and state nothing has drawn since; false when none is left. Call between
  // frames.
  bool play_kept_draw();
  // Builds these variants at once, waiting for the driver (every link is issued before the
  // first outcome is asked for), so that a link a software driver takes long over lands in
  // start-up rather than in a frame. Whether one is built, and whether it was drawn since.
  void build_now(std::span<const gl::early_variant> variants);
  bool built(const gl::early_variant& v) const;
  bool drawn(const gl::early_variant& v) const;
  // Draws so far of a variant or fixed state for the first time, each making the driver build
  // code of its own.
  long new_draw_states() const { return warmup_.new_states; }

  // The 3D world's share of the frame's resolution in each direction (0.5 to 1): below 1 the
  // world is drawn into a smaller frame and scaled up, and the overlays that follow it (HUD,
  // buttons, text) are drawn over it at the frame's own resolution. Takes effect next frame.
  void set_world_scale(double s);
  double world_scale() const { return world_scale_; }

  // Off: every draw goes through the general shader as a draw call of its own, images are
  // drawn as whole quads and nothing is hidden in advance. The pictures are the same; this
  // is the plain way, kept for checking that.
  void set_fast_paths(bool on) { fast_ = on; }

  // Draw calls after which the frame so far goes to the driver while the rest is still being
  // sent: a rasteriser without a GPU starts on it only then. 0 sends each frame whole.
  void set_flush_interval(int draws) { flush_every_ = draws; }

  struct frame_stats {
    long draws = 0;         // draw calls sent to the driver
    long depth_clears = 0;  // between the 3D world and the overlays
    long occluded = 0;      // draws masked where an opaque overlay will cover them
    long magnified = 0;     // draws filtered without mipmaps, none being read
    long hoisted = 0;       // opaque draws played ahead of the sky
    long split = 0;         // of which some parts keep their turn, under translucent draws
    long cut_out = 0;       // opaque draws that the sky is not shaded under
    long hidden = 0;        // draws left out, wholly behind an opaque ellipsoid drawn before
    long hidden_parts = 0;  // parts of streamed draws left out for the same reason
    long fog_only = 0;      // draws wholly past the fog's end, drawn in its colour alone
  };
  const frame_stats& stats() const { return stats_; }
  std::size_t stream_orphans() const { return stream_ ? stream_->orphan_count() : 0; }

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
  gl_renderer(std::string content_dir, gl::debug_sink log);

  // What one draw needs besides the render state.
  struct draw_setup {
    bool three_d = true;  // 2D draws are never lit, fogged or culled
    GLuint texture = 0;
    bool textured = true;  // false for the white texture
    bool glyphs = false;
    bool repeat = true;
    bool linear = false;
    // No lookup reads past the image's first level, so no mipmaps are needed.
    bool magnified = false;
    // The least alpha a pixel of the draw can have: at 1 blending changes nothing, and clear
    // texels need discarding only when it can come near 0.
    double min_alpha = 0;
    bool closed = false;    // an ellipsoid: its far side lies behind its near side
    bool fog_only = false;  // wholly past the fog's end: every pixel the fog's colour
    bool normals = true;    // false for strips, lit by their face normals
    glm::vec4 colour{1.0f};
    glm::vec2 uv_scale{1.0f};
    glm::dmat4 model{1.0};  // world (or 2D space) transform of the mesh
  };
  // The camera of the current draw: the matrix from world to clip space and the world origin
  // that vertices are expressed against (the eye, so that far-out scenes keep precision).
  struct space {
    glm::dmat4 viewproj{1.0};
    glm::dvec3 origin{0.0};
    bool perspective = false;
    double px_per_x = 1, px_per_y = 1;  // frame pixels per unit of a 2D space
  };
  struct space_memo {
    bool valid = false;
    long frame = -1;  // the frame whose spaces hold `index`
    render_pass pass = render_pass::world;
    bool mode_3d = false;
    projection_def projection;
    double gui_w = 0, gui_h = 0;
    double surround_x = 0, surround_y = 0;
    space sp;
    std::uint16_t index = 0;
  };
  // An image whose opaque cells may hide in advance what the frame drew before it.
  struct occluder {
    long command = -1;
    long through = -1;  // one past the image's last draw: its blended cells follow the opaque
    long pixels = 0;
    bool needs_no_later_depth = false;
  };

  space compute_space(bool three_d) const;
  const space& current_space(bool three_d, std::uint16_t& index);
  gl::draw_command& record(const draw_setup& d, gl::draw_command::op kind, GLenum mode, GLuint vao,
                           GLint first, GLsizei count);
  void push_command(const gl::draw_command& c);
  void draw_mesh(gl::mesh_kind kind, int steps, const glm::dmat4& box, texture_ref tex,
                 double hrepeat, double vrepeat);
  bool perspective_mvp(const glm::dmat4& model, glm::dmat4& mvp);
  bool magnified_mesh(gl::mesh_kind kind, int steps, const glm::dmat4& model,
                      const gl::texture_frame& tf, double hrepeat, double vrepeat);
  bool trimmed_quad(gl::mesh_kind kind, const draw_setup& d, const gl::texture_frame& tf);
  bool past_fog_end(gl::mesh_kind kind, int steps, const glm::dmat4& model);
  // Records the stream's vertices from `first` on; the least of their alphas joins d.min_alpha.
  void stream_draw(GLenum mode, draw_setup d, std::size_t first, double texture_min_alpha);
  // Text through the shaper, in a language whose script needs one; false when none is loaded.
  bool shaped_text(double x, double y, std::string_view s, double xscale, double yscale,
                   double angle, double separation, double wrap_width);
  bool shaped_plate(double x, double y, std::string_view s, double xscale, double yscale,
                    double separation, double wrap_width, double margin);
  void plate_quad(double x, double y, double xscale, double yscale, double left, double right,
                  double top, double bottom, double margin);
  void textured_quad(const gl::texture_frame& tf, draw_setup d, const glm::dvec2& anchor,
                     const glm::dvec2& origin, const glm::dvec2& size, double xscale, double yscale,
                     double angle, glm::u8vec4 colour);
  const gl::texture_frame& texture_of(texture_ref tex);
  void push_quad(const glm::dvec2 (&corners)[4], float u0, float v0, float u1, float v1,
                 glm::u8vec4 colour);
  // A draw's reach in normalised device coordinates, computed when first asked for.
  struct screen_bounds {
    float x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    bool opaque = false;  // see opaque_3d
    bool known = false, hoisted = false;
    bool split = false;       // played ahead outside its zones, and in its turn inside them
    bool everywhere = false;  // reaching behind the eye: anywhere on screen, at any depth
  };
  bool opaque_3d(const gl::draw_command& c) const;
  const screen_bounds& bounds_of(long i);
  bool may_pass(long x, long d);
  bool cut_out_of_backdrop(long x, long backdrop);
  // How a played command meets the zones where split draws keep their turn.
  enum class zone_test : std::uint8_t { none, outside, inside };
  void plan_order();
  // Where a scaled frame's world ends: at the world's end, or past the overlay that masks it
  // when nothing else lies between (so its fill is at the world's resolution too).
  long scaled_world_end() const;
  void note_mesh(gl::mesh_kind kind, int steps, const glm::dmat4& viewproj);
  void note_stream(std::size_t first);
  void drop_hidden();
  void stream_zones();
  void play_frame();
  // Binds and clears the frame's buffers: at the start of playing it, so that a still frame
  // leaves the picture alone.
  void open_frame();
  void clear_recorded();
  gl::frame_setting still_setting() const;
  // Scales the world drawn so far up into the frame and goes on there.
  void leave_world_target();
  void play(const gl::draw_command& c, GLint base);
  void stamp_stencil(const gl::draw_command& c, GLuint bit, GLint base, bool set = true);
  gl::draw_command clip_quads(GLint first, std::size_t count);
  gl::program& program_for(int index);
  // False: the draw is left out of a rehearsed frame.
  bool ready_to_draw(const gl::draw_command& c);
  void finish_in_flight();
  int signature_of(const gl::light_set& ls);
  // The key index of an early variant; -1 while its light signature is not kept.
  int key_index(const gl::early_variant& v) const;
  void bind_vao(GLuint vao);
  void set_capability(GLenum cap, bool on, int& shadow);
  void set_stencil_func(GLenum func, GLint ref, GLuint value_mask);
  void set_stencil_write_mask(GLuint mask);

  // Shader variants, built on first use: the variant of each key index, and every light
  // signature a variant was built for (the first place is the loop over uniforms).
  std::vector<gl::program> programs_;
  std::vector<std::int16_t> program_of_key_ = std::vector<std::int16_t>(gl::k_shader_variants, -1);
  std::vector<gl::light_signature> signatures_;
  int signature_ = 0;  // of the frame's newest light set
  gl::frame_target target_;
  gl::frame_target world_target_;  // the world's smaller frame, while scaled
  double world_scale_ = 1;
  bool world_scaled_ = false;  // the frame being drawn began in world_target_
  bool window_frame_allowed_ = false;
  long first_gui_ = -1;  // the frame's first command of the GUI pass
  std::unique_ptr<gl::texture_cache> textures_;
  std::unique_ptr<gl::mesh_cache> meshes_;
  std::unique_ptr<gl::stream_buffer> stream_;
  GLuint samplers_[gl::k_samplers] = {};  // by gl::sampler_index
  rgb clear_ = colours::black;
  int samples_ = 0;
  bool rasterising_ = true;
  bool rehearsing_ = false;
  bool stamping_ = false;            // a draw writes the stencil only
  gl::stencil_masks stencil_masks_;  // as the driver has them
  bool prepared_ = false;
  long lazy_programs_ = 0;
  gl::warmup_state warmup_;
  bool fast_ = true;
  int flush_every_ = 24;
  bool in_frame_ = false;
  bool open_pending_ = false;
  long frame_serial_ = 0;
  bool skip_still_ = false;
  gl::still_frame still_;
  long pictures_ = 0;

  // The frame being recorded.
  std::vector<gl::draw_command> commands_;
  std::vector<gl::vertex> stream_vertices_;
  std::vector<glm::mat4> spaces_;
  std::vector<gl::light_set> light_sets_;
  std::vector<std::int32_t> order_;  // the commands as played
  // Large opaque draws that cannot go ahead of the sky whole: their outlines are cut out of
  // it (the first opaque draw, the backdrop) in the stencil, and they keep their turn.
  std::vector<std::int32_t> cutouts_;
  long backdrop_ = -1;
  std::vector<zone_test> order_zone_;
  std::vector<glm::vec4> zones_;  // x0, y0, x1, y1 in normalised device coordinates
  std::vector<glm::vec4> keeps_;  // the same, where the backdrop is not cut out
  GLint zone_first_ = 0;          // the quads of both in the frame's stream
  std::vector<screen_bounds> bounds_;
  long world_end_ = 0;  // the commands of the 3D world come before this one
  // Opaque ellipsoids that may hide what is drawn after them, and what they may hide: a whole
  // mesh draw, or the vertices one call added to a streamed draw. Both by command.
  struct shell_note {
    long command;
    std::uint16_t space;
    gl::shade shade;
  };
  struct hideable_note {
    long command;
    GLint first;
    GLsizei count;  // 0: the whole draw
    gl::sighting seen;
  };
  std::vector<shell_note> shells_;
  std::vector<hideable_note> hideables_;
  std::vector<const shell_note*> drawn_shells_;
  enum class fate : std::uint8_t { undecided, kept, dropped };
  std::vector<fate> fates_;  // by command, as the frame plays
  space_memo memo_[2];       // [three_d]
  occluder occluder_;
  bool perspective_since_clear_ = false;
  bool depth_written_since_clear_ = false;
  bool uneven_depth_since_clear_ = false;  // depth other than flat 2D's since the clear

  std::vector<gl::vertex> strip_;
  GLuint strip_texture_ = 0;
  std::uint8_t strip_min_alpha_ = 255;
  bool strip_textured_ = true;
  bool strip_open_ = false;
  text_block layout_;
  frame_stats stats_;

  // Shadows of GL state while a frame plays, so unchanged switches cost nothing.
  int blend_ = -1, depth_ = -1, cull_ = -1, stencil_ = -1;
  GLuint vao_ = 0, texture_ = 0, sampler_ = 0, program_ = 0;
  bool vao_known_ = false, texture_known_ = false, sampler_known_ = false, program_known_ = false;
};

}  // namespace sc
