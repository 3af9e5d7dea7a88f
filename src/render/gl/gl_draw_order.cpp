// The order a recorded frame is played in. Opaque 3D draws that come after the first one (the
// sky, drawn whole behind everything) are played before it, in their own order, wherever that
// cannot change a pixel: the depth test then spares the shading of whatever they hide. An
// opaque draw overwrites what lies behind it whatever that was, so it may go ahead of any
// opaque draw, and ahead of a translucent one that nowhere lies in front of it on screen.
#include <algorithm>
#include <cmath>

#include "render/gl/gl_renderer.hpp"

namespace sc {

namespace {

// Two pixels at the largest frame size, for the rasteriser's rounding of edges.
constexpr float k_edge_margin = 4.0f / 1280.0f;

}  // namespace

bool gl_renderer::opaque_3d(const gl::draw_command& c) const {
  return c.kind != gl::draw_command::op::clear_depth && c.perspective && c.depth_test && !c.blend &&
         !gl::shader_key::from_index(c.program).discard_clear &&
         !gl::shader_key::from_index(c.program).general;
}

// Where on screen and in depth the draw can land: its mesh's box (every mesh lies inside the
// cube from -1 to 1) or its streamed vertices, through its matrices. Anything reaching behind
// the eye may land anywhere.
const gl_renderer::screen_bounds& gl_renderer::bounds_of(long i) {
  screen_bounds& b = bounds_[static_cast<std::size_t>(i)];
  if (b.known) return b;
  b.known = true;
  const gl::draw_command& c = commands_[static_cast<std::size_t>(i)];
  const glm::mat4 mvp = spaces_[c.space] * c.model;
  b.x0 = b.y0 = b.z0 = 2;
  b.x1 = b.y1 = b.z1 = -2;
  auto add = [&](const glm::vec3& p) {
    const glm::vec4 q = mvp * glm::vec4(p, 1.0f);
    if (!(q.w > 1e-4f)) {
      b.x0 = b.y0 = b.z0 = -2;
      b.x1 = b.y1 = b.z1 = 2;
      b.everywhere = true;
      return false;
    }
    const glm::vec3 n = glm::vec3(q) / q.w;
    b.x0 = std::min(b.x0, n.x), b.x1 = std::max(b.x1, n.x);
    b.y0 = std::min(b.y0, n.y), b.y1 = std::max(b.y1, n.y);
    b.z0 = std::min(b.z0, n.z), b.z1 = std::max(b.z1, n.z);
    return true;
  };
  if (c.vao != 0) {
    const float lo = c.flat_mesh ? 0.0f : -1.0f;
    for (int k = 0; k < 8; ++k)
      if (!add({k & 1 ? 1.0f : lo, k & 2 ? 1.0f : lo, k & 4 ? 1.0f : lo})) break;
  } else {
    for (GLint v = c.first; v < c.first + c.count; ++v) {
      const gl::vertex& s = stream_vertices_[static_cast<std::size_t>(v)];
      if (!add({s.x, s.y, s.z})) break;
    }
  }
  b.x0 -= k_edge_margin, b.y0 -= k_edge_margin;
  b.x1 += k_edge_margin, b.y1 += k_edge_margin;
  return b;
}

// Whether opaque draw x can be played before draw d that was recorded ahead of it. Past an
// opaque draw it always can, but where two opaque surfaces meet at the same depth the later
// one wins: when both reaches are known, they must not overlap in depth. Past a translucent
// draw, or one without the depth test, only if they never meet on screen or d lies wholly
// behind x.
bool gl_renderer::may_pass(long x, long d) {
  const screen_bounds& bx = bounds_of(x);
  const screen_bounds& bd = bounds_of(d);
  if (bx.x1 < bd.x0 || bd.x1 < bx.x0 || bx.y1 < bd.y0 || bd.y1 < bx.y0) return true;
  const gl::draw_command& c = commands_[static_cast<std::size_t>(d)];
  if (!c.depth_test) return false;
  if (bd.z0 > bx.z1) return true;
  return bd.opaque && (bd.everywhere || bd.z1 < bx.z0);
}

void gl_renderer::plan_order() {
  const long n = static_cast<long>(commands_.size());
  order_.clear();
  bounds_.assign(commands_.size(), screen_bounds{});
  long end = n;  // the 3D world: up to the first depth clear, or the overlay that masks
  for (long i = 0; i < n; ++i)
    if (commands_[static_cast<std::size_t>(i)].kind == gl::draw_command::op::clear_depth) {
      end = i;
      break;
    }
  if (occluder_.command >= 0) end = std::min(end, occluder_.command);
  if (fast_)
    for (long i = 0; i < end; ++i)
      bounds_[static_cast<std::size_t>(i)].opaque =
          opaque_3d(commands_[static_cast<std::size_t>(i)]);
  long anchor = -1;
  if (fast_)
    for (long i = 0; i < end && anchor < 0; ++i)
      if (bounds_[static_cast<std::size_t>(i)].opaque) anchor = i;
  for (long i = 0; i < anchor; ++i) order_.push_back(static_cast<std::int32_t>(i));
  if (anchor >= 0) {
    for (long x = anchor + 1; x < end; ++x) {
      if (!bounds_[static_cast<std::size_t>(x)].opaque || bounds_of(x).everywhere) continue;
      bool free = true;
      for (long d = anchor; d < x && free; ++d)
        if (!bounds_[static_cast<std::size_t>(d)].hoisted) free = may_pass(x, d);
      if (!free) continue;
      bounds_[static_cast<std::size_t>(x)].hoisted = true;
      order_.push_back(static_cast<std::int32_t>(x));
    }
    stats_.hoisted += static_cast<long>(order_.size()) - anchor;
  }
  for (long i = std::max(anchor, 0L); i < n; ++i)
    if (!bounds_[static_cast<std::size_t>(i)].hoisted)
      order_.push_back(static_cast<std::int32_t>(i));
}

}  // namespace sc
