// The order a recorded frame is played in. Opaque 3D draws that come after the first one (the
// sky, drawn whole behind everything) are played before it, in their own order, wherever that
// cannot change a pixel: the depth test then spares the shading of whatever they hide. An
// opaque draw overwrites what lies behind it whatever that was, so it may go ahead of any
// opaque draw, and ahead of a translucent one that nowhere lies in front of it on screen.
// A large one that cannot go ahead is cut out of the first opaque draw (the sky) instead: its
// outline goes into the stencil, the sky is not shaded there, and the draw keeps its turn.
// It then overwrites whatever was drawn there before it, as it did the sky, unless something
// translucent in front of it wrote depth before its turn: the sky would show through that
// thing, so then nothing is cut out.
#include <algorithm>
#include <cmath>

#include "render/gl/gl_renderer.hpp"

namespace sc {

namespace {

// Two pixels at the largest frame size, for the rasteriser's rounding of edges.
constexpr float k_edge_margin = 4.0f / 1280.0f;
// A draw is split around what covers it when it reaches over 1/200 of the screen (of the 4
// square units of normalised device coordinates).
constexpr float k_split_area = 0.02f;
constexpr std::size_t k_max_zones = 256;
// A draw is cut out of the sky when it reaches over 1/40 of the screen: stamping its outline
// costs about a quarter of shading the sky there, and its triangles once more.
constexpr float k_cutout_area = 0.1f;
}  // namespace

bool gl_renderer::opaque_3d(const gl::draw_command& c) const {
  if (c.kind == gl::draw_command::op::clear_depth || !c.perspective || !c.depth_test || c.blend)
    return false;
  const gl::shader_key key = gl::shader_key::from_index(c.program);
  return !key.discard_clear && !key.general;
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
    for (int k = 0; k < 8; ++k)
      if (!add(gl::mesh_box_corner(c.flat_mesh, k))) break;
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

// Whether opaque draw x, played in its turn, is worth cutting out of the backdrop (recorded
// as command `backdrop`), and where not: wherever something translucent may lie in front of
// it having written depth before its turn, the backdrop is drawn all the same.
bool gl_renderer::cut_out_of_backdrop(long x, long backdrop) {
  const screen_bounds& bx = bounds_of(x);
  const float w = std::min(bx.x1, 1.0f) - std::max(bx.x0, -1.0f);
  const float h = std::min(bx.y1, 1.0f) - std::max(bx.y0, -1.0f);
  if (!(w > 0 && h > 0 && w * h >= k_cutout_area)) return false;
  const std::size_t keeps_before = keeps_.size();
  for (long d = backdrop + 1; d < x; ++d) {
    const screen_bounds& bd = bounds_of(d);
    const gl::draw_command& c = commands_[static_cast<std::size_t>(d)];
    if (bd.opaque || !c.depth_test || !c.depth_write) continue;
    if (bx.x1 < bd.x0 || bd.x1 < bx.x0 || bx.y1 < bd.y0 || bd.y1 < bx.y0) continue;
    if (!bx.everywhere && bd.z0 > bx.z1) continue;
    if (bd.everywhere || keeps_.size() >= k_max_zones) {
      keeps_.resize(keeps_before);
      return false;
    }
    keeps_.push_back({std::max(bx.x0, bd.x0), std::max(bx.y0, bd.y0), std::min(bx.x1, bd.x1),
                      std::min(bx.y1, bd.y1)});
  }
  return true;
}

long gl_renderer::scaled_world_end() const {
  const long gui = first_gui_ >= 0 ? first_gui_ : static_cast<long>(commands_.size());
  const long end = std::min(world_end_, gui);
  const long masking = occluder_.command;
  if (masking < end || occluder_.through < 0) return end;
  for (long i = end; i < masking; ++i)
    if (commands_[static_cast<std::size_t>(i)].kind != gl::draw_command::op::clear_depth)
      return end;
  return std::min(occluder_.through, gui);
}

void gl_renderer::plan_order() {
  const long n = static_cast<long>(commands_.size());
  order_.clear();
  order_zone_.clear();
  cutouts_.clear();
  zones_.clear();
  keeps_.clear();
  bounds_.assign(commands_.size(), screen_bounds{});
  auto play_next = [&](long i, zone_test z) {
    order_.push_back(static_cast<std::int32_t>(i));
    order_zone_.push_back(z);
  };
  long end = n;  // the 3D world: up to the first depth clear, or the overlay that masks
  for (long i = 0; i < n; ++i)
    if (commands_[static_cast<std::size_t>(i)].kind == gl::draw_command::op::clear_depth) {
      end = i;
      break;
    }
  if (occluder_.command >= 0) end = std::min(end, occluder_.command);
  world_end_ = end;
  if (fast_)
    for (long i = 0; i < end; ++i)
      bounds_[static_cast<std::size_t>(i)].opaque =
          opaque_3d(commands_[static_cast<std::size_t>(i)]);
  long anchor = -1;
  if (fast_)
    for (long i = 0; i < end && anchor < 0; ++i)
      if (bounds_[static_cast<std::size_t>(i)].opaque) anchor = i;
  backdrop_ = anchor;
  for (long i = 0; i < anchor; ++i) play_next(i, zone_test::none);
  if (anchor >= 0) {
    for (long x = anchor + 1; x < end; ++x) {
      screen_bounds& bx = bounds_[static_cast<std::size_t>(x)];
      if (!bx.opaque) continue;
      if (bounds_of(x).everywhere) {
        if (cut_out_of_backdrop(x, anchor)) cutouts_.push_back(static_cast<std::int32_t>(x));
        continue;
      }
      // Translucent draws in front of x are worked around: where they meet x it is played in
      // its own turn, elsewhere ahead. Worth it only for what covers a good part of the screen.
      const bool large = (bx.x1 - bx.x0) * (bx.y1 - bx.y0) >= k_split_area;
      const std::size_t zones_before = zones_.size();
      bool free = true;
      for (long d = anchor; d < x && free; ++d) {
        // A split draw still plays in its own turn inside the zones.
        const screen_bounds& early = bounds_[static_cast<std::size_t>(d)];
        if ((early.hoisted && !early.split) || may_pass(x, d)) continue;
        const screen_bounds& bd = bounds_of(d);
        free = large && !bd.opaque && !bd.everywhere && zones_.size() < k_max_zones;
        if (free)
          zones_.push_back({std::max(bx.x0, bd.x0), std::max(bx.y0, bd.y0), std::min(bx.x1, bd.x1),
                            std::min(bx.y1, bd.y1)});
      }
      if (!free) {
        zones_.resize(zones_before);
        if (cut_out_of_backdrop(x, anchor)) cutouts_.push_back(static_cast<std::int32_t>(x));
        continue;
      }
      bx.hoisted = true;
      bx.split = zones_.size() > zones_before;
      stats_.split += bx.split;
      play_next(x, bx.split ? zone_test::outside : zone_test::none);
    }
    stats_.hoisted += static_cast<long>(order_.size()) - anchor;
  }
  for (long i = std::max(anchor, 0L); i < n; ++i) {
    const screen_bounds& b = bounds_[static_cast<std::size_t>(i)];
    if (!b.hoisted)
      play_next(i, zone_test::none);
    else if (b.split)
      play_next(i, zone_test::inside);
  }
}

// The zones where split draws keep their own turn, then the places where the backdrop keeps
// being drawn under its cutouts, as quads in clip space at the end of the frame's stream, for
// play_frame to stamp into the stencil.
void gl_renderer::stream_zones() {
  zone_first_ = static_cast<GLint>(stream_vertices_.size());
  for (const std::vector<glm::vec4>* rects : {&zones_, &keeps_}) {
    for (const glm::vec4& z : *rects) {
      auto v = [](float x, float y) {
        return gl::vertex{x, y, 0, 0, 0, 1, 0, 0, 255, 255, 255, 255};
      };
      stream_vertices_.push_back(v(z.x, z.y));
      stream_vertices_.push_back(v(z.z, z.y));
      stream_vertices_.push_back(v(z.z, z.w));
      stream_vertices_.push_back(v(z.x, z.y));
      stream_vertices_.push_back(v(z.z, z.w));
      stream_vertices_.push_back(v(z.x, z.w));
    }
  }
}

}  // namespace sc
