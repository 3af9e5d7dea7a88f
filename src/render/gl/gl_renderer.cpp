#include "render/gl/gl_renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace sc {

namespace {

// Vertical field of view and clip planes of the perspective. At 45 degrees the sky's wall
// (2000 high, 5000 away) fills the view up to the cockpit's frame; the eye sits a few units
// above the plane with bodies as close as a unit or two, and the sky's corners lie ~5400 away.
constexpr double k_fov_degrees = 45;
constexpr double k_near = 0.5;
constexpr double k_far = 12000;
constexpr double k_ortho_depth = 20000;

glm::vec4 to_vec4(rgb c, double a) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, static_cast<float>(a)};
}

// Whether the eye lies so far outside the ellipsoid that the unit sphere becomes under
// `model` that the near plane cannot cut into it either; with a mirroring model the faces
// turn the other way round and this says no.
bool eye_outside(const glm::dmat4& model, const glm::dvec3& eye) {
  const glm::dmat3 m(model);
  if (glm::determinant(m) <= 1e-12) return false;
  const double axis = std::min({glm::length(m[0]), glm::length(m[1]), glm::length(m[2])});
  const glm::dvec3 local(glm::inverse(model) * glm::dvec4(eye, 1.0));
  // The near plane's corners lie within 0.63 of the eye.
  return glm::length(local) > 1 + 1.0 / axis;
}

bool same_projection(const projection_def& a, const projection_def& b) {
  return a.type == b.type && a.eye == b.eye && a.look_at == b.look_at && a.up == b.up &&
         a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.angle == b.angle;
}

}  // namespace

gl_renderer::gl_renderer(std::string content_dir, gl::debug_sink log)
    : textures_(std::make_unique<gl::texture_cache>(std::move(content_dir), std::move(log))),
      meshes_(std::make_unique<gl::mesh_cache>()),
      stream_(std::make_unique<gl::stream_buffer>()) {
  // Linear filtering without mipmaps serves draws that only ever magnify their image: the
  // driver has a much cheaper path for it.
  glGenSamplers(gl::k_samplers, samplers_);
  for (int magnified = 0; magnified < 2; ++magnified) {
    for (int linear = 0; linear < 2; ++linear) {
      for (int repeat = 0; repeat < 2; ++repeat) {
        const GLuint s = samplers_[gl::sampler_index(magnified, linear, repeat)];
        const GLint min = !linear ? GL_NEAREST : magnified ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
        glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, min);
        glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
      }
    }
  }
  programs_.reserve(64);
  signatures_.reserve(gl::k_light_signatures);
  signatures_.push_back({});
  commands_.reserve(1024);
  stream_vertices_.reserve(1 << 15);
  spaces_.reserve(16);
  light_sets_.reserve(16);
  order_.reserve(1024);
  order_zone_.reserve(1024);
  zones_.reserve(256);
  keeps_.reserve(256);
  cutouts_.reserve(64);
  bounds_.reserve(1024);
  strip_.reserve(1024);
  layout_.lines.reserve(64);
}

gl_renderer::~gl_renderer() {
  glDeleteSamplers(gl::k_samplers, samplers_);
  for (gl::program& p : programs_) gl::destroy_program(p);
  if (warmup_.in_flight_id != 0) glDeleteProgram(warmup_.in_flight_id);
}

std::unique_ptr<gl_renderer> gl_renderer::create(std::string content_dir, gl::debug_sink log,
                                                 int width, int height, int samples,
                                                 std::string& error) {
  std::unique_ptr<gl_renderer> r(new gl_renderer(std::move(content_dir), std::move(log)));
  r->samples_ = samples;
  // The general shader is the fallback of every other, so it must build.
  gl::shader_key general;
  general.general = true;
  gl::program p;
  if (!gl::build_program(general, {}, p, error)) return nullptr;
  r->program_of_key_[static_cast<std::size_t>(general.index())] = 0;
  r->programs_.push_back(p);
  if (!r->resize(width, height)) {
    error = "the offscreen frame could not be created";
    return nullptr;
  }
  glActiveTexture(GL_TEXTURE0);
  glDepthFunc(GL_LEQUAL);  // overlays share one depth and must not hide each other
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  return r;
}

void gl_renderer::retry_missing_textures() {
  textures_->retry_missing();
  still_.forget();
}

bool gl_renderer::resize(int width, int height) {
  still_.forget();
  if (!target_.resize(width, height, samples_)) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, target_.draw_fbo());
  glViewport(0, 0, target_.width(), target_.height());
  memo_[0].valid = memo_[1].valid = false;
  return true;
}

bool gl_renderer::read_frame(std::vector<std::uint8_t>& rgb_out, int& width, int& height) const {
  width = target_.width();
  height = target_.height();
  return target_.read_rgb(rgb_out);
}

void gl_renderer::begin_frame() {
  if (!rasterising_) return;
  if (in_frame_) play_frame();
  // A rehearsed frame keeps the buffers it finds: its one pixel is drawn over next frame.
  const bool larger = double(target_.width()) * target_.height() > gl::k_screen_w * gl::k_screen_h;
  const bool into_window = window_frame_allowed_ && (world_scale_ < 1 || larger);
  if (!rehearsing_ && into_window != target_.is_window()) {
    const int w = target_.width(), h = target_.height();
    if (into_window)
      target_.use_window(w, h);
    else if (!target_.resize(w, h, samples_))
      target_.use_window(w, h);  // no memory for the offscreen frame: the window, allowed
                                 // until now, still takes the frame
  }
  // Rehearsed frames too: llvmpipe builds its code for the buffers' formats, so the visit's
  // first frame must not be the first to draw into the world's smaller frame.
  world_scaled_ = world_scale_ < 1 &&
                  world_target_.resize(
                      std::max(1, static_cast<int>(target_.width() * world_scale_)),
                      std::max(1, static_cast<int>(target_.height() * world_scale_)), samples_);
  perspective_since_clear_ = false;
  depth_written_since_clear_ = uneven_depth_since_clear_ = false;
  stats_ = {};
  in_frame_ = true;
  // A rehearsed frame is played whatever it draws; it writes one pixel of the picture.
  open_pending_ = true;
  if (rehearsing_) {
    still_.forget();
    open_frame();
  }
}

void gl_renderer::open_frame() {
  open_pending_ = false;
  const gl::frame_target& into = world_scaled_ ? world_target_ : target_;
  glBindFramebuffer(GL_FRAMEBUFFER, into.draw_fbo());
  glViewport(0, 0, into.width(), into.height());
  if (rehearsing_) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
  }
  glClearColor(clear_.r / 255.0f, clear_.g / 255.0f, clear_.b / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

gl::frame_setting gl_renderer::still_setting() const {
  return {clear_, world_scale_,     target_.width(), target_.height(), target_.is_window(),
          fast_,  textures_->made()};
}

void gl_renderer::end_frame() {
  if (!rasterising_) return;
  if (strip_open_) strip_end();
  if (skip_still_ && !rehearsing_) {
    const gl::frame_setting setting = still_setting();
    const gl::recorded_frame f{commands_, stream_vertices_, spaces_, light_sets_};
    if (still_.same(setting, f)) {
      clear_recorded();
      open_pending_ = false;
      world_scaled_ = false;
      in_frame_ = false;
      return;
    }
    still_.keep(setting, f);
  }
  play_frame();
  if (world_scaled_) leave_world_target();
  in_frame_ = false;
  if (rehearsing_) {
    glDisable(GL_SCISSOR_TEST);
    glFlush();
    return;
  }
  target_.resolve();
  glFlush();
  ++pictures_;
}

void gl_renderer::set_world_scale(double s) {
  world_scale_ = std::clamp(s, 0.5, 1.0);
}

void gl_renderer::leave_world_target() {
  world_target_.resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, world_target_.fbo());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_.draw_fbo());
  glBlitFramebuffer(0, 0, world_target_.width(), world_target_.height(), 0, 0, target_.width(),
                    target_.height(), GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, target_.draw_fbo());
  glViewport(0, 0, target_.width(), target_.height());
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  world_scaled_ = false;
}

void gl_renderer::mark_prepared() {
  textures_->mark_prepared();
  prepared_ = true;
}

gl_renderer::space gl_renderer::compute_space(bool three_d) const {
  const projection_def& p = state_.projection;
  space sp;
  auto ortho = [&](double x, double y, double w, double h, double angle) {
    if (w == 0) w = 1;
    if (h == 0) h = 1;
    glm::dmat4 m = glm::ortho(x, x + w, y + h, y, -k_ortho_depth, k_ortho_depth);
    if (angle != 0) {
      const glm::dvec3 c(x + w / 2, y + h / 2, 0);
      m = m * glm::translate(glm::dmat4(1.0), c) *
          glm::rotate(glm::dmat4(1.0), glm::radians(angle), glm::dvec3(0, 0, 1)) *
          glm::translate(glm::dmat4(1.0), -c);
    }
    sp.viewproj = m;
    sp.px_per_x = target_.width() / std::abs(w);
    sp.px_per_y = target_.height() / std::abs(h);
  };
  if (pass() == render_pass::gui) {
    ortho(0, 0, state_.gui_width > 0 ? state_.gui_width : gl::k_screen_w,
          state_.gui_height > 0 ? state_.gui_height : gl::k_screen_h, 0);
  } else if (p.type == projection_kind::orthographic) {
    ortho(p.x, p.y, p.w, p.h, p.angle);
  } else if (p.type == projection_kind::perspective && three_d && state_.mode_3d) {
    glm::dvec3 f = p.look_at - p.eye;
    if (glm::length(f) < 1e-12) f = {1, 0, 0};
    glm::dvec3 up = p.up;
    if (glm::length(glm::cross(glm::normalize(f), up)) < 1e-9)
      up = std::abs(f.z) < 0.9 * glm::length(f) ? glm::dvec3(0, 0, 1) : glm::dvec3(1, 0, 0);
    // The world's y grows "down" when seen from above; GL's view space is right-handed, so
    // y is mirrored going in, which puts direction 90 on the viewer's left as it should be.
    const glm::dmat4 flip = glm::scale(glm::dmat4(1.0), glm::dvec3(1, -1, 1));
    const glm::dvec3 ff(f.x, -f.y, f.z), fu(up.x, -up.y, up.z);
    const glm::dmat4 view = glm::lookAt(glm::dvec3(0), ff, fu) * flip;
    const double aspect = gl::k_screen_w / gl::k_screen_h;
    sp.viewproj = glm::perspective(glm::radians(k_fov_degrees), aspect, k_near, k_far) * view;
    sp.origin = p.eye;
    sp.perspective = true;
  } else {
    ortho(0, 0, gl::k_screen_w, gl::k_screen_h, 0);
  }
  // A filled window: every space keeps its scale and centre, and shows on past its edges.
  if (surround_x() > 0 || surround_y() > 0) {
    const double kx = gl::k_screen_w / (gl::k_screen_w + 2 * surround_x());
    const double ky = gl::k_screen_h / (gl::k_screen_h + 2 * surround_y());
    sp.viewproj = glm::scale(glm::dmat4(1.0), glm::dvec3(kx, ky, 1)) * sp.viewproj;
    sp.px_per_x *= kx;
    sp.px_per_y *= ky;
  }
  return sp;
}

// A frame asks for the same few spaces over and over; each is worked out once.
const gl_renderer::space& gl_renderer::current_space(bool three_d, std::uint16_t& index) {
  space_memo& m = memo_[three_d ? 1 : 0];
  const bool same = m.valid && m.pass == pass() && m.mode_3d == state_.mode_3d &&
                    same_projection(m.projection, state_.projection) &&
                    m.gui_w == state_.gui_width && m.gui_h == state_.gui_height &&
                    m.surround_x == surround_x() && m.surround_y == surround_y();
  if (!same) {
    m.valid = true;
    m.pass = pass();
    m.mode_3d = state_.mode_3d;
    m.projection = state_.projection;
    m.gui_w = state_.gui_width;
    m.gui_h = state_.gui_height;
    m.surround_x = surround_x();
    m.surround_y = surround_y();
    m.sp = compute_space(three_d);
    m.frame = -1;
  }
  if (m.frame != frame_serial_) {
    m.frame = frame_serial_;
    m.index = static_cast<std::uint16_t>(spaces_.size());
    spaces_.push_back(glm::mat4(m.sp.viewproj));
  }
  index = m.index;
  return m.sp;
}

gl::draw_command& gl_renderer::record(const draw_setup& d, gl::draw_command::op kind, GLenum mode,
                                      GLuint vao, GLint first, GLsizei count) {
  const render_state& s = state_;
  const bool world = pass() == render_pass::world;
  if (!world && first_gui_ < 0) first_gui_ = static_cast<long>(commands_.size());
  gl::draw_command c;
  const space& sp = current_space(d.three_d, c.space);
  // Overlays drawn with the depth test on must lie above everything of the 3D pass.
  if (world && !sp.perspective && perspective_since_clear_) {
    gl::draw_command clear;
    clear.kind = gl::draw_command::op::clear_depth;
    push_command(clear);
    perspective_since_clear_ = false;
    depth_written_since_clear_ = uneven_depth_since_clear_ = false;
    ++stats_.depth_clears;
  }
  if (sp.perspective) perspective_since_clear_ = true;

  c.kind = kind;
  c.mode = mode;
  c.vao = vao;
  c.first = first;
  c.count = count;
  c.texture = d.texture;
  c.sampler = gl::sampler_index(d.magnified, d.linear, d.repeat);
  c.depth_test = world && s.mode_3d && s.depth_test;
  const bool fades = d.three_d && s.fog && s.fog_to_clear && sp.perspective;
  c.blend = s.blending && !(fast_ && d.min_alpha >= 1 && !fades);
  c.depth_write = !fades;
  c.cull = d.three_d && s.culling;
  c.perspective = sp.perspective;
  // The far side of an opaque body can never show through its near side once the depth test
  // is on, wherever it comes in the draw: it is not worth shading.
  c.cull_hidden = fast_ && !c.cull && d.closed && c.depth_test && d.min_alpha >= 1 &&
                  sp.perspective && eye_outside(d.model, sp.origin);
  if (c.depth_test) {
    depth_written_since_clear_ = true;
    uneven_depth_since_clear_ = uneven_depth_since_clear_ || d.three_d || sp.perspective;
  }
  const bool lit = d.three_d && s.lighting && !d.fog_only;
  const bool fogged = d.three_d && s.fog && sp.perspective && !d.fog_only;
  gl::shader_key key;
  if (fast_) {
    key.textured = d.textured;
    key.glyphs = d.glyphs;
    key.lit = lit;
    key.flat = lit && !s.smooth_shading;
    key.fog = fogged;
    // Blended clear texels change no colour; only where they would write depth must they go.
    key.discard_clear = c.blend && c.depth_test && d.min_alpha < 0.0021;
    key.normals = d.normals;
  } else {
    key.general = true;
    c.tex_kind = d.glyphs ? 1 : 0;
    c.discard_clear = s.blending ? 1 : 0;
    c.lighting = lit ? 1 : 0;
    c.flat = s.smooth_shading ? 0 : 1;
    c.fog = fogged ? 1 : 0;
  }

  const glm::dmat4 model = glm::translate(glm::dmat4(1.0), -sp.origin) * d.model;
  c.model = glm::mat4(model);
  if (lit || !fast_) {
    const glm::dmat3 m3(model);
    const double det = glm::determinant(m3);
    c.normal = std::abs(det) > 1e-300 ? glm::mat3(glm::inverseTranspose(m3)) : glm::mat3(1.0f);
  }
  if (key.textured || key.general) c.uv_scale = d.uv_scale;
  c.colour = d.colour;
  if (d.fog_only) {
    c.colour = glm::vec4(glm::vec3(to_vec4(s.fog_colour, 1)), d.colour.a);
    ++stats_.fog_only;
  }
  if (lit) {
    gl::light_set ls;
    for (const light_def& l : s.lights) {
      if (!l.enabled || ls.count >= gl::k_max_lights) continue;
      const auto i = static_cast<std::size_t>(ls.count);
      if (l.type == light_kind::point)
        ls.packed[i] = glm::vec4(glm::vec3(l.vec - sp.origin), 1.0f);
      else
        ls.packed[i] = glm::vec4(glm::vec3(l.vec), 0.0f);
      ls.packed[gl::k_max_lights + i] =
          to_vec4(l.colour, l.type == light_kind::point ? l.range : 0.0);
      ++ls.count;
    }
    if (light_sets_.empty() || !(light_sets_.back() == ls)) {
      light_sets_.push_back(ls);
      signature_ = signature_of(ls);
    }
    c.lights = static_cast<std::uint16_t>(light_sets_.size() - 1);
    key.lights = signature_;
  }
  c.program = static_cast<std::uint16_t>(key.index());
  if (fogged) {
    c.fog_colour = glm::vec4(glm::vec3(to_vec4(s.fog_colour, 1)), s.fog_to_clear ? 0.0f : 1.0f);
    c.fog_range = {static_cast<float>(s.fog_start), static_cast<float>(s.fog_end)};
  }
  // Streamed draws under the same state are drawn as one, when their vertices follow on.
  if (fast_ && kind == gl::draw_command::op::arrays && mode == GL_TRIANGLES && !commands_.empty()) {
    gl::draw_command& last = commands_.back();
    if (last.first + last.count == c.first && last.same_state(c) &&
        static_cast<long>(commands_.size()) - 1 != occluder_.command) {
      last.count += c.count;
      return last;
    }
  }
  push_command(c);
  return commands_.back();
}

// Lights change a few times a visit; each new arrangement gets a variant that adds them up
// one by one, while there is room for it.
int gl_renderer::signature_of(const gl::light_set& ls) {
  gl::light_signature sig;
  sig.count = ls.count;
  for (int i = 0; i < ls.count; ++i)
    if (ls.packed[static_cast<std::size_t>(i)].w != 0)
      sig.points |= static_cast<std::uint8_t>(1 << i);
  for (std::size_t i = 1; i < signatures_.size(); ++i)
    if (signatures_[i] == sig) return static_cast<int>(i);
  if (signatures_.size() >= static_cast<std::size_t>(gl::k_light_signatures)) return 0;
  signatures_.push_back(sig);
  return static_cast<int>(signatures_.size() - 1);
}

void gl_renderer::push_command(const gl::draw_command& c) {
  commands_.push_back(c);
  // Outside a frame there is nothing to wait for.
  if (!in_frame_ && c.kind != gl::draw_command::op::clear_depth) play_frame();
}

}  // namespace sc
