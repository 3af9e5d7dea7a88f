#include "app/web/web_runner.hpp"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/desktop_keys.hpp"
#include "app/frame_clock.hpp"
#include "app/game_session.hpp"
#include "app/gamepad_map.hpp"
#include "app/gamepads.hpp"
#include "app/input_script.hpp"
#include "app/screenshots.hpp"
#include "app/sdl_input.hpp"
#include "app/trace_writer.hpp"
#include "app/window.hpp"
#include "missions/certificate.hpp"
#include "platform/web/picture_download.hpp"
#include "platform/web/web_platform.hpp"
#include "render/gl/gl_api.hpp"

namespace sc {

namespace {

class web_game {
 public:
  web_game(const cli_options& o, const input_script* script, std::unique_ptr<game_window> window,
           web_platform& os)
      : opts_(o),
        script_(script),
        os_(os),
        window_(std::move(window)),
        session_(os_, window_->gfx(), o.seed),
        input_([this](double wx, double wy, double& sx, double& sy) {
          const glm::dvec2 p = window_->to_screen(wx, wy);
          sx = p.x;
          sy = p.y;
        }),
        pads_(os_, os_.join(os_.settings_dir(), "gamecontrollerdb.txt")),
        clock_(session_.w.fps(), 4),
        // Benchmarks ask for one step per animation frame, to time frames as fast as they go.
        unpaced_(EM_ASM_INT({ return Module.scUnpaced ? 1 : 0; }) != 0),
        // Runs that keep only their last frame (trace checks) rasterise only that one, as the
        // native headless runs do; every frame still runs its draw handlers.
        last_frame_only_(EM_ASM_INT({ return Module.scLastFrameOnly ? 1 : 0; }) != 0) {
    session_.start();
  }

  void tick() {
    if (finished_) return;
    // The planet maps come in a second download while the start screen shows; whatever was
    // drawn white before they arrived is read again.
    if (!maps_arrived_ && EM_ASM_INT({ return Module.scMapsArrived ? 1 : 0; }) != 0) {
      maps_arrived_ = true;
      window_->gl().retry_missing_textures();
    }
    pump_events();
    if (take_picture_request(session_.w))
      certificate_saved(session_.w,
                        offer_picture_download(screenshot_file_name(std::time(nullptr)),
                                               [this](const std::string& p, std::string& e) {
                                                 return window_->save_png(p, e);
                                               }));
    int n = unpaced_ ? 1 : clock_.advance(emscripten_get_now() / 1000.0);
    if (opts_.frames) n = static_cast<int>(std::min<long>(n, *opts_.frames - frame_));
    // Steps that catch up a slow frame run every handler but draw nothing: only the shown
    // step is rasterised, so a slow frame costs one picture however far behind the clock is.
    for (int i = 0; i < n && !finished_; ++i) {
      if (!last_frame_only_) window_->gl().set_rasterising(i == n - 1);
      step();
    }
    if (!last_frame_only_) window_->gl().set_rasterising(true);
    if (n > 0) {
      window_->present();
      // Reading a pixel waits until the frame is drawn, so a benchmark times the drawing too
      // and not only its submission.
      if (unpaced_) {
        unsigned char px[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
      }
      if (!presented_) {
        presented_ = true;
        EM_ASM({ Module.scFirstFrame = performance.now(); });
      }
    }
  }

  // The page went to the background or is being left: the game sees the app paused, and one
  // step runs now, because a hidden page gets no animation frames to run it in. That step is
  // where the solar-system screen saves the settings.
  void page_hidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    os_.set_page_hidden(hidden);
    if (hidden && !finished_) {
      pump_events();
      step();
    }
    // Time spent hidden is not made up for afterwards.
    clock_.reset();
  }

  void fit_to_page() {
    const double w = EM_ASM_DOUBLE({ return window.innerWidth; });
    const double h = EM_ASM_DOUBLE({ return window.innerHeight; });
    if (w >= 1 && h >= 1)
      SDL_SetWindowSize(window_->sdl(), static_cast<int>(w), static_cast<int>(h));
    window_->handle_resize();
  }

 private:
  void pump_events() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      os_.handle_event(ev);
      pads_.handle(ev);
      // The page owns fullscreen (F11 and its button); a screenshot key has no folder to use.
      if (desktop_key_action(ev).swallow) continue;
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_->sdl(), &ww, &wh);
      input_.handle(ev, ww, wh);
    }
  }

  void step() {
    if (unpaced_)
      EM_ASM({ (Module.scStepTimes = Module.scStepTimes || []).push(performance.now()); });
    session_.input.begin_frame();
    input_.apply_frame(session_.input);
    pad_map_.apply(pads_.frame(), input_.taken_devices(), session_.input);
    input_.reserve_devices(pad_map_.held());
    while (script_ != nullptr && next_ < script_->events.size() &&
           script_->events[next_].frame <= frame_)
      apply_script_event(session_, script_->events[next_++], &os_);
    if (last_frame_only_)
      window_->gl().set_rasterising(opts_.frames && frame_ + 1 >= *opts_.frames);
    session_.run_frame();
    if (!opts_.trace_file.empty()) {
      const std::string line = trace_line(session_.w, session_.gs, frame_);
      std::printf("%s\n", line.c_str());
    }
    ++frame_;
    if (opts_.frames && frame_ >= *opts_.frames) finish();
  }

  void finish() {
    finished_ = true;
    window_->present();
    std::fflush(stdout);
    // The last frame stays on the canvas; tests wait for this flag before reading it.
    EM_ASM({ Module.scFinished = true; });
  }

  cli_options opts_;
  const input_script* script_;
  web_platform& os_;
  std::unique_ptr<game_window> window_;
  game_session session_;
  sdl_input input_;
  gamepads pads_;
  gamepad_map pad_map_;
  frame_clock clock_;
  long frame_ = 0;
  std::size_t next_ = 0;
  bool hidden_ = false;
  bool maps_arrived_ = false;
  bool unpaced_;
  bool last_frame_only_;
  bool presented_ = false;
  bool finished_ = false;
};

web_game* g_game = nullptr;

void tick(void*) {
  g_game->tick();
}

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  g_game->page_hidden(e->hidden != 0);
  return EM_FALSE;
}

const char* on_leave(int, const void*, void*) {
  g_game->page_hidden(true);
  return nullptr;  // no "leave this page?" question
}

EM_BOOL on_resize(int, const EmscriptenUiEvent*, void*) {
  g_game->fit_to_page();
  return EM_FALSE;
}

}  // namespace

bool start_web_game(const cli_options& o, const input_script* script) {
  // Lives for the whole page; the browser ends the run, never the game.
  static web_platform os;
  // The browser has no rewarded-video service, so the game takes the desktop's branch: the
  // enable-UFOs button enables directly and shows no dimmed caption.
  os.set_os(os_branch::windows);
  os.keep_history = false;
  os.video().keep_history = false;
  os.video().ready = true;
  os.set_settings_dir(web_platform::k_settings_dir);
  os.set_content_dir("/content/");

  window_options wo;
  wo.headless = false;
  wo.width = o.window_w;
  wo.height = o.window_h;
  wo.title = "Solar Cockpit";
  std::string error;
  auto window = game_window::open(wo, os.content_dir(), error);
  if (!window) {
    std::fprintf(stderr, "solar-cockpit: cannot start WebGL2: %s\n", error.c_str());
    return false;
  }
  os.set_window(window->sdl());
  g_game = new web_game(o, script, std::move(window), os);
  g_game->fit_to_page();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, on_visibility);
  emscripten_set_beforeunload_callback(nullptr, on_leave);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, on_resize);
  // 0: the browser's animation frames pace the calls; the game's clock paces the steps.
  emscripten_set_main_loop_arg(tick, nullptr, 0, EM_FALSE);
  return true;
}

}  // namespace sc
