#include "reference_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/gl/gl_meshes.hpp"

namespace sc::bench {

namespace {

constexpr int k_w = 1280, k_h = 800;

constexpr const char* k_vs = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
uniform mat4 u_model;
uniform mat3 u_normal_mat;
uniform mat4 u_viewproj;
uniform vec2 u_uv_scale;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  vec4 w = u_model * vec4(a_pos, 1.0);
  v_world = w.xyz;
  v_normal = u_normal_mat * a_normal;
  v_uv = a_uv * u_uv_scale;
  v_colour = a_colour;
  gl_Position = u_viewproj * w;
}
)";

constexpr const char* k_fs = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_tex;
uniform bool u_glyphs;
uniform vec4 u_colour;
uniform bool u_discard_clear;
uniform bool u_lighting;
uniform bool u_flat;
uniform int u_light_count;
uniform vec4 u_light_vec[8];
uniform vec4 u_light_colour[8];
uniform bool u_fog;
uniform vec4 u_fog_colour;  // alpha 0: fade to clear
uniform vec2 u_fog_range;
out vec4 o_colour;
void main() {
  vec4 t = texture(u_tex, v_uv);
  if (u_glyphs) t = vec4(1.0, 1.0, 1.0, t.r);
  vec4 c = u_colour * v_colour * t;
  if (u_lighting) {
    vec3 face = cross(dFdx(v_world), dFdy(v_world));
    vec3 n;
    if (length(v_normal) < 1e-6) {
      n = length(face) < 1e-12 ? vec3(0.0, 0.0, 1.0) : normalize(face);
      if (dot(n, -v_world) < 0.0) n = -n;
    } else {
      n = normalize(v_normal);
      if (u_flat && length(face) >= 1e-12) {
        vec3 f = normalize(face);
        n = dot(f, n) < 0.0 ? -f : f;
      }
    }
    vec3 sum = vec3(0.0);
    for (int i = 0; i < u_light_count; ++i) {
      vec4 l = u_light_vec[i];
      vec3 dir = -normalize(l.xyz);
      float att = 1.0;
      if (l.w != 0.0) {
        vec3 d = l.xyz - v_world;
        float dist = length(d);
        dir = dist > 0.0 ? d / dist : vec3(0.0, 0.0, 1.0);
        float range = u_light_colour[i].a;
        att = range > 0.0 ? clamp(1.0 - dist / range, 0.0, 1.0) : 0.0;
      }
      sum += u_light_colour[i].rgb * att * max(dot(n, dir), 0.0);
    }
    c.rgb *= min(sum, vec3(1.0));
  }
  if (u_fog) {
    float dist = length(v_world);
    float span = u_fog_range.y - u_fog_range.x;
    float f = span > 0.0 ? clamp((u_fog_range.y - dist) / span, 0.0, 1.0)
                         : (dist < u_fog_range.x ? 1.0 : 0.0);
    if (u_fog_colour.a > 0.5)
      c.rgb = mix(u_fog_colour.rgb, c.rgb, f);
    else
      c.a *= f;
  }
  if (u_discard_clear && c.a < 0.002) discard;
  o_colour = c;
}
)";

GLuint shader(GLenum type, const char* src, std::string& error) {
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = log;
  }
  return s;
}

glm::vec4 to_vec4(rgb c, double a) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, static_cast<float>(a)};
}

glm::dmat4 box_matrix(const glm::dvec3& a, const glm::dvec3& b) {
  return glm::scale(glm::translate(glm::dmat4(1.0), (a + b) / 2.0), (b - a) / 2.0);
}

}  // namespace

std::unique_ptr<reference_renderer> reference_renderer::create(const std::string& content_dir,
                                                               std::string& error) {
  std::unique_ptr<reference_renderer> r(new reference_renderer());
  r->textures_ = std::make_unique<gl::texture_cache>(content_dir, [](std::string_view) {});
  const GLuint vs = shader(GL_VERTEX_SHADER, k_vs, error);
  const GLuint fs = shader(GL_FRAGMENT_SHADER, k_fs, error);
  r->program_ = glCreateProgram();
  glAttachShader(r->program_, vs);
  glAttachShader(r->program_, fs);
  glLinkProgram(r->program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(r->program_, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    if (error.empty()) error = "reference shader does not link";
    return nullptr;
  }
  auto loc = [&](const char* name) { return glGetUniformLocation(r->program_, name); };
  r->u_ = {loc("u_model"),        loc("u_normal_mat"), loc("u_viewproj"),    loc("u_uv_scale"),
           loc("u_colour"),       loc("u_tex"),        loc("u_glyphs"),      loc("u_discard_clear"),
           loc("u_lighting"),     loc("u_flat"),       loc("u_light_count"), loc("u_light_vec"),
           loc("u_light_colour"), loc("u_fog"),        loc("u_fog_colour"),  loc("u_fog_range")};
  glGenRenderbuffers(1, &r->colour_rb_);
  glBindRenderbuffer(GL_RENDERBUFFER, r->colour_rb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, k_w, k_h);
  glGenRenderbuffers(1, &r->depth_rb_);
  glBindRenderbuffer(GL_RENDERBUFFER, r->depth_rb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, k_w, k_h);
  glGenFramebuffers(1, &r->fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, r->fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, r->colour_rb_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            r->depth_rb_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "reference frame incomplete";
    return nullptr;
  }
  glGenVertexArrays(1, &r->stream_vao_);
  glGenBuffers(1, &r->stream_vbo_);
  glBindVertexArray(r->stream_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, r->stream_vbo_);
  gl::bind_vertex_layout();
  return r;
}

reference_renderer::~reference_renderer() {
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteVertexArrays(1, &stream_vao_);
  glDeleteBuffers(1, &stream_vbo_);
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &colour_rb_);
  glDeleteRenderbuffers(1, &depth_rb_);
  glDeleteProgram(program_);
}

bool reference_renderer::read_frame(std::vector<std::uint8_t>& rgb_out) const {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(k_w) * k_h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, k_w, k_h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  rgb_out.resize(static_cast<std::size_t>(k_w) * k_h * 3);
  for (int y = 0; y < k_h; ++y)
    for (int x = 0; x < k_w; ++x)
      for (int c = 0; c < 3; ++c)
        rgb_out[(static_cast<std::size_t>(y) * k_w + x) * 3 + c] =
            rgba[(static_cast<std::size_t>(k_h - 1 - y) * k_w + x) * 4 + c];
  return true;
}

void reference_renderer::begin_frame() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, k_w, k_h);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  perspective_since_clear_ = false;
}

void reference_renderer::end_frame() {
  if (strip_open_) strip_end();
  glFlush();
}

const reference_renderer::mesh& reference_renderer::mesh_for(int kind, int steps) {
  const int key = kind * 1000 + steps;
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  gl::mesh_data data = kind == 0   ? gl::make_ellipsoid(steps)
                       : kind == 1 ? gl::make_cylinder(steps)
                       : kind == 2 ? gl::make_wall()
                                   : gl::make_floor();
  mesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(gl::vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  gl::bind_vertex_layout();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  m.count = static_cast<GLsizei>(data.indices.size());
  return meshes_.emplace(key, m).first->second;
}

GLuint reference_renderer::texture_of(texture_ref tex) {
  return tex.sprite != nullptr ? textures_->frame(*tex.sprite, tex.frame) : textures_->white();
}

// Everything, every time.
void reference_renderer::set_up(const draw& d) {
  const render_state& s = state_;
  const projection_def& p = s.projection;
  const bool world = pass() == render_pass::world;
  glm::dmat4 viewproj(1.0);
  glm::dvec3 origin(0.0);
  bool perspective = false;
  auto ortho = [&](double x, double y, double w, double h, double angle) {
    if (w == 0) w = 1;
    if (h == 0) h = 1;
    viewproj = glm::ortho(x, x + w, y + h, y, -20000.0, 20000.0);
    if (angle != 0) {
      const glm::dvec3 c(x + w / 2, y + h / 2, 0);
      viewproj = viewproj * glm::translate(glm::dmat4(1.0), c) *
                 glm::rotate(glm::dmat4(1.0), glm::radians(angle), glm::dvec3(0, 0, 1)) *
                 glm::translate(glm::dmat4(1.0), -c);
    }
  };
  if (!world) {
    ortho(0, 0, s.gui_width > 0 ? s.gui_width : k_w, s.gui_height > 0 ? s.gui_height : k_h, 0);
  } else if (p.type == projection_kind::orthographic) {
    ortho(p.x, p.y, p.w, p.h, p.angle);
  } else if (p.type == projection_kind::perspective && d.three_d && s.mode_3d) {
    glm::dvec3 f = p.look_at - p.eye;
    if (glm::length(f) < 1e-12) f = {1, 0, 0};
    glm::dvec3 up = p.up;
    if (glm::length(glm::cross(glm::normalize(f), up)) < 1e-9)
      up = std::abs(f.z) < 0.9 * glm::length(f) ? glm::dvec3(0, 0, 1) : glm::dvec3(1, 0, 0);
    const glm::dmat4 view =
        glm::lookAt(glm::dvec3(0), glm::dvec3(f.x, -f.y, f.z), glm::dvec3(up.x, -up.y, up.z)) *
        glm::scale(glm::dmat4(1.0), glm::dvec3(1, -1, 1));
    viewproj = glm::perspective(glm::radians(45.0), 1.6, 0.5, 12000.0) * view;
    origin = p.eye;
    perspective = true;
  } else {
    ortho(0, 0, k_w, k_h, 0);
  }
  if (world && !perspective && perspective_since_clear_) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    perspective_since_clear_ = false;
  }
  if (perspective) perspective_since_clear_ = true;

  glUseProgram(program_);
  (world && s.mode_3d && s.depth_test) ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  s.blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  (d.three_d && s.culling) ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, d.texture);
  const bool linear = d.glyphs || s.filtering;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, d.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, d.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);

  const glm::dmat4 model = glm::translate(glm::dmat4(1.0), -origin) * d.model;
  const glm::dmat3 m3(model);
  const glm::mat3 normal = std::abs(glm::determinant(m3)) > 1e-300
                               ? glm::mat3(glm::inverseTranspose(m3))
                               : glm::mat3(1.0f);
  const glm::mat4 model_f(model), viewproj_f(viewproj);
  glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(model_f));
  glUniformMatrix3fv(u_.normal_mat, 1, GL_FALSE, glm::value_ptr(normal));
  glUniformMatrix4fv(u_.viewproj, 1, GL_FALSE, glm::value_ptr(viewproj_f));
  glUniform2fv(u_.uv_scale, 1, glm::value_ptr(d.uv_scale));
  glUniform4fv(u_.colour, 1, glm::value_ptr(d.colour));
  glUniform1i(u_.tex, 0);
  glUniform1i(u_.glyphs, d.glyphs);
  glUniform1i(u_.discard_clear, s.blending);
  const bool lit = d.three_d && s.lighting;
  glUniform1i(u_.lighting, lit);
  glUniform1i(u_.flat, !s.smooth_shading);
  glm::vec4 vec[8] = {}, col[8] = {};
  int n = 0;
  for (const light_def& l : s.lights) {
    if (!l.enabled || n >= 8) continue;
    const bool point = l.type == light_kind::point;
    vec[n] = point ? glm::vec4(glm::vec3(l.vec - origin), 1) : glm::vec4(glm::vec3(l.vec), 0);
    col[n] = to_vec4(l.colour, point ? l.range : 0.0);
    ++n;
  }
  glUniform1i(u_.light_count, n);
  glUniform4fv(u_.light_vec, 8, glm::value_ptr(vec[0]));
  glUniform4fv(u_.light_colour, 8, glm::value_ptr(col[0]));
  glUniform1i(u_.fog, d.three_d && s.fog && perspective);
  // What fades to clear hides nothing behind it.
  const bool fades = d.three_d && s.fog && s.fog_to_clear && perspective;
  glDepthMask(fades ? GL_FALSE : GL_TRUE);
  const glm::vec4 fc = to_vec4(s.fog_colour, fades ? 0 : 1);
  glUniform4f(u_.fog_colour, fc.r, fc.g, fc.b, fc.a);
  glUniform2f(u_.fog_range, static_cast<float>(s.fog_start), static_cast<float>(s.fog_end));
}

void reference_renderer::box(int kind, int steps, const glm::dmat4& m, texture_ref tex, double hr,
                             double vr) {
  draw d;
  d.texture = texture_of(tex);
  d.colour = to_vec4(state_.colour, state_.alpha);
  d.uv_scale = {static_cast<float>(hr), static_cast<float>(vr)};
  d.model = state_.model * m;
  const bool tessellated = kind < 2;
  const mesh& me = mesh_for(kind, tessellated ? gl::clamp_steps(steps) : 0);
  set_up(d);
  glBindVertexArray(me.vao);
  glDrawElements(GL_TRIANGLES, me.count, GL_UNSIGNED_SHORT, nullptr);
}

void reference_renderer::ellipsoid(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex,
                                   double hrepeat, double vrepeat, int steps) {
  box(0, steps, box_matrix(a, b), tex, hrepeat, vrepeat);
}

void reference_renderer::cylinder(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex,
                                  double hrepeat, double vrepeat, int steps) {
  box(1, steps, box_matrix(a, b), tex, hrepeat, vrepeat);
}

void reference_renderer::wall(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex,
                              double hrepeat, double vrepeat) {
  const glm::dvec3 along(b.x - a.x, b.y - a.y, 0);
  const double len = glm::length(along);
  if (len == 0 || b.z == a.z) return;
  const glm::dvec3 across(-along.y / len, along.x / len, 0);
  box(2, 0,
      glm::dmat4(glm::dvec4(along, 0), glm::dvec4(across, 0), glm::dvec4(0, 0, b.z - a.z, 0),
                 glm::dvec4(a, 1)),
      tex, hrepeat, vrepeat);
}

void reference_renderer::floor(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex,
                               double hrepeat, double vrepeat) {
  if (b.x == a.x || b.y == a.y) return;
  box(3, 0,
      glm::dmat4(glm::dvec4(b.x - a.x, 0, 0, 0), glm::dvec4(0, b.y - a.y, 0, 0),
                 glm::dvec4(0, 0, 1, 0), glm::dvec4(a, 1)),
      tex, hrepeat, vrepeat);
}

void reference_renderer::strip_begin(texture_ref tex) {
  if (strip_open_) strip_end();
  strip_.clear();
  strip_texture_ = texture_of(tex);
  strip_open_ = true;
}

void reference_renderer::strip_vertex(const glm::dvec3& p, double u, double v) {
  if (!strip_open_) return;
  const rgb c = state_.colour;
  const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(state_.alpha, 0.0, 1.0) * 255));
  strip_.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z), 0, 0,
                    0, static_cast<float>(u), static_cast<float>(v), c.r, c.g, c.b, a});
}

void reference_renderer::strip_end() {
  if (!strip_open_) return;
  strip_open_ = false;
  if (strip_.size() < 3) return;
  draw d;
  d.texture = strip_texture_;
  d.repeat = state_.texture_repeat;
  d.model = state_.model;
  verts_.swap(strip_);
  stream(GL_TRIANGLE_STRIP, d);
  verts_.swap(strip_);
}

void reference_renderer::stream(GLenum mode, const draw& d) {
  if (verts_.empty()) return;
  set_up(d);
  glBindVertexArray(stream_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, stream_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(gl::vertex)),
               verts_.data(), GL_STREAM_DRAW);
  glDrawArrays(mode, 0, static_cast<GLsizei>(verts_.size()));
}

void reference_renderer::quad(const glm::dvec2 (&p)[4], float u0, float v0, float u1, float v1,
                              rgb c, double alpha) {
  const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  auto vtx = [&](const glm::dvec2& q, float u, float v) {
    return gl::vertex{
        static_cast<float>(q.x), static_cast<float>(q.y), 0, 0, 0, 1, u, v, c.r, c.g, c.b, a};
  };
  verts_.insert(verts_.end(), {vtx(p[0], u0, v0), vtx(p[1], u1, v0), vtx(p[2], u1, v1),
                               vtx(p[0], u0, v0), vtx(p[2], u1, v1), vtx(p[3], u0, v1)});
}

namespace {
struct place {
  double x, y, xs, ys, c, s;
  place(double x_, double y_, double xs_, double ys_, double deg)
      : x(x_),
        y(y_),
        xs(xs_),
        ys(ys_),
        c(std::cos(glm::radians(deg))),
        s(std::sin(glm::radians(deg))) {}
  glm::dvec2 operator()(double lx, double ly) const {
    const double px = lx * xs, py = ly * ys;
    return {x + px * c + py * s, y - px * s + py * c};
  }
};
}  // namespace

void reference_renderer::image(const sprite_info& spr, double frame, double x, double y,
                               double xscale, double yscale, double angle, rgb blend,
                               double alpha) {
  draw d;
  d.three_d = false;
  d.texture = textures_->frame(spr, static_cast<long>(std::floor(frame)));
  d.repeat = false;
  const place at(x, y, xscale, yscale, angle);
  const double l = -spr.xorigin, t = -spr.yorigin, r = l + spr.width, b = t + spr.height;
  const glm::dvec2 p[4] = {at(l, t), at(r, t), at(r, b), at(l, b)};
  verts_.clear();
  quad(p, 0, 0, 1, 1, blend, alpha);
  stream(GL_TRIANGLES, d);
}

void reference_renderer::background(const sprite_info& spr, double x, double y, double xscale,
                                    double yscale, rgb blend, double alpha) {
  draw d;
  d.three_d = false;
  d.texture = textures_->frame(spr, 0);
  d.repeat = false;
  const place at(x, y, xscale, yscale, 0);
  const glm::dvec2 p[4] = {at(0, 0), at(spr.width, 0), at(spr.width, spr.height),
                           at(0, spr.height)};
  verts_.clear();
  quad(p, 0, 0, 1, 1, blend, alpha);
  stream(GL_TRIANGLES, d);
}

void reference_renderer::text(double x, double y, std::string_view s, double xscale, double yscale,
                              double angle, double separation, double wrap_width) {
  if (state_.font == nullptr) return;
  const gl::loaded_font* lf = textures_->font(*state_.font);
  if (lf == nullptr) return;
  const font_face& face = lf->face;
  layout_text(face, s, separation, wrap_width, layout_);
  const place at(x, y, xscale, yscale, angle);
  const double top = valign_offset(state_.text_valign, layout_.height);
  verts_.clear();
  for (std::size_t n = 0; n < layout_.lines.size(); ++n) {
    const text_line& line = layout_.lines[n];
    double pen = halign_offset(state_.text_halign, line.width);
    const double base = top + static_cast<double>(n) * layout_.separation + face.ascender();
    for (std::size_t i = line.begin; i < line.end;) {
      const font_glyph* g = face.find(next_codepoint(s, i));
      if (g == nullptr) continue;
      if (g->x1 > g->x0 && g->y1 > g->y0) {
        const double l = pen + g->x0, r = pen + g->x1, t = base + g->y0, b = base + g->y1;
        const glm::dvec2 p[4] = {at(l, t), at(r, t), at(r, b), at(l, b)};
        quad(p, g->u0, g->v0, g->u1, g->v1, state_.colour, state_.alpha);
      }
      pen += g->advance;
    }
  }
  draw d;
  d.three_d = false;
  d.texture = lf->texture;
  d.glyphs = true;
  d.repeat = false;
  stream(GL_TRIANGLES, d);
}

void reference_renderer::text_plate(double x, double y, std::string_view s, double xscale,
                                    double yscale, double separation, double wrap_width,
                                    double margin) {
  if (state_.font == nullptr) return;
  const gl::loaded_font* lf = textures_->font(*state_.font);
  if (lf == nullptr) return;
  layout_text(lf->face, s, separation, wrap_width, layout_);
  if (layout_.lines.empty()) return;
  std::size_t shown = layout_.lines.size();
  while (shown > 1 && layout_.lines[shown - 1].begin == layout_.lines[shown - 1].end) --shown;
  double left = 0, right = 0;
  for (std::size_t n = 0; n < shown; ++n) {
    const double l = halign_offset(state_.text_halign, layout_.lines[n].width);
    left = n == 0 ? l : std::min(left, l);
    right = n == 0 ? l + layout_.lines[n].width : std::max(right, l + layout_.lines[n].width);
  }
  const double top = valign_offset(state_.text_valign, layout_.height);
  const double bottom = top + layout_.separation * static_cast<double>(shown);
  const place at(x, y, xscale, yscale, 0);
  const glm::dvec2 tl = at(left, top), br = at(right, bottom);
  const glm::dvec2 p[4] = {{tl.x - margin, tl.y - margin},
                           {br.x + margin, tl.y - margin},
                           {br.x + margin, br.y + margin},
                           {tl.x - margin, br.y + margin}};
  verts_.clear();
  quad(p, 0, 0, 1, 1, state_.colour, state_.alpha);
  draw d;
  d.three_d = false;
  d.texture = textures_->white();
  d.repeat = false;
  stream(GL_TRIANGLES, d);
}

void reference_renderer::healthbar(double x1, double y1, double x2, double y2, double amount,
                                   rgb back, rgb min_c, rgb max_c, bool show_back,
                                   bool show_border) {
  amount = std::clamp(amount, 0.0, 100.0);
  verts_.clear();
  auto rect = [&](double l, double t, double r, double b, rgb c) {
    const glm::dvec2 p[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
    quad(p, 0, 0, 1, 1, c, state_.alpha);
  };
  if (show_back) rect(x1, y1, x2, y2, back);
  rect(x1, y1, x1 + (x2 - x1) * amount / 100.0, y2, merge(min_c, max_c, amount / 100.0));
  if (show_border) {
    rect(x1, y1, x2, y1 + 1, colours::black);
    rect(x1, y2 - 1, x2, y2, colours::black);
    rect(x1, y1 + 1, x1 + 1, y2 - 1, colours::black);
    rect(x2 - 1, y1 + 1, x2, y2 - 1, colours::black);
  }
  draw d;
  d.three_d = false;
  d.texture = textures_->white();
  d.repeat = false;
  stream(GL_TRIANGLES, d);
}

}  // namespace sc::bench
