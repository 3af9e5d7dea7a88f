#include "app/desktop/window.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#if defined(__linux__)
#include <SDL_syswm.h>
#endif

#if defined(_WIN32)
#include <glad/gl.h>
#elif !defined(__EMSCRIPTEN__)
#include <epoxy/egl.h>
#endif

#include "platform/file_io.hpp"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

#define STB_IMAGE_WRITE_STATIC
// Screenshot paths are UTF-8; on Windows stb then opens them by their wide form.
#define STBIW_WINDOWS_UTF8
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace sc {

namespace {

#if defined(_WIN32) || defined(__EMSCRIPTEN__)
constexpr bool k_frames_into_window = false;
#else
constexpr bool k_frames_into_window = true;
#endif

#if defined(SDL_VIDEO_DRIVER_X11) && defined(__linux__)
// On an X server without a window manager nobody carries out SDL's change of mode: SDL
// reports the fullscreen size while the window keeps its old one (or the other way round on
// the way back). Doing what a window manager would, the window takes the geometry SDL
// believes it has. Xlib is already loaded by SDL; it is looked up, not linked.
void x11_apply_geometry(SDL_Window* w) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(w, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  static void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  using get_attributes_fn = int (*)(Display*, Window, XWindowAttributes*);
  using move_resize_fn = int (*)(Display*, Window, int, int, unsigned, unsigned);
  using flush_fn = int (*)(Display*);
  const auto get_attributes =
      reinterpret_cast<get_attributes_fn>(dlsym(xlib, "XGetWindowAttributes"));
  const auto move_resize = reinterpret_cast<move_resize_fn>(dlsym(xlib, "XMoveResizeWindow"));
  const auto flush = reinterpret_cast<flush_fn>(dlsym(xlib, "XFlush"));
  if (get_attributes == nullptr || move_resize == nullptr || flush == nullptr) return;
  Display* d = info.info.x11.display;
  const Window xw = info.info.x11.window;
  XWindowAttributes a{};
  if (get_attributes(d, xw, &a) == 0) return;
  int sw = 0, sh = 0, sx = 0, sy = 0;
  SDL_GetWindowSize(w, &sw, &sh);
  SDL_GetWindowPosition(w, &sx, &sy);
  if (sw <= 0 || sh <= 0 || (a.width == sw && a.height == sh)) return;
  move_resize(d, xw, sx, sy, static_cast<unsigned>(sw), static_cast<unsigned>(sh));
  flush(d);
}
#else
void x11_apply_geometry(SDL_Window*) {}
#endif

// The window's own surface is never larger than this a side: the X present path under a
// software renderer aborts on a 32767 x 32767 window, and the frame drawn into it is capped far
// below anyway. It still covers an 8K display.
constexpr int k_max_window_side = 8192;

// Holds a window grown past the cap (by a window manager, xdotool, a remembered size) at it.
bool hold_window_at_cap(SDL_Window* w, bool& said) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  if (ww <= k_max_window_side && wh <= k_max_window_side) return false;
  const int cw = std::min(ww, k_max_window_side), ch = std::min(wh, k_max_window_side);
  SDL_SetWindowSize(w, cw, ch);
  x11_apply_geometry(w);
  if (!said)
    std::printf("window: %dx%d is larger than the game's largest window (%dx%d); kept at %dx%d\n",
                ww, wh, k_max_window_side, k_max_window_side, cw, ch);
  said = true;
  return true;
}

}  // namespace

void tune_allocator() {
#if defined(__GLIBC__)
  // Fixed thresholds also switch off glibc's sliding mmap threshold.
  mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

namespace {

// Mesa's drivers keep a few allocations in globals that they never free; unloading a driver
// when the last display closes turns those into leaks that leak checkers report at exit.
// Holding one more reference keeps every loaded driver until the process ends.
void pin_gl_drivers() {
#if defined(__linux__)
  struct found {
    char names[8][512];
    int count = 0;
  } f;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) -> int {
        auto* out = static_cast<found*>(data);
        const char* name = info->dlpi_name;
        if (name != nullptr && std::strstr(name, "_dri.so") != nullptr && out->count < 8 &&
            std::strlen(name) < sizeof out->names[0])
          std::strcpy(out->names[out->count++], name);
        return 0;
      },
      &f);
  // Opened outside the walk, which holds the loader's lock.
  for (int i = 0; i < f.count; ++i) dlopen(f.names[i], RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace

bool game_window::open_sdl(const window_options& options, std::string& error) {
  // Headless runs need no display: the offscreen driver renders through EGL alone. Once
  // video is up its driver stays, and a headless window is then merely hidden.
  // Windows has no EGL: a headless run there draws in a hidden window of the system's driver.
#if !defined(_WIN32)
  if (options.headless && SDL_WasInit(SDL_INIT_VIDEO) == 0)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
#endif
  // SDL counts these, so every window holds video up until it closes.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  owns_video_ = true;
#if defined(__EMSCRIPTEN__)
  // WebGL2 is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Depth usually lives in the offscreen frame and the window only receives finished pixels.
  // A software renderer on Linux may draw straight into the window it fills (see
  // handle_resize), which then needs depth and stencil of its own.
  const int window_depth = k_frames_into_window && !options.headless ? 24 : 0;
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, window_depth);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, window_depth > 0 ? 8 : 0);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.headless)
    flags |= SDL_WINDOW_HIDDEN;
  else
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen && !options.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  auto create = [&] {
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            std::clamp(options.width, 1, k_max_window_side),
                            std::clamp(options.height, 1, k_max_window_side), flags);
  };
  window_ = create();
  if (window_ == nullptr && window_depth > 0) {
    // A display without such a visual still gets a window, and the frame is copied into it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    window_ = create();
  }
  if (window_ == nullptr) {
    error = std::string("SDL window: ") + SDL_GetError();
    return false;
  }
  // A window manager keeps to this; without one, handle_resize holds the window at it.
  SDL_SetWindowMaximumSize(window_, k_max_window_side, k_max_window_side);
  if (options.width > k_max_window_side || options.height > k_max_window_side) {
    std::printf("window: %dx%d is larger than the game's largest window (%dx%d)\n", options.width,
                options.height, k_max_window_side, k_max_window_side);
    cap_said_ = true;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
#if defined(_WIN32)
  // opengl32.dll exports only GL 1.1; everything newer comes from the driver of this context.
  if (gladLoadGL(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress)) == 0) {
    error = "OpenGL 3.3 core entry points could not be loaded";
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
#endif
  if (!options.headless) SDL_GL_SetSwapInterval(1);
  int depth = 0, stencil = 0;
  window_has_depth_ = window_depth > 0 && SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth) == 0 &&
                      SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil) == 0 && depth >= 24 &&
                      stencil >= 8;
  return true;
}

#if defined(_WIN32)
bool game_window::open_egl(std::string& error) {
  error = "no EGL on Windows";
  return false;
}
#else

bool game_window::open_egl(std::string& error) {
#if defined(__EMSCRIPTEN__)
  // A page always has its canvas; there is no display-less context to fall back to.
  error = "no offscreen context in a browser";
  return false;
#else
  EGLDisplay d = EGL_NO_DISPLAY;
  if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
    d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (d == EGL_NO_DISPLAY) d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  if (d == EGL_NO_DISPLAY || eglInitialize(d, nullptr, nullptr) == EGL_FALSE) {
    error = "EGL: no display";
    return false;
  }
  if (eglBindAPI(EGL_OPENGL_API) == EGL_FALSE) {
    error = "EGL: no desktop OpenGL";
    return false;
  }
  const EGLint config_attrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (eglChooseConfig(d, config_attrs, &config, 1, &count) == EGL_FALSE || count < 1) {
    error = "EGL: no OpenGL configuration";
    return false;
  }
  const EGLint context_attrs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                  3,
                                  EGL_CONTEXT_MINOR_VERSION,
                                  3,
                                  EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                  EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                  EGL_NONE};
  EGLContext c = eglCreateContext(d, config, EGL_NO_CONTEXT, context_attrs);
  if (c == EGL_NO_CONTEXT) {
    error = "EGL: no OpenGL 3.3 core context";
    return false;
  }
  // Everything is drawn into the renderer's own frame, so a surface is needed only by
  // drivers that cannot make a context current without one.
  EGLSurface surface = EGL_NO_SURFACE;
  if (!epoxy_has_egl_extension(d, "EGL_KHR_surfaceless_context")) {
    const EGLint pbuffer_attrs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    surface = eglCreatePbufferSurface(d, config, pbuffer_attrs);
  }
  if (eglMakeCurrent(d, surface, surface, c) == EGL_FALSE) {
    if (surface != EGL_NO_SURFACE) eglDestroySurface(d, surface);
    eglDestroyContext(d, c);
    error = "EGL: the context cannot be made current";
    return false;
  }
  egl_display_ = d;
  egl_surface_ = surface;
  egl_context_ = c;
  return true;
#endif
}
#endif

namespace {

// The browser names every GPU "WebKit WebGL"; the name of what draws is asked for separately.
std::string gpu_name() {
#if defined(__EMSCRIPTEN__)
  char name[256] = {0};
  EM_ASM(
      {
        var e = GLctx.getExtension('WEBGL_debug_renderer_info');
        stringToUTF8(e ? String(GLctx.getParameter(e.UNMASKED_RENDERER_WEBGL)) : '', $0, $1);
      },
      name, static_cast<int>(sizeof name));
  if (name[0] != '\0') return name;
#endif
  const auto* name_gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name_gl != nullptr ? name_gl : "";
}

}  // namespace

std::unique_ptr<game_window> game_window::open(const window_options& options,
                                               const std::string& content_dir, std::string& error) {
  std::unique_ptr<game_window> w(new game_window());
  w->headless_ = options.headless;
  w->headless_w_ = std::max(1, options.width);
  w->headless_h_ = std::max(1, options.height);
  bool ok = false;
  if (!options.headless || !options.direct_egl) ok = w->open_sdl(options, error);
  if (!ok && options.headless) {
    std::string egl_error;
    ok = w->open_egl(egl_error);
    if (!ok) error = error.empty() ? egl_error : error + "; " + egl_error;
  }
  if (!ok) return nullptr;
  pin_gl_drivers();

  w->sink_ = std::make_shared<gl::debug_sink>(
      [](std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); });
  std::weak_ptr<gl::debug_sink> sink = w->sink_;
  auto log = [sink](std::string_view line) {
    if (auto s = sink.lock()) (*s)(line);
  };
  const std::string renderer_name = gpu_name();
  w->software_ = renderer_name.find("llvmpipe") != std::string::npos ||
                 renderer_name.find("softpipe") != std::string::npos ||
                 renderer_name.find("SwiftShader") != std::string::npos;
  int samples = options.samples;
  if (samples < 0) samples = w->software_ ? 0 : 4;
  w->multisampled_ = samples > 1;
  GLint max_rb = 0, max_view[2] = {0, 0};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &max_rb);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, max_view);
  w->max_frame_side_ = std::min(
      {static_cast<int>(max_rb), static_cast<int>(max_view[0]), static_cast<int>(max_view[1])});
  w->gfx_ = gl_renderer::create(content_dir, log, 1, 1, samples, error);
  if (!w->gfx_) return nullptr;
  w->handle_resize();
  return w;
}

game_window::~game_window() {
  if (context_ != nullptr || egl_context_ != nullptr) make_current();
  gfx_.reset();
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
  if (egl_context_ != nullptr) {
    eglMakeCurrent(egl_display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (egl_surface_ != nullptr) eglDestroySurface(egl_display_, egl_surface_);
    eglDestroyContext(egl_display_, egl_context_);
  }
#endif
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (owns_video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void game_window::make_current() {
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
  if (egl_context_ != nullptr) {
    eglMakeCurrent(egl_display_, egl_surface_, egl_surface_, egl_context_);
    return;
  }
#endif
  {
    // SDL skips a switch to what it believes is current, which another API may have changed.
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_MakeCurrent(window_, context_);
  }
}

renderer& game_window::gfx() {
  return *gfx_;
}
gl_renderer& game_window::gl() {
  return *gfx_;
}

void game_window::set_debug_sink(gl::debug_sink sink) {
  *sink_ = std::move(sink);
}

void game_window::drawable_size(int& pw, int& ph) const {
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
#if defined(__EMSCRIPTEN__)
  if (!software_) return;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (ww < 1 || wh < 1) return;
  const letterbox screen = fit_letterbox(ww, wh);
  const double ratio = affordable_pixel_ratio(screen.w, screen.h, double(pw) / ww);
  pw = std::max(1, static_cast<int>(std::lround(ww * ratio)));
  ph = std::max(1, static_cast<int>(std::lround(wh * ratio)));
#endif
}

void game_window::handle_resize() {
  if (!headless_) hold_window_at_cap(window_, cap_said_);
  int pw = headless_w_, ph = headless_h_;
  if (!headless_) drawable_size(pw, ph);
#if defined(__EMSCRIPTEN__)
  // SDL sizes the canvas at the display's pixels a point; its size on the page stays.
  int cw = 0, ch = 0;
  emscripten_get_canvas_element_size("#canvas", &cw, &ch);
  if (cw != pw || ch != ph) emscripten_set_canvas_element_size("#canvas", pw, ph);
#endif
  // A minimised window reports next to nothing; the frame keeps its size until it is back.
  if ((pw < 16 || ph < 16) && gfx_->target().width() > 1) return;
  fitted_w_ = pw;
  fitted_h_ = ph;
  filled_ = gfx_->fill_asked();
  frame_px_ = fit_letterbox(pw, ph);
  int ww = headless_w_, wh = headless_h_;
  if (!headless_) SDL_GetWindowSize(window_, &ww, &wh);
  const letterbox shown = fit_letterbox(ww, wh);
  gfx_->set_shown_height(shown.h);
  // Filled, the frame is the whole drawable and the bars become the surround.
  const glm::dvec2 surround = filled_ ? window_surround(ww, wh) : glm::dvec2(0, 0);
  gfx_->set_surround(surround.x, surround.y);
  if (filled_) frame_px_ = {0, 0, double(pw), double(ph)};
  // Whole pixels, so the frame is copied to the window one to one.
  frame_px_.x = std::floor(frame_px_.x);
  frame_px_.y = std::floor(frame_px_.y);
  frame_px_.w = std::round(frame_px_.w);
  frame_px_.h = std::round(frame_px_.h);
  // A window grown past what the driver or memory holds (32767 x 32767) is drawn at the cap and
  // scaled up when shown; a frame the driver still refuses is tried at half the size.
  constexpr double k_max_frame_pixels = 4096.0 * 2560.0;
  frame_size f = cap_frame(frame_px_.w, frame_px_.h, max_frame_side_, k_max_frame_pixels);
  // A software renderer pays for the copy into the window pixel by pixel (a tenth of a frame's
  // budget at 2560x1600): a frame that fills the window may be drawn there directly.
  // Multisampled frames keep their own buffers, letterboxed ones the copy that places them.
  static const bool copy_asked = std::getenv("SC_FRAME_COPY") != nullptr;
  gfx_->allow_window_frame(!headless_ && window_has_depth_ && !multisampled_ && !copy_asked &&
                           f.w == pw && f.h == ph && frame_px_.x == 0 && frame_px_.y == 0 &&
                           frame_px_.w == pw && frame_px_.h == ph);
  while (!gfx_->resize(f.w, f.h) && f.w > gl::k_screen_w / 4)
    f = cap_frame(f.w / 2.0, f.h / 2.0, 0, 0);
}

void game_window::follow_fill() {
  if (gfx_->fill_asked() != filled_) handle_resize();
}

void game_window::sync_size() {
  if (headless_) return;
  int pw = 0, ph = 0;
  drawable_size(pw, ph);
#if defined(__EMSCRIPTEN__)
  // SDL sets the canvas's size again on the page's resize events.
  int cw = 0, ch = 0;
  emscripten_get_canvas_element_size("#canvas", &cw, &ch);
  if (cw != pw || ch != ph) fitted_w_ = -1;
#endif
  if (pw != fitted_w_ || ph != fitted_h_ || gfx_->fill_asked() != filled_) handle_resize();
}

void game_window::present() {
  if (headless_) {
    glFlush();
    return;
  }
  const gl::frame_target& t = gfx_->target();
  if (t.is_window()) {
    SDL_GL_SwapWindow(window_);
    return;
  }
  int pw = 0, ph = 0;
  drawable_size(pw, ph);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, pw, ph);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo());
  // GL's rows run bottom up, so the bar below the frame is the one at y.
  const int x0 = static_cast<int>(frame_px_.x);
  const int fw = static_cast<int>(frame_px_.w), fh = static_cast<int>(frame_px_.h);
  const int y0 = ph - static_cast<int>(frame_px_.y) - fh;
  const bool scaled = fw != t.width() || fh != t.height();
  glBlitFramebuffer(0, 0, t.width(), t.height(), x0, y0, x0 + fw, y0 + fh, GL_COLOR_BUFFER_BIT,
                    scaled ? GL_LINEAR : GL_NEAREST);
  SDL_GL_SwapWindow(window_);
  glBindFramebuffer(GL_FRAMEBUFFER, t.draw_fbo());
}

bool game_window::save_png(const std::string& path, std::string& why) {
  std::vector<std::uint8_t> pixels;
  int w = 0, h = 0;
  if (!gfx_->read_frame(pixels, w, h)) {
    why = "the frame cannot be read back";
    return false;
  }
  std::string png;
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                           static_cast<std::size_t>(size));
  };
  if (stbi_write_png_to_func(append, &png, w, h, 3, pixels.data(), w * 3) == 0) {
    why = "the image cannot be encoded";
    return false;
  }
  // Encoded in memory and put in place whole: a full disk never leaves a cut PNG behind. A FIFO
  // or device the player named gets the picture written into it, never replaced.
  return write_named_file(path, png, why);
}

glm::dvec2 game_window::to_screen(double wx, double wy) const {
  int ww = headless_w_, wh = headless_h_;
  if (!headless_) SDL_GetWindowSize(window_, &ww, &wh);
  return window_to_screen(wx, wy, ww, wh);
}

bool game_window::set_fullscreen(bool on) {
  if (headless_ || window_ == nullptr) return false;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  x11_apply_geometry(window_);
  return true;
}

bool game_window::fullscreen() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                                   SDL_WINDOW_FULLSCREEN_DESKTOP;
}

}  // namespace sc
