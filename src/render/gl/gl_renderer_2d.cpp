// The 2D half of the GL backend: images, backgrounds, text and health bars, streamed as
// quads in the space that the pass and projection give (see current_space).
#include <algorithm>
#include <cmath>

#include "render/gl/gl_renderer.hpp"
#include "render/shaping/shaper.hpp"

namespace sc {

namespace {

glm::u8vec4 to_u8(rgb c, double alpha) {
  const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  return {c.r, c.g, c.b, a};
}

// Scale, then turn counter-clockwise as seen on a y-down screen, then move to the anchor.
struct placement_2d {
  double x, y, xs, ys, c, s;
  placement_2d(double x_, double y_, double xs_, double ys_, double angle_deg)
      : x(x_), y(y_), xs(xs_), ys(ys_) {
    const double r = angle_deg * 3.14159265358979323846 / 180.0;
    c = std::cos(r);
    s = std::sin(r);
  }
  glm::dvec2 operator()(double lx, double ly) const {
    const double px = lx * xs, py = ly * ys;
    return {x + px * c + py * s, y - px * s + py * c};
  }
};

// Cells are drawn only where filtering reads no mipmap level past the first one, whose texels
// each mix two by two of the image's: from half a pixel per texel up (see gl_textures.cpp).
constexpr double k_min_pixels_per_texel = 0.55;
// From one pixel per texel up every lookup magnifies (drawn at its size, the driver's level of
// detail comes out a rounding error either side of the first level, which then weighs nothing).
constexpr double k_magnifying_pixels_per_texel = 0.999;

}  // namespace

void gl_renderer::push_quad(const glm::dvec2 (&p)[4], float u0, float v0, float u1, float v1,
                            glm::u8vec4 c) {
  auto vtx = [&](const glm::dvec2& q, float u, float v) {
    return gl::vertex{
        static_cast<float>(q.x), static_cast<float>(q.y), 0, 0, 0, 1, u, v, c.r, c.g, c.b, c.a};
  };
  // p runs top-left, top-right, bottom-right, bottom-left.
  stream_vertices_.push_back(vtx(p[0], u0, v0));
  stream_vertices_.push_back(vtx(p[1], u1, v0));
  stream_vertices_.push_back(vtx(p[2], u1, v1));
  stream_vertices_.push_back(vtx(p[0], u0, v0));
  stream_vertices_.push_back(vtx(p[2], u1, v1));
  stream_vertices_.push_back(vtx(p[3], u0, v1));
}

// An image frame from local corner `origin` of `size`, placed by scale and angle at `anchor`. Drawn
// over the cells that show only, and opaque cells without blending, when that cannot change a
// pixel: blending on, no turn, and not shrunk to less than half.
void gl_renderer::textured_quad(const gl::texture_frame& tf, draw_setup d, const glm::dvec2& anchor,
                                const glm::dvec2& origin, const glm::dvec2& size, double xscale,
                                double yscale, double angle, glm::u8vec4 colour) {
  const placement_2d at(anchor.x, anchor.y, xscale, yscale, angle);
  std::uint16_t space_index = 0;
  const space& sp = current_space(false, space_index);
  const gl::cell_grid& g = tf.cells;
  // A turn keeps the texel size only where both screen directions have the same scale.
  const double px_per_texel_x = g.width > 0 ? std::abs(size.x / g.width * xscale) * sp.px_per_x : 0;
  const double px_per_texel_y =
      g.height > 0 ? std::abs(size.y / g.height * yscale) * sp.px_per_y : 0;
  d.magnified = fast_ && px_per_texel_x >= k_magnifying_pixels_per_texel &&
                px_per_texel_y >= k_magnifying_pixels_per_texel &&
                (angle == 0 || std::abs(sp.px_per_x - sp.px_per_y) < 1e-9);
  const bool cells =
      fast_ && g.useful() && state_.blending && angle == 0 &&
      (pass() == render_pass::gui || state_.projection.type != projection_kind::orthographic ||
       state_.projection.angle == 0) &&
      px_per_texel_x >= k_min_pixels_per_texel && px_per_texel_y >= k_min_pixels_per_texel;
  if (!cells) {
    const double l = origin.x, t = origin.y, r = l + size.x, b = t + size.y;
    const glm::dvec2 corners[4] = {at(l, t), at(r, t), at(r, b), at(l, b)};
    const std::size_t first = stream_vertices_.size();
    push_quad(corners, 0, 0, 1, 1, colour);
    stream_draw(GL_TRIANGLES, d, first, tf.min_alpha / 255.0);
    return;
  }
  // Corners come from texel positions through one formula, so neighbouring cells share
  // their edges exactly.
  auto corner_x = [&](int cx) { return std::min(cx * g.cell, g.width); };
  auto corner_y = [&](int cy) { return std::min(cy * g.cell, g.height); };
  auto emit = [&](const gl::cell_rect& r) {
    const int tx0 = corner_x(r.x0), tx1 = corner_x(r.x1), ty0 = corner_y(r.y0),
              ty1 = corner_y(r.y1);
    const double fx0 = double(tx0) / g.width, fx1 = double(tx1) / g.width;
    const double fy0 = double(ty0) / g.height, fy1 = double(ty1) / g.height;
    const double l = origin.x + size.x * fx0, r_ = origin.x + size.x * fx1;
    const double t = origin.y + size.y * fy0, b = origin.y + size.y * fy1;
    const glm::dvec2 corners[4] = {at(l, t), at(r_, t), at(r_, b), at(l, b)};
    push_quad(corners, float(fx0), float(fy0), float(fx1), float(fy1), colour);
  };
  const bool opaque = colour.a == 255;
  bool occludes = false;
  if (opaque && g.opaque_cells > 0) {
    // The opaque cells may hide what the frame drew before, if this draw is sure to land
    // there: with the depth test on, no depth but flat 2D's may lie in its way.
    const bool world = pass() == render_pass::world;
    const bool depth_test = world && state_.mode_3d && state_.depth_test;
    const bool clears_first = world && perspective_since_clear_;
    const bool uneven = uneven_depth_since_clear_ && !clears_first;
    const bool wrote_depth = depth_written_since_clear_ && !clears_first;
    const std::size_t first = stream_vertices_.size();
    for (const gl::cell_rect& r : tf.rects)
      if (r.kind == gl::cell_kind::opaque) emit(r);
    stream_draw(GL_TRIANGLES, d, first, 1.0);
    const double texel_px = px_per_texel_x * px_per_texel_y;
    const auto pixels =
        static_cast<long>(static_cast<double>(g.opaque_cells) * g.cell * g.cell * texel_px);
    if ((!depth_test || !uneven) && pixels > occluder_.pixels) {
      occluder_.command = static_cast<long>(commands_.size()) - 1;
      occluder_.pixels = pixels;
      occludes = true;
      occluder_.needs_no_later_depth = !depth_test && wrote_depth;
    }
  }
  const std::size_t first = stream_vertices_.size();
  for (const gl::cell_rect& r : tf.rects)
    if (r.kind == gl::cell_kind::mixed || (!opaque && r.kind == gl::cell_kind::opaque)) emit(r);
  stream_draw(GL_TRIANGLES, d, first, tf.min_alpha / 255.0);
  if (occludes) occluder_.through = static_cast<long>(commands_.size());
}

void gl_renderer::image(const sprite_info& spr, double frame, double x, double y, double xscale,
                        double yscale, double angle, rgb blend, double alpha) {
  if (!rasterising_) return;
  const gl::texture_frame& tf = textures_->frame_info(spr, static_cast<long>(std::floor(frame)));
  draw_setup d;
  d.three_d = false;
  d.texture = tf.id;
  d.repeat = false;
  d.linear = state_.filtering;
  textured_quad(tf, d, {x, y}, {-spr.xorigin, -spr.yorigin}, {spr.width, spr.height}, xscale,
                yscale, angle, to_u8(blend, alpha));
}

void gl_renderer::background(const sprite_info& spr, double x, double y, double xscale,
                             double yscale, rgb blend, double alpha) {
  if (!rasterising_) return;
  const gl::texture_frame& tf = textures_->frame_info(spr, 0);
  draw_setup d;
  d.three_d = false;
  d.texture = tf.id;
  d.repeat = false;
  d.linear = state_.filtering;
  textured_quad(tf, d, {x, y}, {0, 0}, {spr.width, spr.height}, xscale, yscale, 0,
                to_u8(blend, alpha));
}

void gl_renderer::text(double x, double y, std::string_view s, double xscale, double yscale,
                       double angle, double separation, double wrap_width) {
  if (!rasterising_) return;
  if (state_.font == nullptr) return;
  if (shaped_text(x, y, s, xscale, yscale, angle, separation, wrap_width)) return;
  const gl::loaded_font* lf = textures_->font(*state_.font);
  if (lf == nullptr) return;
  const font_face& face = lf->face;
  layout_text(face, s, separation, wrap_width, layout_);
  const placement_2d at(x, y, xscale, yscale, angle);
  const glm::u8vec4 colour = to_u8(state_.colour, state_.alpha);
  const double top = valign_offset(state_.text_valign, layout_.height);
  const std::size_t first = stream_vertices_.size();
  for (std::size_t n = 0; n < layout_.lines.size(); ++n) {
    const text_line& line = layout_.lines[n];
    double pen = halign_offset(state_.text_halign, line.width);
    const double baseline = top + static_cast<double>(n) * layout_.separation + face.ascender();
    for (std::size_t i = line.begin; i < line.end;) {
      const font_glyph* g = face.find(next_codepoint(s, i));
      if (g == nullptr) continue;
      if (g->x1 > g->x0 && g->y1 > g->y0) {
        const double l = pen + g->x0, r = pen + g->x1;
        const double t = baseline + g->y0, b = baseline + g->y1;
        const glm::dvec2 corners[4] = {at(l, t), at(r, t), at(r, b), at(l, b)};
        push_quad(corners, g->u0, g->v0, g->u1, g->v1, colour);
      }
      pen += g->advance;
    }
  }
  draw_setup d;
  d.three_d = false;
  d.texture = lf->texture;
  d.glyphs = true;
  d.repeat = false;
  d.linear = true;  // glyphs are rasterised oversampled and always drawn filtered
  stream_draw(GL_TRIANGLES, d, first, 0.0);
}

// The plate behind a text: its lines' box (in the text's own units) placed as the text is,
// grown by `margin` pixels, in the current colour.
void gl_renderer::plate_quad(double x, double y, double xscale, double yscale, double left,
                             double right, double top, double bottom, double margin) {
  const placement_2d at(x, y, xscale, yscale, 0);
  const glm::dvec2 tl = at(left, top), br = at(right, bottom);
  const glm::dvec2 corners[4] = {{tl.x - margin, tl.y - margin},
                                 {br.x + margin, tl.y - margin},
                                 {br.x + margin, br.y + margin},
                                 {tl.x - margin, br.y + margin}};
  const std::size_t first = stream_vertices_.size();
  push_quad(corners, 0, 0, 1, 1, to_u8(state_.colour, state_.alpha));
  draw_setup d;
  d.three_d = false;
  d.texture = textures_->white();
  d.textured = false;
  d.repeat = false;
  stream_draw(GL_TRIANGLES, d, first, 1.0);
}

void gl_renderer::text_plate(double x, double y, std::string_view s, double xscale, double yscale,
                             double separation, double wrap_width, double margin) {
  if (!rasterising_ || state_.font == nullptr) return;
  if (shaped_plate(x, y, s, xscale, yscale, separation, wrap_width, margin)) return;
  const gl::loaded_font* lf = textures_->font(*state_.font);
  if (lf == nullptr) return;
  layout_text(lf->face, s, separation, wrap_width, layout_);
  if (layout_.lines.empty()) return;
  // The same offsets text() gives each line, so the plate lies under the glyphs exactly; a
  // closing line break adds an empty line that nothing is drawn on.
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
  plate_quad(x, y, xscale, yscale, left, right, top, bottom, margin);
}

namespace {

// Where a shaped line starts: right-to-left text with a box to fill keeps to its right edge
// when the caller asked for the left.
double shaped_line_left(halign h, bool rtl, double line_width, double wrap_width) {
  if (rtl && h == halign::left && wrap_width > 0) return wrap_width - line_width;
  return halign_offset(h, line_width);
}

}  // namespace

bool gl_renderer::shaped_text(double x, double y, std::string_view s, double xscale, double yscale,
                              double angle, double separation, double wrap_width) {
  shaper& sh = text_shaper();
  if (!sh.loaded()) return false;
  const gl::shaped_atlas* atlas = textures_->shaped(sh);
  const gl::loaded_font* lf = textures_->font(*state_.font);
  if (atlas == nullptr || lf == nullptr) return false;
  const shaped_block& b = sh.layout(s, wrap_width);
  // The game font's line metrics, so every box keeps the rows it was laid out for.
  const double sep = separation < 0 ? lf->face.line_height() : separation;
  const double top = valign_offset(state_.text_valign, sep * static_cast<double>(b.lines.size()));
  const placement_2d at(x, y, xscale, yscale, angle);
  const glm::u8vec4 colour = to_u8(state_.colour, state_.alpha);
  const std::size_t first = stream_vertices_.size();
  for (std::size_t n = 0; n < b.lines.size(); ++n) {
    const shaped_line& line = b.lines[n];
    const double left =
        shaped_line_left(state_.text_halign, line.right_to_left, line.width, wrap_width);
    const double baseline = top + static_cast<double>(n) * sep + lf->face.ascender();
    for (std::uint32_t i = line.first; i < line.first + line.count; ++i) {
      const shaped_glyph& sg = b.glyphs[i];
      const font_glyph* g = atlas->find(sg.font, sg.glyph);
      if (g == nullptr || !(g->x1 > g->x0 && g->y1 > g->y0)) continue;
      const double l = left + sg.x + g->x0, r = left + sg.x + g->x1;
      const double t = baseline + sg.y + g->y0, btm = baseline + sg.y + g->y1;
      const glm::dvec2 corners[4] = {at(l, t), at(r, t), at(r, btm), at(l, btm)};
      push_quad(corners, g->u0, g->v0, g->u1, g->v1, colour);
    }
  }
  draw_setup d;
  d.three_d = false;
  d.texture = atlas->texture;
  d.glyphs = true;
  d.repeat = false;
  d.linear = true;
  stream_draw(GL_TRIANGLES, d, first, 0.0);
  return true;
}

bool gl_renderer::shaped_plate(double x, double y, std::string_view s, double xscale, double yscale,
                               double separation, double wrap_width, double margin) {
  shaper& sh = text_shaper();
  if (!sh.loaded()) return false;
  const gl::loaded_font* lf = textures_->font(*state_.font);
  if (lf == nullptr) return true;
  const shaped_block& b = sh.layout(s, wrap_width);
  if (b.lines.empty()) return true;
  std::size_t shown = b.lines.size();
  while (shown > 1 && b.lines[shown - 1].count == 0) --shown;
  double left = 0, right = 0;
  for (std::size_t n = 0; n < shown; ++n) {
    const double w = b.lines[n].width;
    const double l = shaped_line_left(state_.text_halign, b.lines[n].right_to_left, w, wrap_width);
    left = n == 0 ? l : std::min(left, l);
    right = n == 0 ? l + w : std::max(right, l + w);
  }
  const double sep = separation < 0 ? lf->face.line_height() : separation;
  const double top = valign_offset(state_.text_valign, sep * static_cast<double>(b.lines.size()));
  const double bottom = top + sep * static_cast<double>(shown);
  plate_quad(x, y, xscale, yscale, left, right, top, bottom, margin);
  return true;
}

void gl_renderer::healthbar(double x1, double y1, double x2, double y2, double amount, rgb back,
                            rgb min_c, rgb max_c, bool show_back, bool show_border) {
  if (!rasterising_) return;
  amount = std::clamp(amount, 0.0, 100.0);
  const double a = state_.alpha;
  const std::size_t first = stream_vertices_.size();
  auto rect = [&](double l, double t, double r, double b, rgb c) {
    const glm::dvec2 corners[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
    push_quad(corners, 0, 0, 1, 1, to_u8(c, a));
  };
  if (show_back) rect(x1, y1, x2, y2, back);
  rect(x1, y1, x1 + (x2 - x1) * amount / 100.0, y2, merge(min_c, max_c, amount / 100.0));
  if (show_border) {
    rect(x1, y1, x2, y1 + 1, colours::black);
    rect(x1, y2 - 1, x2, y2, colours::black);
    rect(x1, y1 + 1, x1 + 1, y2 - 1, colours::black);
    rect(x2 - 1, y1 + 1, x2, y2 - 1, colours::black);
  }
  draw_setup d;
  d.three_d = false;
  d.texture = textures_->white();
  d.textured = false;
  d.repeat = false;
  stream_draw(GL_TRIANGLES, d, first, 1.0);
}

}  // namespace sc
