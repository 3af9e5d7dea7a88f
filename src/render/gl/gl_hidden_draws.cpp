// Leaving out what an opaque ellipsoid already drawn hides (see gl_occlusion.hpp). While the
// frame is recorded each 3D draw notes the ball around it, and each opaque ellipsoid the cone
// it shades; once the order it plays in is known, a draw is left out, or a part of a streamed
// one collapsed to nothing, when an ellipsoid wholly drawn before it hides it. Nothing in
// between can undo that: depth only comes nearer, and within the 3D world, where this is
// done, the stencil marks the same cells for both.
#include <algorithm>

#include "render/gl/gl_renderer.hpp"

namespace sc {

namespace {
constexpr double k_least_reach = 0.01;  // radians: about 11 pixels at 1280 wide
}  // namespace

void gl_renderer::note_mesh(gl::mesh_kind kind, int steps, const glm::dmat4& viewproj) {
  if (!fast_ || !in_frame_ || commands_.empty()) return;
  const long index = static_cast<long>(commands_.size()) - 1;
  const gl::draw_command& c = commands_.back();
  if (!c.depth_test || !c.perspective) return;
  const glm::dmat4 model(c.model);
  gl::ball b;
  b.centre = glm::dvec3(model[3]);
  if (kind == gl::mesh_kind::ellipsoid) {
    const gl::stretch st = gl::stretches(glm::dmat3(model));
    b.radius = st.most * (1 + 1e-4);
    gl::shade s;
    // One that spans a few pixels hides little, and would be asked about everything after it.
    if (opaque_3d(c) && gl::make_shade(model, st, steps, viewproj, s) &&
        s.sin_reach > k_least_reach)
      shells_.push_back({index, c.space, s});
  } else {
    // The middle of the box is halfway between its opposite corners 0 and 7.
    const glm::dvec3 lo(gl::mesh_box_corner(c.flat_mesh, 0));
    b.centre = glm::dvec3(model * glm::dvec4((lo + 1.0) / 2.0, 1.0));
    for (int k = 0; k < 8; ++k) {
      const glm::dvec3 corner(gl::mesh_box_corner(c.flat_mesh, k));
      b.radius =
          std::max(b.radius, glm::length(glm::dvec3(model * glm::dvec4(corner, 1.0)) - b.centre));
    }
    b.radius *= 1 + 1e-4;
  }
  hideables_.push_back({index, 0, 0, gl::sight(b)});
}

void gl_renderer::note_stream(std::size_t first) {
  if (!fast_ || !in_frame_ || commands_.empty()) return;
  const gl::draw_command& c = commands_.back();
  if (!c.depth_test || !c.perspective || c.vao != 0) return;
  // The box of the vertices as given, then its ball through the model, stretched by at most
  // the matrix's Frobenius norm.
  glm::vec3 lo(stream_vertices_[first].x, stream_vertices_[first].y, stream_vertices_[first].z);
  glm::vec3 hi = lo;
  for (std::size_t v = first + 1; v < stream_vertices_.size(); ++v) {
    const glm::vec3 p(stream_vertices_[v].x, stream_vertices_[v].y, stream_vertices_[v].z);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  gl::ball b = gl::ball_of_box(lo, hi);
  const glm::mat3 m(c.model);
  b.centre = glm::dvec3(c.model * glm::vec4(glm::vec3(b.centre), 1.0f));
  if (m != glm::mat3(1.0f)) {
    double f = 0;
    for (int k = 0; k < 3; ++k) f += glm::dot(glm::dvec3(m[k]), glm::dvec3(m[k]));
    b.radius *= std::sqrt(f);
  }
  b.radius = b.radius * (1 + 1e-4) + 1e-6;
  hideables_.push_back({static_cast<long>(commands_.size()) - 1, static_cast<GLint>(first),
                        static_cast<GLsizei>(stream_vertices_.size() - first), gl::sight(b)});
}

void gl_renderer::drop_hidden() {
  fates_.assign(commands_.size(), fate::undecided);
  drawn_shells_.clear();
  if (!fast_ || shells_.empty()) return;
  auto by_command = [](const auto& note, long i) { return note.command < i; };
  for (std::size_t at = 0; at < order_.size(); ++at) {
    const long i = order_[at];
    if (i >= world_end_) break;
    fate& f = fates_[static_cast<std::size_t>(i)];
    if (f == fate::dropped) continue;
    const gl::draw_command& c = commands_[static_cast<std::size_t>(i)];
    if (f == fate::undecided) {
      f = fate::kept;
      auto hidden = [&](const gl::sighting& b) {
        for (const shell_note* s : drawn_shells_)
          if (s->space == c.space && gl::hides(s->shade, b)) return true;
        return false;
      };
      auto note = std::lower_bound(hideables_.begin(), hideables_.end(), i, by_command);
      for (; !drawn_shells_.empty() && note != hideables_.end() && note->command == i; ++note) {
        if (!hidden(note->seen)) continue;
        if (note->count == 0) {
          f = fate::dropped;
          ++stats_.hidden;
          break;
        }
        // Its triangles, all at one point, cover no pixel.
        const gl::vertex& head = stream_vertices_[static_cast<std::size_t>(note->first)];
        for (GLint v = note->first + 1; v < note->first + note->count; ++v) {
          gl::vertex& t = stream_vertices_[static_cast<std::size_t>(v)];
          t.x = head.x, t.y = head.y, t.z = head.z;
        }
        ++stats_.hidden_parts;
      }
      if (f == fate::dropped) continue;
    }
    // A split draw is whole once its part inside the zones has played too.
    if (order_zone_[at] == zone_test::outside) continue;
    auto shell = std::lower_bound(shells_.begin(), shells_.end(), i, by_command);
    if (shell != shells_.end() && shell->command == i) drawn_shells_.push_back(&*shell);
  }
}

}  // namespace sc
