// The game's window and GL context: a resizable SDL window showing the 1280x800 screen
// letterboxed (black bars) at any size and pixel density, or, headless, an offscreen context
// with no display at all. Either way the GL renderer draws into an offscreen frame that
// present() shows and save_png() writes.
#pragma once

#include <SDL2/SDL.h>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "app/desktop/letterbox.hpp"
#include "render/gl/gl_renderer.hpp"

namespace sc {

struct window_options {
  bool headless = false;
  int width = 1280, height = 800;  // window size in points, or the offscreen frame in pixels
  bool fullscreen = false;         // desktop fullscreen
  std::string title = "Solar Cockpit";
  // Multisampling of the frame: 0 draws it aliased; below 0 picks 4 on graphics hardware
  // and none on software rasterisers, where it would cost several times the frame.
  int samples = -1;
  // Headless only: make the context with EGL directly instead of trying SDL's offscreen
  // driver first (the path taken anyway when that driver cannot give a GL 3.3 context).
  bool direct_egl = false;
};

class game_window {
 public:
  // Null with a message in `error` when no window or no GL 3.3 core context can be had.
  static std::unique_ptr<game_window> open(const window_options& options,
                                           const std::string& content_dir, std::string& error);
  ~game_window();
  game_window(const game_window&) = delete;
  game_window& operator=(const game_window&) = delete;

  renderer& gfx();
  gl_renderer& gl();
  // Where the renderer's diagnostics (missing textures or fonts) go; stderr until set.
  void set_debug_sink(gl::debug_sink sink);

  // Shows the last rendered frame (windowed); headless it only finishes the GL work.
  void present();
  // Writes the last rendered frame as PNG, atomically; false (and the reason) when it cannot be
  // read or written.
  bool save_png(const std::string& path, std::string& why);
  // Maps window coordinates (SDL mouse or finger positions in points) to the 1280x800
  // screen; points on the black bars map outside 0..1280 x 0..800.
  glm::dvec2 to_screen(double wx, double wy) const;
  // Call on SDL_WINDOWEVENT_SIZE_CHANGED (and display changes): refits the frame.
  void handle_resize();
  // Refits the frame when the drawable's size differs from the one it was fitted to. Without
  // a window manager a change of size or mode may come with no event at all.
  void sync_size();
  // Refits the frame when the game has asked to fill the window, or to letterbox it again,
  // since it was last fitted. Call before every step.
  void follow_fill();
  // Desktop fullscreen on or off; false when the system refuses (the window stays as it was).
  bool set_fullscreen(bool on);
  bool fullscreen() const;
  // Makes this window's GL context the current one (needed only when several are open).
  void make_current();
  SDL_Window* sdl() { return window_; }
  bool headless() const { return headless_; }
  // The frame is drawn multisampled (graphics hardware; never on a software rasteriser).
  bool multisampled() const { return multisampled_; }

 private:
  game_window() = default;
  bool open_sdl(const window_options& options, std::string& error);
  bool open_egl(std::string& error);
  // The drawable's size in pixels: SDL's, or in a browser drawn by a software renderer, the
  // canvas's capped one (see affordable_pixel_ratio).
  void drawable_size(int& pw, int& ph) const;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  // The direct EGL context of a headless run without SDL (EGLDisplay, EGLSurface, EGLContext).
  [[maybe_unused]] void* egl_display_ = nullptr;  // unused in the browser build
  [[maybe_unused]] void* egl_surface_ = nullptr;
  void* egl_context_ = nullptr;
  bool headless_ = false;
  bool multisampled_ = false;
  bool software_ = false;          // no graphics hardware: llvmpipe, softpipe or SwiftShader
  bool window_has_depth_ = false;  // the window's own buffers could take the frame's draws
  int headless_w_ = 0, headless_h_ = 0;
  bool owns_video_ = false;
  std::unique_ptr<gl_renderer> gfx_;
  std::shared_ptr<gl::debug_sink> sink_;
  letterbox frame_px_;      // where the frame lands in the drawable, in pixels
  int max_frame_side_ = 0;  // the largest frame side the driver holds (0 before GL is up)
  bool cap_said_ = false;   // the window was held at its largest size, and the console told
  int fitted_w_ = -1, fitted_h_ = -1;  // the drawable size frame_px_ was fitted to
  bool filled_ = false;                // the frame fills the drawable: no bars
};

// Keeps glibc from returning freed memory to the system and from mapping large blocks one by
// one, so the steady frame loop never pays for page faults. Call first thing in main().
void tune_allocator();

}  // namespace sc
