#include <algorithm>

#include "render/gl/gl_renderer.hpp"

namespace sc {

bool gl_renderer::ready_to_draw(const gl::draw_command& c) {
  gl::warmup_state& w = warmup_;
  const int index = c.program;
  const std::int16_t slot = program_of_key_[static_cast<std::size_t>(index)];
  if (slot >= 0) {
    const auto s = static_cast<std::size_t>(slot);
    if (w.drawn.size() <= s) w.drawn.resize(programs_.size(), 0);
    if (w.drawn[s] != 0) return true;
  }
  if (!rehearsing_) {
    // Built by program_for if need be: on first use.
    lazy_programs_ += prepared_;
    if (slot >= 0) w.drawn[static_cast<std::size_t>(slot)] = 1;
    return true;
  }
  if (slot >= 0) {
    if (w.frame != frame_serial_) {
      w.frame = frame_serial_;
      w.first_draws = 0;
    }
    if (w.first_draws < gl::k_first_draws_per_rehearsed_frame) {
      ++w.first_draws;
      w.drawn[static_cast<std::size_t>(slot)] = 1;
      return true;
    }
  } else if (std::find(w.pending.begin(), w.pending.end(), index) == w.pending.end()) {
    w.pending.push_back(index);
  }
  if (std::none_of(w.kept.begin(), w.kept.end(),
                   [&](const gl::kept_draw& k) { return k.command.program == c.program; })) {
    gl::kept_draw& k = w.kept.emplace_back();
    k.command = c;
    if (c.vao == 0 && c.first >= 0 &&
        static_cast<std::size_t>(c.first + c.count) <= stream_vertices_.size()) {
      const auto from = stream_vertices_.begin() + c.first;
      k.stream.assign(from, from + c.count);
    }
    k.command.first = 0;
    k.space = spaces_[c.space];
    k.command.space = 0;
    if (c.lights < light_sets_.size()) k.lights = light_sets_[c.lights];
    k.command.lights = 0;
  }
  return false;
}

bool gl_renderer::build_pending_program() {
  while (!warmup_.pending.empty()) {
    const int index = warmup_.pending.front();
    warmup_.pending.pop_front();
    if (program_of_key_[static_cast<std::size_t>(index)] >= 0) continue;
    program_for(index);
    return true;
  }
  return false;
}

bool gl_renderer::play_kept_draw() {
  gl::warmup_state& w = warmup_;
  while (!w.kept.empty()) {
    gl::kept_draw k = std::move(w.kept.front());
    w.kept.pop_front();
    const std::int16_t slot = program_of_key_[k.command.program];
    if (slot >= 0 && static_cast<std::size_t>(slot) < w.drawn.size() &&
        w.drawn[static_cast<std::size_t>(slot)] != 0)
      continue;
    if (k.command.vao == 0 && k.stream.empty()) continue;
    // A frame of its own, one pixel written, outside the game's frames.
    const bool rasterising = rasterising_, rehearsing = rehearsing_;
    rasterising_ = rehearsing_ = true;
    begin_frame();
    stream_vertices_.assign(k.stream.begin(), k.stream.end());
    spaces_.push_back(k.space);
    light_sets_.push_back(k.lights);
    commands_.push_back(k.command);
    end_frame();
    rasterising_ = rasterising;
    rehearsing_ = rehearsing;
    return true;
  }
  return false;
}

}  // namespace sc
