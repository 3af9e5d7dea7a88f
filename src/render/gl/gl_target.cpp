#include "render/gl/gl_target.hpp"

#include <algorithm>

namespace sc::gl {

frame_target::~frame_target() {
  release();
}

void frame_target::release() {
  for (GLuint* f : {&fbo_, &ms_fbo_})
    if (*f != 0) glDeleteFramebuffers(1, f);
  for (GLuint* r : {&colour_, &ms_colour_, &depth_})
    if (*r != 0) glDeleteRenderbuffers(1, r);
  fbo_ = ms_fbo_ = colour_ = ms_colour_ = depth_ = 0;
  w_ = h_ = samples_ = 0;
  window_ = false;
}

void frame_target::use_window(int width, int height) {
  release();
  window_ = true;
  w_ = std::max(width, 1);
  h_ = std::max(height, 1);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w_, h_);
}

bool frame_target::resize(int width, int height, int samples) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  GLint max_samples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
  samples = std::clamp(samples, 0, static_cast<int>(max_samples));
  if (samples == 1) samples = 0;
  if (fbo_ != 0 && width == w_ && height == h_ && samples == samples_) return true;
  release();
  auto storage = [&](GLuint& rb, GLenum format, int n) {
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (n > 0)
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, format, width, height);
    else
      glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  };
  auto complete = [] {
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  };
  // Depth is needed only where draws land.
  storage(colour_, GL_RGBA8, 0);
  storage(depth_, GL_DEPTH24_STENCIL8, samples);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  if (samples == 0)
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = complete();
  if (ok && samples > 0) {
    storage(ms_colour_, GL_RGBA8, samples);
    glGenFramebuffers(1, &ms_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, ms_fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, ms_colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    ok = complete();
  }
  if (!ok) {
    release();
    return false;
  }
  w_ = width;
  h_ = height;
  samples_ = samples;
  glViewport(0, 0, w_, h_);
  glClearColor(0, 0, 0, 1);
  for (GLuint f : {fbo_, ms_fbo_}) {
    if (f == 0) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    glClear(GL_COLOR_BUFFER_BIT | (f == draw_fbo() ? GL_DEPTH_BUFFER_BIT : 0));
  }
  return true;
}

void frame_target::resolve() const {
  if (ms_fbo_ == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, ms_fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, ms_fbo_);
}

bool frame_target::read_rgb(std::vector<std::uint8_t>& out) const {
  if (fbo_ == 0 && !window_) return false;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w_) * h_ * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  // In the window, pictures are taken of the frame last shown, after its swap, from the back
  // buffer: software renderers, the only ones drawing there, swap by copying and keep it.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  out.resize(static_cast<std::size_t>(w_) * h_ * 3);
  // GL rows run bottom to top.
  for (int y = 0; y < h_; ++y) {
    const std::uint8_t* src = &rgba[static_cast<std::size_t>(h_ - 1 - y) * w_ * 4];
    std::uint8_t* dst = &out[static_cast<std::size_t>(y) * w_ * 3];
    for (int x = 0; x < w_; ++x) {
      dst[x * 3 + 0] = src[x * 4 + 0];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 2];
    }
  }
  return true;
}

}  // namespace sc::gl
