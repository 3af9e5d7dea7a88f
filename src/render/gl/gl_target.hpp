// The offscreen frame every draw lands in: windows show it letterboxed, headless runs and
// screenshots read it back. Drawing goes to a multisampled copy that resolve() folds into the
// frame, so thin orbit bands and body edges stay smooth. A window that the frame fills exactly
// may be drawn into directly instead, sparing a software renderer the copy of every pixel.
#pragma once

#include <cstdint>
#include <vector>
#include "render/gl/gl_api.hpp"

namespace sc::gl {

class frame_target {
 public:
  frame_target() = default;
  frame_target(const frame_target&) = delete;
  frame_target& operator=(const frame_target&) = delete;
  ~frame_target();

  // (Re)creates the storage when the size changes; false if the driver refuses it.
  bool resize(int width, int height, int samples);
  // Draws go straight to the window's own buffers (which must have depth and stencil);
  // reading back then reads what the window shows.
  void use_window(int width, int height);
  bool is_window() const { return window_; }
  // Where draws go, and the resolved frame that is shown and read.
  GLuint draw_fbo() const { return ms_fbo_ != 0 ? ms_fbo_ : fbo_; }
  GLuint fbo() const { return fbo_; }
  void resolve() const;
  int width() const { return w_; }
  int height() const { return h_; }
  // RGB bytes, rows top first.
  bool read_rgb(std::vector<std::uint8_t>& out) const;

 private:
  void release();
  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  GLuint ms_fbo_ = 0, ms_colour_ = 0;
  int w_ = 0, h_ = 0, samples_ = 0;
  bool window_ = false;
};

}  // namespace sc::gl
