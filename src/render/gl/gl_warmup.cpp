#include <algorithm>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

#include "render/gl/gl_renderer.hpp"

namespace sc {

namespace {

constexpr GLenum k_completion_status = 0x91B1;  // KHR_parallel_shader_compile

bool driver_can_poll() {
#if defined(__EMSCRIPTEN__)
  return emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(),
                                           "KHR_parallel_shader_compile") == EM_TRUE;
#else
  return false;
#endif
}

}  // namespace

namespace gl {

std::uint64_t draw_state_key(const draw_command& c, stencil_use stencil, stencil_masks masks,
                             std::uint8_t texture_shape) {
  std::uint64_t k = c.program;  // below 4096
  k = k << 1 | c.blend;
  k = k << 1 | c.depth_test;
  k = k << 1 | c.depth_write;
  k = k << 1 | (c.cull || c.cull_hidden);
  k = k << 3 | (c.sampler & 7u);
  k = k << 3 | (c.mode & 7u);
  k = k << 1 | (c.vao == 0);
  k = k << 2 | static_cast<std::uint64_t>(stencil);
  // Without the test the driver ignores the masks.
  k = k << 16 | (stencil != stencil_use::off ? masks.value << 8 | masks.write : 0u);
  return k << 2 | (texture_shape & 3u);
}

}  // namespace gl

void gl_renderer::finish_in_flight() {
  gl::warmup_state& w = warmup_;
  if (w.in_flight < 0) return;
  std::int16_t& slot = program_of_key_[static_cast<std::size_t>(w.in_flight)];
  gl::program p;
  std::string error;
  if (slot >= 0) {
    glDeleteProgram(w.in_flight_id);
  } else if (gl::finish_program(w.in_flight_id, gl::shader_key::from_index(w.in_flight), p,
                                error)) {
    slot = static_cast<std::int16_t>(programs_.size());
    programs_.push_back(p);
  } else {
    slot = 0;  // as in program_for: the general variant stands in
  }
  w.in_flight = -1;
  w.in_flight_id = 0;
}

bool gl_renderer::ready_to_draw(const gl::draw_command& c) {
  gl::warmup_state& w = warmup_;
  const int index = c.program;
  if (index == w.in_flight && !rehearsing_) finish_in_flight();
  const gl::stencil_use stencil = stamping_       ? gl::stencil_use::stamped
                                  : stencil_ == 1 ? gl::stencil_use::tested
                                                  : gl::stencil_use::off;
  // The world's smaller frame has a format of its own, which the driver builds code for too.
  const std::uint64_t state =
      gl::draw_state_key(c, stencil, stencil_masks_, textures_->shape(c.texture)) |
      (world_scaled_ ? std::uint64_t{1} << 63 : 0u);
  const auto at = std::lower_bound(w.states.begin(), w.states.end(), state);
  const std::int16_t slot = program_of_key_[static_cast<std::size_t>(index)];
  // A rehearsed frame teaches the driver nothing with a state drawn before, and its vertices
  // and pixels would still be worked through: only what is new is drawn there.
  if (slot >= 0 && at != w.states.end() && *at == state) return !rehearsing_;
  if (slot >= 0 && w.drawn.size() <= static_cast<std::size_t>(slot))
    w.drawn.resize(programs_.size(), 0);
  const bool new_variant = slot < 0 || w.drawn[static_cast<std::size_t>(slot)] == 0;
  if (!rehearsing_) {
    // The variant is built by program_for if need be: on first use.
    lazy_programs_ += prepared_ && new_variant;
    if (slot >= 0) {
      w.drawn[static_cast<std::size_t>(slot)] = 1;
      w.states.insert(at, state);
      ++w.new_states;
    }
    return true;
  }
  if (slot >= 0) {
    if (w.frame != frame_serial_) {
      w.frame = frame_serial_;
      w.work = 0;
    }
    const int work = new_variant ? 2 : 1;
    if (w.work + work <= gl::k_driver_work_per_rehearsed_frame) {
      w.work += work;
      w.drawn[static_cast<std::size_t>(slot)] = 1;
      w.states.insert(at, state);
      ++w.new_states;
      return true;
    }
  } else if (index != w.in_flight &&
             std::find(w.pending.begin(), w.pending.end(), index) == w.pending.end()) {
    w.pending.push_back(index);
  }
  if (std::none_of(w.kept.begin(), w.kept.end(),
                   [&](const gl::kept_draw& k) { return k.state == state; })) {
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
    k.state = state;
    k.stencil = stencil;
    k.masks = stencil_masks_;
  }
  return false;
}

gl::build_step gl_renderer::build_pending_program(bool may_wait) {
  gl::warmup_state& w = warmup_;
  if (w.in_flight >= 0) {
    if (w.can_poll < 0) w.can_poll = driver_can_poll() ? 1 : 0;
    if (may_wait && w.can_poll == 1) {
      GLint done = 0;
      glGetProgramiv(w.in_flight_id, k_completion_status, &done);
      if (done == 0) return gl::build_step::waiting;
    }
    finish_in_flight();
    return gl::build_step::built;
  }
  while (!w.pending.empty()) {
    const int index = w.pending.front();
    w.pending.pop_front();
    if (program_of_key_[static_cast<std::size_t>(index)] >= 0) continue;
    const gl::shader_key key = gl::shader_key::from_index(index);
    const GLuint id = gl::start_program(key, signatures_[static_cast<std::size_t>(key.lights)]);
    if (id == 0) {
      program_for(index);  // says no the usual way
      return gl::build_step::built;
    }
    w.in_flight = index;
    w.in_flight_id = id;
    return gl::build_step::started;
  }
  return gl::build_step::none;
}

bool gl_renderer::play_kept_draw() {
  gl::warmup_state& w = warmup_;
  while (!w.kept.empty()) {
    gl::kept_draw k = std::move(w.kept.front());
    w.kept.pop_front();
    if (std::binary_search(w.states.begin(), w.states.end(), k.state)) continue;
    if (k.command.vao == 0 && k.stream.empty()) continue;
    // A frame of its own, one pixel written, outside the game's frames, with the stencil used
    // as it was where the draw was met.
    const bool rasterising = rasterising_, rehearsing = rehearsing_;
    rasterising_ = rehearsing_ = true;
    begin_frame();
    vao_known_ = texture_known_ = program_known_ = false;
    spaces_.push_back(k.space);
    light_sets_.push_back(k.lights);
    GLint base = 0;
    if (!k.stream.empty()) {
      bind_vao(stream_->vao());
      base = stream_->upload(k.stream);
    }
    switch (k.stencil) {
      case gl::stencil_use::stamped:
        stamp_stencil(k.command, k.masks.write, base);
        break;
      case gl::stencil_use::tested:
        set_capability(GL_STENCIL_TEST, true, stencil_);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        set_stencil_write_mask(k.masks.write);
        set_stencil_func(GL_EQUAL, 0, k.masks.value);
        play(k.command, base);
        break;
      case gl::stencil_use::off:
        set_capability(GL_STENCIL_TEST, false, stencil_);
        play(k.command, base);
        break;
    }
    set_capability(GL_STENCIL_TEST, false, stencil_);
    set_stencil_write_mask(0xff);
    spaces_.clear();
    light_sets_.clear();
    ++frame_serial_;
    in_frame_ = false;
    glDisable(GL_SCISSOR_TEST);
    glFlush();
    rasterising_ = rasterising;
    rehearsing_ = rehearsing;
    return true;
  }
  return false;
}

int gl_renderer::key_index(const gl::early_variant& v) const {
  gl::shader_key key = v.key;
  if (key.lit) {
    const auto at = std::find(signatures_.begin() + 1, signatures_.end(), v.lights);
    if (at == signatures_.end()) return -1;
    key.lights = static_cast<int>(at - signatures_.begin());
  }
  return key.index();
}

void gl_renderer::build_now(std::span<const gl::early_variant> variants) {
  std::vector<std::pair<int, GLuint>> started;
  for (const gl::early_variant& v : variants) {
    // The signature takes the place the game's light sets will find it in.
    if (v.key.lit && key_index(v) < 0 &&
        signatures_.size() < static_cast<std::size_t>(gl::k_light_signatures))
      signatures_.push_back(v.lights);
    const int index = key_index(v);
    if (index < 0 || program_of_key_[static_cast<std::size_t>(index)] >= 0) continue;
    const gl::shader_key key = gl::shader_key::from_index(index);
    const GLuint id = gl::start_program(key, signatures_[static_cast<std::size_t>(key.lights)]);
    if (id != 0) started.emplace_back(index, id);  // else built on first use, and said no to there
  }
  for (const auto& [index, id] : started) {
    gl::program p;
    std::string error;
    if (!gl::finish_program(id, gl::shader_key::from_index(index), p, error)) continue;
    program_of_key_[static_cast<std::size_t>(index)] = static_cast<std::int16_t>(programs_.size());
    programs_.push_back(p);
  }
}

bool gl_renderer::built(const gl::early_variant& v) const {
  const int index = key_index(v);
  return index >= 0 && program_of_key_[static_cast<std::size_t>(index)] > 0;
}

bool gl_renderer::drawn(const gl::early_variant& v) const {
  const int index = key_index(v);
  if (index < 0) return false;
  const std::int16_t slot = program_of_key_[static_cast<std::size_t>(index)];
  return slot > 0 && static_cast<std::size_t>(slot) < warmup_.drawn.size() &&
         warmup_.drawn[static_cast<std::size_t>(slot)] != 0;
}

}  // namespace sc
