// The 3D primitives of the GL backend: box primitives as cached unit meshes through a matrix,
// textured quads cut down to the part of their image that can show, and strips streamed as
// triangles so that the segments of a ribbon become one draw.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "render/gl/gl_fog_reach.hpp"
#include "render/gl/gl_renderer.hpp"
#include "render/gl/gl_texel_density.hpp"

namespace sc {

namespace {
glm::vec4 to_vec4(rgb c, double a) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, static_cast<float>(a)};
}
}  // namespace

const gl::texture_frame& gl_renderer::texture_of(texture_ref tex) {
  return tex.sprite != nullptr ? textures_->frame_info(*tex.sprite, tex.frame)
                               : textures_->white_frame();
}

// The matrix from `model` space to clip space in the current 3D view; false outside one.
bool gl_renderer::perspective_mvp(const glm::dmat4& model, glm::dmat4& mvp) {
  std::uint16_t space_index = 0;
  const space& sp = current_space(true, space_index);
  if (!sp.perspective) return false;
  mvp = sp.viewproj * glm::translate(glm::dmat4(1.0), -sp.origin) * model;
  return true;
}

// Whether every texel lookup of a textured cylinder or quad is magnified: then filtering never
// reaches the mipmaps, and the plain linear filter gives the same picture for less work in
// the driver. Each flat facet is measured at its corners, where the perspective stretches it
// most; a margin stands for the driver's lookups a pixel beyond a facet's edge.
bool gl_renderer::magnified_mesh(gl::mesh_kind kind, int steps, const glm::dmat4& model,
                                 const gl::texture_frame& tf, double hrepeat, double vrepeat) {
  if (!fast_ || tf.cells.width == 0) return false;
  glm::dmat4 mvp;
  if (!perspective_mvp(model, mvp)) return false;
  const double w = tf.cells.width * std::abs(hrepeat), h = tf.cells.height * std::abs(vrepeat);
  const double px_w = target_.width(), px_h = target_.height();
  auto facet_fits = [&](const glm::dvec3& corner, const glm::dvec3& t_axis,
                        const glm::dvec3& s_axis, double texels_t, double texels_s) {
    const glm::dvec4 c = mvp * glm::dvec4(corner, 1), dt = mvp * glm::dvec4(t_axis, 0),
                     ds = mvp * glm::dvec4(s_axis, 0);
    if (gl::outside_view(c, dt, ds)) return true;
    const double rho = gl::texels_per_pixel(c, dt, ds, texels_t, texels_s, px_w, px_h);
    return rho > 0 && rho <= gl::k_most_magnified_texels_per_pixel;
  };
  switch (kind) {
    case gl::mesh_kind::wall:
      return facet_fits({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, w, h);
    case gl::mesh_kind::floor:
      return facet_fits({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, w, h);
    case gl::mesh_kind::cylinder: {
      // The unit cylinder's facets, as its mesh lays them out.
      const int n = gl::clamp_steps(steps);
      for (int i = 0; i < n; ++i) {
        const glm::dvec3 p0(gl::cylinder_rim(i, n), -1), p1(gl::cylinder_rim(i + 1, n), -1);
        if (!facet_fits(p0, p1 - p0, {0, 0, 2}, w / n, h)) return false;
      }
      return true;
    }
    default:
      return false;  // an ellipsoid's rim is always seen edge on
  }
}

void gl_renderer::draw_mesh(gl::mesh_kind kind, int steps, const glm::dmat4& box, texture_ref tex,
                            double hrepeat, double vrepeat) {
  if (!rasterising_) return;
  draw_setup d;
  const gl::texture_frame& tf = texture_of(tex);
  d.texture = tf.id;
  d.textured = tex.sprite != nullptr;
  d.linear = state_.filtering;
  d.colour = to_vec4(state_.colour, state_.alpha);
  d.min_alpha = static_cast<double>(d.colour.a) * tf.min_alpha / 255.0;
  d.uv_scale = {static_cast<float>(hrepeat), static_cast<float>(vrepeat)};
  d.model = state_.model * box;
  d.closed = kind == gl::mesh_kind::ellipsoid;
  // The fog's colour replaces whatever the surface gives, so its texture and lights need not
  // be worked out; only while the alpha stays the same without the texture.
  if ((!d.textured || tf.min_alpha >= 255) && past_fog_end(kind, steps, d.model)) {
    d.fog_only = true;
    d.textured = false;
    d.texture = textures_->white();
  }
  d.magnified =
      d.linear && d.textured && magnified_mesh(kind, steps, d.model, tf, hrepeat, vrepeat);
  const bool quad = kind == gl::mesh_kind::wall || kind == gl::mesh_kind::floor;
  if (quad && hrepeat == 1 && vrepeat == 1 && trimmed_quad(kind, d, tf)) return;
  const gl::mesh& m = meshes_->get(kind, steps);
  record(d, gl::draw_command::op::elements, GL_TRIANGLES, m.vao, 0, m.count).flat_mesh = quad;
  std::uint16_t space_index = 0;
  note_mesh(kind, steps, current_space(true, space_index).viewproj);
}

bool gl_renderer::past_fog_end(gl::mesh_kind kind, int steps, const glm::dmat4& model) {
  const render_state& s = state_;
  if (!fast_ || !s.fog || s.fog_to_clear) return false;
  std::uint16_t index = 0;
  const space& sp = current_space(true, index);
  if (!sp.perspective) return false;
  // A margin for the rounding of positions the shader interpolates.
  const double reach =
      gl::nearest_reach(kind, steps, glm::translate(glm::dmat4(1.0), -sp.origin) * model);
  return reach > std::max(s.fog_start, s.fog_end) * 1.01;
}

// A blended quad is drawn over the part of its image that is not fully clear, grown by what
// texture filtering reads beyond it at the quad's mipmap level: what lies outside would blend
// nothing in (and write no depth, being discarded). Wrapped lookups near an edge read the far
// edge, so a part that comes near an edge keeps that whole axis.
bool gl_renderer::trimmed_quad(gl::mesh_kind kind, const draw_setup& d,
                               const gl::texture_frame& tf) {
  if (!fast_ || !state_.blending || tf.cells.width == 0) return false;
  const int w = tf.cells.width, h = tf.cells.height;
  glm::dmat4 mvp;
  if (!perspective_mvp(d.model, mvp)) return false;
  const glm::dvec3 t_axis(1, 0, 0);
  const glm::dvec3 s_axis = kind == gl::mesh_kind::wall ? glm::dvec3(0, 0, 1) : glm::dvec3(0, 1, 0);
  const double rho =
      gl::texels_per_pixel(mvp[3], mvp * glm::dvec4(t_axis, 0), mvp * glm::dvec4(s_axis, 0), w, h,
                           target_.width(), target_.height());
  if (rho <= 0) return false;
  // Half a level to spare; from level 5 on the margin eats the gain.
  const int level = std::max(0, static_cast<int>(std::ceil(std::log2(rho) + 0.5)));
  if (level > 5) return false;
  const int margin = (2 << level) + 2;
  int x0 = tf.shown_x0 - margin, x1 = tf.shown_x1 + margin;
  int y0 = tf.shown_y0 - margin, y1 = tf.shown_y1 + margin;
  if (x0 < 0 || x1 > w) x0 = 0, x1 = w;
  if (y0 < 0 || y1 > h) y0 = 0, y1 = h;
  if (tf.shown_x1 <= tf.shown_x0) return true;  // nothing shows at all
  if (x0 == 0 && x1 == w && y0 == 0 && y1 == h) return false;
  const float t0 = float(x0) / float(w), t1 = float(x1) / float(w);
  const float s0 = float(y0) / float(h), s1 = float(y1) / float(h);
  const glm::vec3 n = kind == gl::mesh_kind::wall ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  auto vtx = [&](float t, float s) {
    const glm::vec3 p = kind == gl::mesh_kind::wall ? glm::vec3(t, 0, s) : glm::vec3(t, s, 0);
    return gl::vertex{p.x, p.y, p.z, n.x, n.y, n.z, t, s, 255, 255, 255, 255};
  };
  // In the unit quad mesh's order and winding.
  const std::size_t first = stream_vertices_.size();
  stream_vertices_.push_back(vtx(t0, s0));
  stream_vertices_.push_back(vtx(t0, s1));
  stream_vertices_.push_back(vtx(t1, s0));
  stream_vertices_.push_back(vtx(t1, s0));
  stream_vertices_.push_back(vtx(t0, s1));
  stream_vertices_.push_back(vtx(t1, s1));
  stream_draw(GL_TRIANGLES, d, first, tf.min_alpha / 255.0);
  return true;
}

namespace {
glm::dmat4 box_matrix(const glm::dvec3& a, const glm::dvec3& b) {
  return glm::scale(glm::translate(glm::dmat4(1.0), (a + b) / 2.0), (b - a) / 2.0);
}
}  // namespace

void gl_renderer::ellipsoid(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex,
                            double hrepeat, double vrepeat, int steps) {
  draw_mesh(gl::mesh_kind::ellipsoid, steps, box_matrix(a, b), tex, hrepeat, vrepeat);
}

void gl_renderer::cylinder(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex,
                           double hrepeat, double vrepeat, int steps) {
  draw_mesh(gl::mesh_kind::cylinder, steps, box_matrix(a, b), tex, hrepeat, vrepeat);
}

void gl_renderer::wall(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex, double hrepeat,
                       double vrepeat) {
  const glm::dvec3 along(b.x - a.x, b.y - a.y, 0);
  const double len = glm::length(along);
  if (len == 0 || b.z == a.z) return;  // seen edge on
  const glm::dvec3 across(-along.y / len, along.x / len, 0);
  const glm::dmat4 m(glm::dvec4(along, 0), glm::dvec4(across, 0), glm::dvec4(0, 0, b.z - a.z, 0),
                     glm::dvec4(a, 1));
  draw_mesh(gl::mesh_kind::wall, 0, m, tex, hrepeat, vrepeat);
}

void gl_renderer::floor(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex, double hrepeat,
                        double vrepeat) {
  if (b.x == a.x || b.y == a.y) return;
  const glm::dmat4 m(glm::dvec4(b.x - a.x, 0, 0, 0), glm::dvec4(0, b.y - a.y, 0, 0),
                     glm::dvec4(0, 0, 1, 0), glm::dvec4(a.x, a.y, a.z, 1));
  draw_mesh(gl::mesh_kind::floor, 0, m, tex, hrepeat, vrepeat);
}

void gl_renderer::strip_begin(texture_ref tex) {
  if (!rasterising_) return;
  if (strip_open_) strip_end();
  strip_.clear();
  const gl::texture_frame& tf = texture_of(tex);
  strip_texture_ = tf.id;
  strip_textured_ = tex.sprite != nullptr;
  strip_min_alpha_ = tf.min_alpha;
  strip_open_ = true;
}

void gl_renderer::strip_vertex(const glm::dvec3& p, double u, double v) {
  if (!strip_open_) return;
  const rgb c = state_.colour;
  const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(state_.alpha, 0.0, 1.0) * 255));
  strip_.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z), 0, 0,
                    0, static_cast<float>(u), static_cast<float>(v), c.r, c.g, c.b, a});
}

void gl_renderer::strip_end() {
  if (!strip_open_) return;
  strip_open_ = false;
  if (strip_.size() < 3) return;
  draw_setup d;
  d.texture = strip_texture_;
  d.textured = strip_textured_;
  d.repeat = state_.texture_repeat;
  d.linear = state_.filtering;
  d.model = state_.model;
  d.normals = false;
  const std::size_t first = stream_vertices_.size();
  if (!fast_) {
    stream_vertices_.insert(stream_vertices_.end(), strip_.begin(), strip_.end());
    stream_draw(GL_TRIANGLE_STRIP, d, first, strip_min_alpha_ / 255.0);
    return;
  }
  // As separate triangles, in the order and winding the strip gives them, so that strips
  // under the same state (a ribbon's segments) become one draw.
  for (std::size_t i = 0; i + 2 < strip_.size(); ++i) {
    const bool odd = (i & 1) != 0;
    stream_vertices_.push_back(strip_[odd ? i + 1 : i]);
    stream_vertices_.push_back(strip_[odd ? i : i + 1]);
    stream_vertices_.push_back(strip_[i + 2]);
  }
  stream_draw(GL_TRIANGLES, d, first, strip_min_alpha_ / 255.0);
}

void gl_renderer::stream_draw(GLenum mode, draw_setup d, std::size_t first,
                              double texture_min_alpha) {
  const std::size_t n = stream_vertices_.size() - first;
  if (n == 0) return;
  std::uint8_t least = 255;
  for (std::size_t i = first; i < stream_vertices_.size(); ++i)
    least = std::min(least, stream_vertices_[i].a);
  d.min_alpha = static_cast<double>(d.colour.a) * least / 255.0 * texture_min_alpha;
  record(d, gl::draw_command::op::arrays, mode, 0, static_cast<GLint>(first),
         static_cast<GLsizei>(n));
  note_stream(first);
}

}  // namespace sc
