#include "render/record/record_renderer.hpp"

namespace sc {

draw_call& record_renderer::push(draw_op op, texture_ref tex) {
  draw_call& c = calls_.emplace_back();
  c.op = op;
  c.pass = pass();
  c.state = state_;
  if (tex.sprite != nullptr) {
    c.texture = tex.sprite->name;
    c.frame = tex.frame;
  }
  return c;
}

void record_renderer::begin_frame() {
  if (per_frame_) calls_.clear();
}

void record_renderer::ellipsoid(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex,
                                double hrepeat, double vrepeat, int steps) {
  if (!keep_) return;
  draw_call& c = push(draw_op::ellipsoid, tex);
  c.a = a;
  c.b = b;
  c.hrepeat = hrepeat;
  c.vrepeat = vrepeat;
  c.steps = steps;
}

void record_renderer::cylinder(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex,
                               double hrepeat, double vrepeat, int steps) {
  if (!keep_) return;
  draw_call& c = push(draw_op::cylinder, tex);
  c.a = a;
  c.b = b;
  c.hrepeat = hrepeat;
  c.vrepeat = vrepeat;
  c.steps = steps;
}

void record_renderer::wall(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex,
                           double hrepeat, double vrepeat) {
  if (!keep_) return;
  draw_call& c = push(draw_op::wall, tex);
  c.a = a;
  c.b = b;
  c.hrepeat = hrepeat;
  c.vrepeat = vrepeat;
}

void record_renderer::floor(const glm::dvec3& a, const glm::dvec3& b, texture_ref tex,
                            double hrepeat, double vrepeat) {
  if (!keep_) return;
  draw_call& c = push(draw_op::floor, tex);
  c.a = a;
  c.b = b;
  c.hrepeat = hrepeat;
  c.vrepeat = vrepeat;
}

void record_renderer::strip_begin(texture_ref tex) {
  open_strip_ = true;
  if (!keep_) return;
  push(draw_op::strip, tex);
}

void record_renderer::strip_vertex(const glm::dvec3& p, double u, double v) {
  if (!keep_ || !open_strip_ || calls_.empty()) return;
  calls_.back().vertices.push_back({p, u, v, state_.colour, state_.alpha});
}

void record_renderer::strip_end() {
  open_strip_ = false;
}

void record_renderer::image(const sprite_info& spr, double frame, double x, double y, double xscale,
                            double yscale, double angle, rgb blend, double alpha) {
  if (!keep_) return;
  const int frames = spr.frames > 0 ? spr.frames : 1;
  long f = static_cast<long>(frame);
  f %= frames;
  if (f < 0) f += frames;
  draw_call& c = push(draw_op::image, {&spr, static_cast<int>(f)});
  c.a = {x, y, 0};
  c.xscale = xscale;
  c.yscale = yscale;
  c.angle = angle;
  c.blend = blend;
  c.alpha = alpha;
}

void record_renderer::background(const sprite_info& spr, double x, double y, double xscale,
                                 double yscale, rgb blend, double alpha) {
  if (!keep_) return;
  draw_call& c = push(draw_op::background, {&spr, 0});
  c.a = {x, y, 0};
  c.xscale = xscale;
  c.yscale = yscale;
  c.blend = blend;
  c.alpha = alpha;
}

void record_renderer::text(double x, double y, std::string_view s, double xscale, double yscale,
                           double angle, double separation, double wrap_width) {
  if (!keep_) return;
  draw_call& c = push(draw_op::text, {});
  c.a = {x, y, 0};
  c.text = s;
  c.xscale = xscale;
  c.yscale = yscale;
  c.angle = angle;
  c.separation = separation;
  c.wrap_width = wrap_width;
  c.alpha = state_.alpha;
  c.blend = state_.colour;
}

void record_renderer::healthbar(double x1, double y1, double x2, double y2, double amount, rgb back,
                                rgb min_c, rgb max_c, bool, bool) {
  if (!keep_) return;
  draw_call& c = push(draw_op::healthbar, {});
  c.a = {x1, y1, 0};
  c.b = {x2, y2, 0};
  c.xscale = amount;
  c.blend = merge(min_c, max_c, amount / 100.0);
  (void)back;
}

void record_renderer::text_plate(double x, double y, std::string_view s, double xscale,
                                 double yscale, double separation, double wrap_width,
                                 double margin) {
  if (!keep_) return;
  draw_call& c = push(draw_op::plate, {});
  c.a = {x, y, 0};
  c.b = {margin, 0, 0};
  c.text = std::string(s);
  c.xscale = xscale;
  c.yscale = yscale;
  c.separation = separation;
  c.wrap_width = wrap_width;
}

}  // namespace sc
